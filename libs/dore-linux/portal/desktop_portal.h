// DesktopPortal: the desktop services the program reaches over D-Bus: the desktop portal's file
// chooser (open and save dialogs, org.freedesktop.portal.FileChooser) and settings (the light or
// dark preference, org.freedesktop.appearance), and the file manager (showing a file selected in
// its folder, org.freedesktop.FileManager1).
//
// Each call blocks until it is answered, a dialog until the user closes it: run them off the
// main thread. When nothing answers on the bus, a call fails with an error naming the service
// ("No desktop portal answers on the session bus: ..."); a cancelled dialog answers none.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dore/platform/platform.h"
#include "vara/error/error.h"

namespace dore_linux {

// Follows the portal's SettingChanged signal for the light or dark preference on a thread of its
// own, calling back there with each new value (as `color_scheme` answers it). It keeps listening
// for as long as it lives, whether or not a portal runs yet. Stops and joins when it goes.
class ColorSchemeWatch {
 public:
  virtual ~ColorSchemeWatch() = default;
};

class DesktopPortal {
 public:
  // `bus_address`: the bus to use; none: the session bus.
  explicit DesktopPortal(std::optional<std::string> bus_address) : bus_address_(std::move(bus_address)) {}

  // `parent`: the dialog's parent window ("x11:" and its id in hexadecimal), or empty.
  dore::PathsPromptResult open_files(const std::string& parent, const dore::PathPromptOptions& options) const;
  dore::PathPromptResult save_file(const std::string& parent, const std::filesystem::path& directory,
                                   const std::optional<std::string>& suggested_name) const;
  // 1: the user prefers dark, 2: light, 0: no preference.
  vara::Result<std::uint32_t> color_scheme() const;
  // Calls `changed` with each change of the preference; none when the bus cannot be reached.
  std::unique_ptr<ColorSchemeWatch> watch_color_scheme(std::function<void(std::uint32_t)> changed) const;
  // The desktop's "overlay scrolling" preference of GNOME's interface settings.
  vara::Result<bool> overlay_scrolling() const;
  vara::Result<void> show_in_file_manager(const std::filesystem::path& path) const;
  // Ends the dialogs waiting for the user in every thread: they answer none.
  static void cancel_pending_dialogs();

 private:
  std::optional<std::string> bus_address_;
};

}  // namespace dore_linux
