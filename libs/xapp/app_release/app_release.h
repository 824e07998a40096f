// The release information of this build: its display name, description, version and release
// channel, built once from constants of the build. `AppRelease` is also the App's global that
// the About prompt reads.
#pragma once

#include <cstdint>
#include <string_view>

#include "vara/shared_string/shared_string.h"

namespace xapp {

enum class ReleaseChannel : std::uint8_t { Stable = 0, Beta = 1 };

// "STABLE", "BETA".
std::string_view channel_text(ReleaseChannel channel);
// The channel of this build: Stable.
ReleaseChannel release_channel();

struct AppRelease {
  vara::SharedString name;
  vara::SharedString description;
  vara::SharedString version;
  ReleaseChannel channel = ReleaseChannel::Stable;
};

// "Vantrel AI Chat", "An AI chat app that feels instant.", "0.13.0", Stable.
const AppRelease& app_release();

// "Vantrel AI Chat STABLE v0.13.0"
std::string about_message(const AppRelease& release);

}  // namespace xapp
