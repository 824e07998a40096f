/*
 * Builds a platform on the shared Xvfb server, runs X client programs against it, and opens
 * windows that record their callbacks. Nothing is delivered in the background: tests drive the
 * platform's loop through wait_for, then inspect what RecordingWindow collected. Setup failures
 * panic, so a constructed fixture or window is usable.
 */
#include "dore-linux/test_support/platform_fixture.h"

#include "dore-linux/test_support/xvfb.h"
#include "vara/panic/panic.h"

#include <atomic>
#include <thread>

namespace dore_linux::test {

dore::WindowOptions window_at(float x, float y, float width, float height) {
  dore::WindowOptions options;
  options.window_bounds = dore::WindowBounds{dore::WindowBoundsKind::Windowed, logical(x, y, width, height)};
  return options;
}

dore::Bounds<dore::Pixels> logical(float x, float y, float width, float height) {
  return {{dore::Pixels{x}, dore::Pixels{y}}, {dore::Pixels{width}, dore::Pixels{height}}};
}

dore::Bounds<dore::PhysicalPixels> device(int x, int y, int width, int height) {
  return {{dore::PhysicalPixels{x}, dore::PhysicalPixels{y}},
          {dore::PhysicalPixels{width}, dore::PhysicalPixels{height}}};
}

// Null factories leave the platform without a GPU device or window renderer, for tests that draw
// nothing.
LinuxPlatformOptions without_gpu() {
  LinuxPlatformOptions options;
  options.create_gpu_device = nullptr;
  options.create_window_renderer = nullptr;
  return options;
}

PlatformFixture::PlatformFixture(LinuxPlatformOptions options) {
  // Replaces any display the caller set, so the fixture connects to the test server whatever
  // options it is given.
  options.display = XvfbServer::instance().display();
  auto created = LinuxPlatform::create(std::move(options));
  if (!created) vara::panic("The test platform could not be created: " + created.error().chain());
  platform = std::move(*created);
}

PlatformFixture::~PlatformFixture() { platform->shutdown(); }

bool PlatformFixture::wait_for(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  return platform->run_until(done, timeout);
}

// Blocks the calling thread until the client exits, so the platform's loop does not turn
// meanwhile. A client that needs an answer from the platform, such as one reading a selection it
// owns, belongs in x_client_served.
ProcessResult PlatformFixture::x_client(std::vector<std::string> argv, std::string_view input) {
  return run_process(argv, XvfbServer::instance().env(), input);
}

ProcessResult PlatformFixture::x_client_served(std::vector<std::string> argv, std::string_view input) {
  std::atomic<bool> done{false};
  ProcessResult result;
  // The client runs on a second thread so that this one can keep turning the platform's loop and
  // answer it.
  std::thread client([&] {
    result = run_process(argv, XvfbServer::instance().env(), input);
    done = true;
  });
  // The loop turns at least once a vsync period, so it sees the client end.
  wait_for([&] { return done.load(); }, std::chrono::seconds(20));
  // The thread writes to locals by reference, so it must end before they go. After a 20 second
  // timeout this still waits for the client to exit.
  client.join();
  return result;
}

BackgroundProcess PlatformFixture::x_client_in_background(std::vector<std::string> argv) {
  auto process = BackgroundProcess::start(argv, XvfbServer::instance().env(), -1, {}, true);
  if (!process) vara::panic("The X client could not be started");
  return std::move(*process);
}

RecordingWindow::RecordingWindow(PlatformFixture& fixture, dore::WindowOptions options) : fixture_(fixture) {
  // Shared by all fixtures in the process, so each window gets its own id: {1, 1}, then {2, 1}.
  static std::uint32_t next_id = 1;
  auto opened = fixture.platform->open_window(dore::WindowId{next_id++, 1}, options);
  if (!opened) vara::panic("The test window could not be opened: " + opened.error().chain());
  // Takes ownership from the result; the cast relies on this platform creating LinuxWindow
  // objects.
  window_.reset(static_cast<LinuxWindow*>(opened->release()));
  // The callbacks capture `this`, so the object must not move while the window lives.
  window_->on_input([this](dore::WindowInput input) {
    inputs.push_back(std::move(input));
    // Keeps one entry per input: a value of 3 at index i means three frames had been requested
    // when inputs[i] arrived.
    frames_at_input.push_back(frames.size());
    // `propagate` is read at each event, so a test can change the outcome between inputs.
    return dore::InputOutcome{propagate, false};
  });
  window_->on_request_frame([this](dore::RequestFrameOptions options) { frames.push_back(options); });
  window_->on_resize([this](dore::Size<dore::Pixels> size, float) { resizes.push_back(size); });
  window_->on_active_status_change([this](bool active) { active_changes.push_back(active); });
  window_->on_hover_status_change([this](bool hovered) { hover_changes.push_back(hovered); });
  window_->on_moved([this] { ++moves; });
  window_->on_appearance_changed([this] { appearances.push_back(window_->appearance()); });
  window_->on_close([this] { ++closes; });
  window_->on_should_close([this] {
    ++should_close_asks;
    // Notes how many frames had been requested at the moment of consent, so a test can tell
    // whether more came afterwards.
    if (allow_close) frames_when_close_allowed = frames.size();
    return allow_close;
  });
  window_->on_hit_test_window_control([this] { return title_bar_area; });
}

bool RecordingWindow::wait_until_active() {
  window_->activate();
  // Waits for the callback as well as the state, so a test that then reads active_changes finds at
  // least one entry.
  return fixture_.wait_for([&] { return window_->is_active() && !active_changes.empty(); });
}

}  // namespace dore_linux::test
