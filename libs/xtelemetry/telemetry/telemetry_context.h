// TelemetryContext: what the program tells about itself and the machine it runs on: the
// application version, the operating system ("linux") and architecture ("x86_64"), and the
// system's name and version from os-release and the kernel release from uname. It is read once
// per process (`context()`), before the App exists, since the crash reporter needs it first;
// `init` also installs it as the App's global for the updater's release check. Nothing else in
// the program sends it anywhere.
#pragma once

#include <string>
#include <string_view>

namespace dore {
class App;
}

namespace xtelemetry {

struct TelemetryContext {
  std::string app_version;     // "0.13.0"
  std::string os;              // "linux"
  std::string arch;            // "x86_64"
  std::string os_name;         // os-release NAME, else "Linux"
  std::string os_version;      // os-release VERSION_ID, else VERSION; empty when neither is there
  std::string kernel_version;  // uname's release, empty when uname fails

  bool operator==(const TelemetryContext&) const = default;

  // The App's global; stops the program when `init` has not run.
  static const TelemetryContext& global(const dore::App& app);
};

// The context of this process, read on first use (any thread).
const TelemetryContext& context();

// The context from the texts of an os-release file and a kernel release.
TelemetryContext read_context(std::string_view os_release, std::string_view kernel_release);

// The value of `key` in an os-release text ("KEY=value", optionally quoted); empty when absent.
std::string os_release_value(std::string_view os_release, std::string_view key);

// Installs `context()` as the App's global.
void init(dore::App& app);

}  // namespace xtelemetry
