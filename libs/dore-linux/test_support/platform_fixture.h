// A LinuxPlatform on the test binary's Xvfb server, and what tests do with it: run the loop until
// something happened, run X clients (xdotool, xclip, setxkbmap) against the same server, and
// open windows that record what they deliver.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dore-linux/platform/linux_platform.h"
#include "dore-linux/test_support/process.h"
#include "dore-linux/window/linux_window.h"

namespace dore_linux::test {

// A window at these logical bounds, shown and focused.
dore::WindowOptions window_at(float x, float y, float width, float height);
dore::Bounds<dore::Pixels> logical(float x, float y, float width, float height);
dore::Bounds<dore::PhysicalPixels> device(int x, int y, int width, int height);

// Options whose windows draw nothing: no GPU device and no renderers. Window and input tests
// leave the GPU out to stay quick; the rendering tests keep the real one.
LinuxPlatformOptions without_gpu();

struct PlatformFixture {
  explicit PlatformFixture(LinuxPlatformOptions options = without_gpu());
  ~PlatformFixture();

  // Runs the loop until `done` answers true; false after `timeout`.
  bool wait_for(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Runs an X client with DISPLAY set to the test server; its exit code and output.
  ProcessResult x_client(std::vector<std::string> argv, std::string_view input = {});
  // The same, running the loop meanwhile, for clients that need this program's answers (xclip
  // reading the clipboard this program owns).
  ProcessResult x_client_served(std::vector<std::string> argv, std::string_view input = {});
  // Starts an X client left running (xclip owning the clipboard).
  BackgroundProcess x_client_in_background(std::vector<std::string> argv);

  std::shared_ptr<LinuxPlatform> platform;
};

// A platform window with every callback recording into it.
struct RecordingWindow {
  RecordingWindow(PlatformFixture& fixture, dore::WindowOptions options);

  LinuxWindow& window() { return *window_; }
  xcb_window_t id() const { return window_->state()->id(); }
  // Runs the loop until the window is mapped and has the keyboard focus.
  bool wait_until_active();

  std::vector<dore::WindowInput> inputs;
  std::vector<dore::RequestFrameOptions> frames;
  // For each input, how many frames had been asked for when it arrived.
  std::vector<std::size_t> frames_at_input;
  std::vector<dore::Size<dore::Pixels>> resizes;
  std::vector<bool> active_changes;
  std::vector<bool> hover_changes;
  // The window's appearance after each change the platform reported.
  std::vector<dore::WindowAppearance> appearances;
  int moves = 0;
  int closes = 0;
  int should_close_asks = 0;
  bool allow_close = true;
  // How many frames had been asked for when a close was last allowed.
  std::size_t frames_when_close_allowed = 0;
  std::optional<dore::TitleBarArea> title_bar_area;
  // What the input callback answers: false consumes the event.
  bool propagate = true;

  // The inputs of one kind, in order.
  template <typename E>
  std::vector<E> of() const {
    std::vector<E> found;
    for (const auto& input : inputs) {
      if (const E* e = std::get_if<E>(&input)) found.push_back(*e);
    }
    return found;
  }

 private:
  PlatformFixture& fixture_;
  std::unique_ptr<LinuxWindow> window_;
};

}  // namespace dore_linux::test
