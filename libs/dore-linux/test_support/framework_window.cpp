/*
 * Opens a framework window around a test's build function and reads its pixels back from the X
 * server. The constructor creates the app, prepares it, creates the root view and then opens the
 * window, whose content builder reads that view through `this`.
 */
#include "dore-linux/test_support/framework_window.h"

#include <gtest/gtest.h>

#include "dore/window/window.h"
#include "dore/window_root/window_root.h"

namespace dore_linux::test {

RgbaImage window_pixels(const XConnection& x, xcb_window_t window, int width, int height) {
  RgbaImage image;
  XReply<xcb_get_image_reply_t> reply(
      xcb_get_image_reply(x.get(),
                          xcb_get_image(x.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                        static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), ~0u),
                          nullptr));
  // A failed request or too few bytes gives an empty image with no pixels; a 10 by 10 window needs
  // at least 400 bytes.
  if (!reply || xcb_get_image_data_length(reply.get()) < width * height * 4) return image;
  const std::uint8_t* data = xcb_get_image_data(reply.get());
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
    // Swaps blue and red and makes the pixel opaque: the bytes 10, 20, 30, x become 30, 20, 10,
    // 255.
    image.pixels[i] = data[i + 2];
    image.pixels[i + 1] = data[i + 1];
    image.pixels[i + 2] = data[i];
    image.pixels[i + 3] = 255;
  }
  return image;
}

FrameworkWindow::FrameworkWindow(PlatformFixture& fixture, dore::WindowOptions options,
                                 std::function<dore::AnyElement(dore::Window&)> build,
                                 const std::function<void(dore::App&)>& prepare, bool under_window_root)
    : app(dore::App::create(fixture.platform)) {
  if (prepare) prepare(*app);
  root = app->new_entity<dore::test::ProbeView>(
      dore::test::ProbeView{[build = std::move(build)](dore::Window& window, dore::App&) { return build(window); }});
  auto handle = app->enter([&](dore::App& app) {
    // Captures `this`, so `root` must be set before the window opens and the object must stay in
    // place while the builder can run.
    dore::RootViewBuilder content = [this](dore::Window&, dore::App&) { return dore::AnyView::from(*root); };
    if (under_window_root) content = dore::window_root_builder(std::move(content));
    return app.open_window(dore::window_builder(options, std::move(content)));
  });
  EXPECT_TRUE(handle.has_value()) << handle.error().chain();
  auto windows = fixture.platform->core()->open_windows();
  EXPECT_EQ(windows.size(), 1u);
  // Takes the first open window, so the fixture should have no other; `id` stays XCB_NONE if none
  // opened.
  if (!windows.empty()) id = windows[0]->id();
}

FrameworkWindow::~FrameworkWindow() {
  // The view's handle is released while the app that created it still exists.
  root.reset();
  app.reset();
}

}  // namespace dore_linux::test
