// A framework window of the platform on the test server, and what the X server shows in it.
#pragma once

#include <xcb/xcb.h>

#include <functional>
#include <memory>
#include <optional>

#include "dore-linux/gpu/render_surface.h"
#include "dore-linux/test_support/platform_fixture.h"
#include "dore-linux/x11/connection.h"
#include "dore/test_support/probe_element.h"

namespace dore_linux::test {

// The window's pixels as the X server holds them (32-bit BGRX), as RGBA.
RgbaImage window_pixels(const XConnection& x, xcb_window_t window, int width, int height);

// A framework window showing what `build` renders; `prepare` runs on the App before the window
// opens (to install the globals its elements read). With `under_window_root` the view sits in a
// WindowRoot, as in the program's windows, so that popups can open their layers above it.
struct FrameworkWindow {
  FrameworkWindow(PlatformFixture& fixture, dore::WindowOptions options,
                  std::function<dore::AnyElement(dore::Window&)> build,
                  const std::function<void(dore::App&)>& prepare = {}, bool under_window_root = false);
  ~FrameworkWindow();

  std::shared_ptr<dore::App> app;
  std::optional<dore::Entity<dore::test::ProbeView>> root;
  xcb_window_t id = XCB_NONE;
};

}  // namespace dore_linux::test
