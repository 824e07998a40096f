// OverlayWindow: one window of the test platform whose root is a WindowRoot over a view that
// renders whatever `build` returns, in an App that ran the library's start-up (key bindings,
// backdrop styler) and holds a Theme whose tooltip box is a plain padded div. Tests drive it as
// a user would (pointer and keys as platform input, the virtual clock) and read the layers, the
// focus and the last scene.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "dore/div/div.h"
#include "dore/test_support/probe_element.h"
#include "dore/window_root/window_root.h"
#include "headless/init/init.h"
#include "theme/theme/theme.h"
#include "vara/panic/panic.h"

namespace headless::test {

using dore::px;

class OverlayWindow {
 public:
  using Build = std::function<dore::AnyElement(dore::Window&, dore::App&)>;

  explicit OverlayWindow(Build build, dore::Size<dore::Pixels> size = {px(400), px(300)})
      : build_(std::make_shared<Build>(std::move(build))) {
    platform = std::make_shared<dore::test::TestPlatform>();
    app = dore::App::create(platform);
    headless::init(*app);
    theme::ThemeSettings settings;
    settings.tooltip_style =
        std::make_shared<const std::function<dore::Div(dore::Div)>>([](dore::Div box) { return std::move(box).p(4); });
    (void)app->insert_global(theme::Theme::build(settings));
    content = app->new_entity<dore::test::ProbeView>(dore::test::ProbeView{
        [build = build_](dore::Window& window, dore::App& app) { return (*build)(window, app); }});
    auto opened = app->open_window(dore::window_builder(
        dore::WindowOptions{}, dore::test::TestPlatformWindow::opener(&platform_window, size, 1.0f),
        dore::window_root_builder([this](dore::Window& w, dore::App&) {
          window = &w;
          return dore::AnyView::from(*content);
        })));
    handle = *opened;
    frame();
  }
  ~OverlayWindow() {
    platform->dispatcher().drop_queued_work();
    content.reset();
    app.reset();
  }

  // ---- What the user does ----
  dore::InputOutcome input(dore::WindowInput event) { return platform_window->simulate_input(std::move(event)); }
  void move(float x, float y, std::optional<dore::MouseButton> pressed = std::nullopt) {
    input(dore::MouseMoveEvent{{px(x), px(y)}, pressed, {}});
  }
  void down(float x, float y, dore::MouseButton button = dore::MouseButton::left()) {
    move(x, y);
    input(dore::MouseDownEvent{button, {px(x), px(y)}, {}, 1, false});
  }
  void up(float x, float y, dore::MouseButton button = dore::MouseButton::left()) {
    input(dore::MouseUpEvent{button, {px(x), px(y)}, {}, 1});
  }
  void click(float x, float y, dore::MouseButton button = dore::MouseButton::left()) {
    down(x, y, button);
    up(x, y, button);
    frame();
  }
  void key(std::string_view keystroke) {
    input(dore::KeyDownEvent{dore::Keystroke::parse(keystroke).value(), false, false});
    input(dore::KeyUpEvent{dore::Keystroke::parse(keystroke).value()});
    frame();
  }
  // One platform frame: draws what asked for one.
  void frame() { platform_window->request_frame(); }
  // The virtual clock moves on, then a frame.
  void advance(std::chrono::milliseconds by) {
    platform->dispatcher().advance_clock(by);
    frame();
  }
  // A frame that draws whether or not anything asked for one.
  void redraw() {
    window->refresh();
    frame();
  }
  // `f(Window&, App&)` inside the window, as code running in it would.
  template <typename F>
  void in_window(F&& f) {
    auto done = app->update_window(handle, [&](dore::WindowLike&, dore::App& app) { f(*window, app); });
    if (!done) vara::panic("the window is gone");
  }

  // ---- What the user sees ----
  std::size_t layer_count() const { return dore::window_root(*window).read(*app).layers().size(); }
  std::optional<dore::FocusId> focused() const { return window->focused(); }
  const dore::Scene& scene() const { return *platform_window->last_scene(); }
  void rebuild(Build build) {
    *build_ = std::move(build);
    app->notify(content->entity_id());
    frame();
  }

  std::shared_ptr<dore::test::TestPlatform> platform;
  std::shared_ptr<dore::App> app;
  std::optional<dore::Entity<dore::test::ProbeView>> content;
  dore::Window* window = nullptr;
  dore::test::TestPlatformWindow* platform_window = nullptr;
  dore::AnyWindowHandle handle;

 private:
  std::shared_ptr<Build> build_;
};

}  // namespace headless::test
