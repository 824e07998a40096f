// The renderer drawing into a real X window on a private Xvfb server, read back from the server.
#include "dore-linux/gpu/window_renderer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <string>

#include "dore-linux/gpu/pixel_test.h"

extern char** environ;

namespace dore_linux::test {
namespace {

// An Xvfb of its own for this test, on a display it picks itself (-displayfd), stopped on scope
// exit whatever happens.
class PrivateXvfb {
 public:
  PrivateXvfb() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    std::string fd = "3";
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "320x240x24", nullptr};
    int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
      pid_ = -1;
      close(fds[0]);
      return;
    }
    // The server writes its display number once it accepts connections.
    std::string number;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd ready{fds[0], POLLIN, 0};
      if (poll(&ready, 1, 200) <= 0) continue;
      char buffer[16];
      ssize_t n = read(fds[0], buffer, sizeof(buffer));
      if (n <= 0) break;
      number.append(buffer, static_cast<std::size_t>(n));
      if (number.find('\n') != std::string::npos) break;
    }
    close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    if (!number.empty()) display_ = ":" + number;
  }
  ~PrivateXvfb() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

TEST(WindowRenderer, DrawsIntoAnXWindow) {
  PrivateXvfb server;
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  int screen_number = 0;
  xcb_connection_t* connection = xcb_connect(server.display().c_str(), &screen_number);
  ASSERT_EQ(xcb_connection_has_error(connection), 0);
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;

  auto device = create_gpu_device(connection, screen_number);
  ASSERT_TRUE(device) << device.error().chain();
  auto visual = (*device)->window_visual(false);
  ASSERT_TRUE(visual);

  xcb_colormap_t colormap = xcb_generate_id(connection);
  xcb_create_colormap(connection, XCB_COLORMAP_ALLOC_NONE, colormap, screen->root, *visual);
  xcb_window_t window = xcb_generate_id(connection);
  const std::uint32_t values[] = {0, 0, colormap};
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 64, 48, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, *visual, XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_COLORMAP,
                    values);
  xcb_map_window(connection, window);
  free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

  X11WindowTarget target{connection, screen_number, window, *visual, {{64}, {48}}, false};
  {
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
      const std::uint8_t* p = pixels + (static_cast<std::size_t>(y) * 64 + x) * 4;
      return Color8{p[2], p[1], p[0], 255};  // B, G, R, X
    };
    EXPECT_EQ(at(12, 12), (Color8{255, 0, 0, 255}));
    EXPECT_EQ(at(40, 40), (Color8{255, 255, 255, 255}));
    free(image);
  }
  device->reset();
  xcb_disconnect(connection);
}

}  // namespace
}  // namespace dore_linux::test
