// UpdateState: the progress of the updater as its observers see it, with the application's id at
// the release service, its name, the running version and the build's release channel. The
// application state creates it; the updater's checks change it.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "vara/shared_string/shared_string.h"
#include "xapp/app_release/app_release.h"

namespace xupdate {

// major.minor.patch with optional pre-release ("-rc.1") and build ("+abc") identifiers.
struct SemanticVersion {
  std::uint64_t major = 0, minor = 0, patch = 0;
  std::string pre_release, build;

  // None unless the text is exactly such a version (no leading zeros, no empty identifiers).
  static std::optional<SemanticVersion> parse(std::string_view text);
  std::string text() const;
  bool operator==(const SemanticVersion&) const = default;
  // Precedence: the numbers, then the pre-release (none ranks above any), then the build
  // identifiers (none ranks below any; numbers compare without their leading zeros, and of two
  // equal ones the shorter text ranks lower, so 0 < 00 < 1 < 01). Only equal texts are equal.
  std::strong_ordering operator<=>(const SemanticVersion& other) const;
};

struct UpdateStatus {
  struct Idle {};
  struct Downloading {};
  struct Installing {};
  struct Updated {
    SemanticVersion version;
  };
  struct Failed {
    vara::SharedString message;
  };
  std::variant<Idle, Downloading, Installing, Updated, Failed> value;
};

struct UpdateState {
  vara::SharedString app_id;  // a UUID in its 36-character text form
  vara::SharedString app_name;
  UpdateStatus status;
  SemanticVersion version;
  xapp::ReleaseChannel release_channel = xapp::ReleaseChannel::Stable;
};

// The application's id at the release service.
inline constexpr std::string_view kAppId = "6f2b0c1e-8d4a-4f3b-9a57-2c9e1d7b4a60";

}  // namespace xupdate
