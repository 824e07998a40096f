/*
 * Finds the live windows behind the core's weak handles and, for GPU recovery, replaces the shared
 * device, hands it to those windows and requests their frames.
 */
#include "dore-linux/platform/platform_core.h"

#include "dore-linux/clipboard/x11_clipboard.h"
#include "dore-linux/ime/xim_client.h"
#include "dore-linux/window/cursors.h"
#include "dore-linux/window/linux_window.h"

namespace dore_linux {

PlatformCore::PlatformCore(std::shared_ptr<XConnection> x, scheduler::ForegroundExecutor foreground,
                           scheduler::BackgroundExecutor background)
    : x(std::move(x)), foreground(std::move(foreground)), background(std::move(background)) {}

// Defined here because `unique_ptr` needs complete types to delete the clipboard, input method and
// cursors, which the header only forward-declares.
PlatformCore::~PlatformCore() = default;

// Null for an unknown id and also for an entry whose window has been freed.
std::shared_ptr<WindowState> PlatformCore::window(xcb_window_t id) const {
  auto found = windows.find(id);
  return found == windows.end() ? nullptr : found->second.lock();
}

// The strong references keep each window alive while a caller walks the list, even if `windows`
// changes meanwhile.
std::vector<std::shared_ptr<WindowState>> PlatformCore::open_windows() const {
  std::vector<std::shared_ptr<WindowState>> open;
  for (const auto& [id, weak] : windows) {
    if (auto window = weak.lock(); window && !window->is_destroyed()) open.push_back(std::move(window));
  }
  return open;
}

// A failure leaves `device` as it was; after success, windows get the new one only through
// `adopt_device`.
vara::Result<void> PlatformCore::recreate_device() {
  if (!create_device) return vara::fail("no GPU device can be made");
  device = TRY(create_device(x->get(), x->screen_number()));
  return {};
}

void PlatformCore::adopt_device() {
  for (const auto& window : open_windows()) window->adopt_device(device);
}

void PlatformCore::force_redraw() {
  for (const auto& window : open_windows()) window->request_frame({false, true});
}

}  // namespace dore_linux
