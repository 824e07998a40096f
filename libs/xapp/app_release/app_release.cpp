/*
 * Holds the build's release constants and formats them for display.
 */
#include "xapp/app_release/app_release.h"

#include <fmt/format.h>

namespace xapp {

std::string_view channel_text(ReleaseChannel channel) { return channel == ReleaseChannel::Beta ? "BETA" : "STABLE"; }

ReleaseChannel release_channel() { return ReleaseChannel::Stable; }

const AppRelease& app_release() {
  // Built on the first call and shared from then on, so the returned reference stays valid for
  // callers.
  static const AppRelease release{vara::SharedString("Vantrel AI Chat"),
                                  vara::SharedString("An AI chat app that feels instant."),
                                  vara::SharedString("0.13.0"), release_channel()};
  return release;
}

std::string about_message(const AppRelease& release) {
  // The "v" is added here, so the version is stored without it.
  return fmt::format("{} {} v{}", release.name.view(), channel_text(release.channel), release.version.view());
}

}  // namespace xapp
