// PlatformCore: the main-thread state that the Linux platform shares with its windows: the X
// connection, the executors, the keyboard and the input method, the clipboard, the GPU device
// and the renderer factory, the pointer shape, and the windows by X window id. The platform owns
// it; windows keep a weak handle, so a window outliving the platform finds it gone. Main thread
// only, except `device_recreate`, which the vsync thread reads.
#pragma once

#include <xcb/xcb.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

#include "dore-linux/gpu/window_renderer.h"
#include "dore-linux/keyboard/xkb_keyboard.h"
#include "dore-linux/vsync/vsync_thread.h"
#include "dore-linux/x11/connection.h"
#include "dore/style/style_types.h"
#include "dore/window/platform_window.h"
#include "scheduler/executor/background_executor.h"
#include "scheduler/executor/foreground_executor.h"

namespace dore_linux {

class CursorCache;
class X11Clipboard;
class XimClient;
class WindowState;
class X11Display;

using GpuDeviceFactory = std::function<vara::Result<std::shared_ptr<GpuDevice>>(void* xcb_connection, int screen)>;
using WindowRendererFactory = std::function<vara::Result<std::unique_ptr<WindowRenderer>>(
    std::shared_ptr<GpuDevice> device, const X11WindowTarget& target)>;

struct PlatformCore final : VsyncClient {
  std::shared_ptr<XConnection> x;
  scheduler::ForegroundExecutor foreground;
  scheduler::BackgroundExecutor background;
  std::unique_ptr<XkbKeyboard> keyboard;
  std::unique_ptr<XimClient> xim;
  std::unique_ptr<X11Clipboard> clipboard;
  std::unique_ptr<CursorCache> cursors;

  // Null without a GPU: windows then have no renderer and draw nothing.
  std::shared_ptr<GpuDevice> device;
  GpuDeviceFactory create_device;
  WindowRendererFactory create_renderer;
  // Set by a window whose renderer failed or whose device reported a reset; the vsync thread
  // reads and clears it and recreates the device.
  std::shared_ptr<std::atomic<bool>> device_recreate = std::make_shared<std::atomic<bool>>(false);

  float scale_factor = 1.0f;
  bool has_window_manager = false;
  // The pointer shape applied to every window; XCB_NONE: the parent's (the default arrow).
  xcb_cursor_t cursor = XCB_NONE;
  std::optional<dore::CursorStyle> cursor_style;
  std::unordered_map<xcb_window_t, std::weak_ptr<WindowState>> windows;
  // The window with the keyboard focus.
  xcb_window_t focused = XCB_NONE;

  dore::WindowAppearance appearance = dore::WindowAppearance::Light;

  PlatformCore(std::shared_ptr<XConnection> x, scheduler::ForegroundExecutor foreground,
               scheduler::BackgroundExecutor background);
  ~PlatformCore() override;

  // VsyncClient: recovery after a GPU reset.
  vara::Result<void> recreate_device() override;
  void adopt_device() override;
  void force_redraw() override;

  std::shared_ptr<WindowState> window(xcb_window_t id) const;
  // Every open window, in no particular order.
  std::vector<std::shared_ptr<WindowState>> open_windows() const;
};

}  // namespace dore_linux
