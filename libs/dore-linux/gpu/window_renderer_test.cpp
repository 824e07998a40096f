// The renderer drawing into a real X window on the test server, read back from the server.
#include "dore-linux/gpu/window_renderer.h"

#include <xcb/xcb.h>

#include "dore-linux/gpu/pixel_test.h"
#include "dore-linux/test_support/xvfb.h"

namespace dore_linux::test {
namespace {

TEST(WindowRenderer, DrawsIntoAnXWindow) {
  // The test makes its own window with the visual the device asks for, draws one red quad and
  // reads the pixels back from the server.
  int screen_number = 0;
  xcb_connection_t* connection = xcb_connect(XvfbServer::instance().display().c_str(), &screen_number);
  ASSERT_EQ(xcb_connection_has_error(connection), 0);
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;

  auto device = create_gpu_device(connection, screen_number);
  ASSERT_TRUE(device) << device.error().chain();
  auto visual = (*device)->window_visual(false);
  ASSERT_TRUE(visual);

  xcb_colormap_t colormap = xcb_generate_id(connection);
  // A window whose visual differs from its parent's needs a colormap of that visual, or the server
  // refuses it with a match error.
  xcb_create_colormap(connection, XCB_COLORMAP_ALLOC_NONE, colormap, screen->root, *visual);
  xcb_window_t window = xcb_generate_id(connection);
  // The values follow the order of the mask bits: background pixel, border pixel, colormap.
  const std::uint32_t values[] = {0, 0, colormap};
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 64, 48, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, *visual, XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_COLORMAP,
                    values);
  xcb_map_window(connection, window);
  // The reply to any request arrives only after the earlier ones were processed, so this waits
  // until the window is created and mapped.
  free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

  X11WindowTarget target{connection, screen_number, window, *visual, {{64}, {48}}, false};
  {
    // The scope ends the renderer before the device reference is dropped and the connection
    // closed.
    auto renderer = create_window_renderer(*device, target);
    ASSERT_TRUE(renderer) << renderer.error().chain();
    dore::Scene scene;
    scene.insert_primitive(
        dore::quad_primitive(dore::paint_quad_at(rect(8, 8, 20, 20), hsla(1, 0, 0)), window_context(64, 48)));
    scene.finish();
    auto drawn = (*renderer)->draw(scene);
    ASSERT_TRUE(drawn) << drawn.error().chain();
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    xcb_get_image_reply_t* image = xcb_get_image_reply(
        connection, xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, 64, 48, ~0u), nullptr);
    ASSERT_NE(image, nullptr);
    const std::uint8_t* pixels = xcb_get_image_data(image);
    auto at = [&](int x, int y) {
      // Four bytes a pixel and no row padding: (12, 12) starts at byte (12 * 64 + 12) * 4 = 3120.
      const std::uint8_t* p = pixels + (static_cast<std::size_t>(y) * 64 + x) * 4;
      return Color8{p[2], p[1], p[0], 255};  // B, G, R, X
    };
    EXPECT_EQ(at(12, 12), (Color8{255, 0, 0, 255}));
    // The background pixel was 0, so white outside the quad must come from the drawn frame.
    EXPECT_EQ(at(40, 40), (Color8{255, 255, 255, 255}));
    free(image);
  }
  device->reset();
  xcb_disconnect(connection);
}

}  // namespace
}  // namespace dore_linux::test
