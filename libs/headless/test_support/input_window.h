// InputWindow: a text field or a text area alone in a window of the test platform (fixed
// advances: one character is 10 pixels wide at the inputs' 10-pixel font, rows are 20 pixels
// high), with the default key bindings, driven as a user would: clicks and keys as platform
// input, typed text and compositions through the window's input handler. Tests and benchmarks
// use it; a call that cannot reach the input stops the program.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "dore/div/div.h"
#include "dore/test_support/probe_element.h"
#include "headless/text_area/text_area.h"
#include "headless/text_field/text_field.h"
#include "headless/text_input/xaction/text_input_actions.h"
#include "vara/panic/panic.h"

namespace headless::test {

using dore::px;
using text_input::TextInput;
using text_input::TextInputRenderer;

// A text input with none of the field's or the area's own actions.
class BareInput : public text_input::InputComponent<BareInput> {
 public:
  static constexpr std::string_view kTypeName = "BareInput";
  explicit BareInput(TextInput input) : input_(std::move(input)) {}
  TextInput& input() { return input_; }
  text_input::DivRefiner refiner(dore::WeakEntity<TextInputRenderer>) const { return {}; }

 private:
  TextInput input_;
};

struct InputOptions {
  bool multiline = false;
  bool bare = false;
  float width = 200;  // of the input's container, which has no padding
  std::function<void(TextInput&)> configure;
  std::function<void(text_area::TextArea&)> configure_area;
};

class InputWindow {
 public:
  explicit InputWindow(InputOptions options = {}) : options_(std::move(options)) {
    platform = std::make_shared<dore::test::TestPlatform>();
    app = dore::App::create(platform);
    app->bind_keys(text_input::default_key_bindings());
    created_ = app->observe_new<TextInputRenderer>([this](dore::Entity<TextInputRenderer> entity,
                                                          std::optional<dore::AnyWindowHandle>,
                                                          dore::App&) { renderer = entity; });
    root = app->new_entity<dore::test::ProbeView>(
        dore::test::ProbeView{[this](dore::Window&, dore::App&) { return build(); }});
    auto opened = app->open_window(dore::window_builder(
        dore::WindowOptions{}, dore::test::TestPlatformWindow::opener(&platform_window, {px(400), px(300)}, 1.0f),
        [this](dore::Window& w, dore::App&) {
          window = &w;
          return dore::AnyView::from(*root);
        }));
    handle = *opened;
    frame();
  }
  ~InputWindow() {
    platform->dispatcher().drop_queued_work();
    renderer.reset();
    root.reset();
    app.reset();
  }

  // ---- What the user does ----
  dore::InputOutcome input(dore::WindowInput event) { return platform_window->simulate_input(std::move(event)); }
  void key(std::string_view keystroke) {
    input(dore::KeyDownEvent{dore::Keystroke::parse(keystroke).value(), false, false});
  }
  void press(float x, float y, std::size_t clicks = 1, bool shift = false) {
    dore::Modifiers modifiers;
    modifiers.shift = shift;
    input(dore::MouseMoveEvent{{px(x), px(y)}, std::nullopt, modifiers});
    input(dore::MouseDownEvent{dore::MouseButton::left(), {px(x), px(y)}, modifiers, clicks, false});
  }
  void release(float x, float y, std::size_t clicks = 1) {
    input(dore::MouseUpEvent{dore::MouseButton::left(), {px(x), px(y)}, {}, clicks});
  }
  void click(float x, float y, std::size_t clicks = 1, bool shift = false) {
    press(x, y, clicks, shift);
    release(x, y, clicks);
    frame();
  }
  void drag_to(float x, float y, dore::MouseButton button = dore::MouseButton::left()) {
    input(dore::MouseMoveEvent{{px(x), px(y)}, button, {}});
  }
  // Focuses the input by clicking into it, at its first character.
  void focus() { click(2, 10); }
  // `f(PlatformInputHandler&, Window&, App&)` as the platform calls the focused input's handler.
  template <typename F>
  auto with_handler(F&& f) {
    using R = decltype(f(std::declval<dore::PlatformInputHandler&>(), *window, *app));
    std::optional<std::conditional_t<std::is_void_v<R>, int, R>> result;
    auto updated = app->update_window(handle, [&](dore::WindowLike&, dore::App& app) {
      std::unique_ptr<dore::PlatformInputHandler> handler = platform_window->take_input_handler();
      if (!handler) vara::panic("no input handler: the input is not focused");
      if constexpr (std::is_void_v<R>) {
        f(*handler, *window, app);
      } else {
        result.emplace(f(*handler, *window, app));
      }
      platform_window->set_input_handler(std::move(handler));
    });
    if (!updated) vara::panic("the input's window is gone");
    if constexpr (!std::is_void_v<R>) return std::move(*result);
  }
  // Each character of `text` as the platform delivers typed characters.
  void type(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
      std::size_t len = 1;
      auto lead = static_cast<unsigned char>(text[i]);
      if (lead >= 0xF0) {
        len = 4;
      } else if (lead >= 0xE0) {
        len = 3;
      } else if (lead >= 0xC0) {
        len = 2;
      }
      std::string_view piece = text.substr(i, len);
      with_handler([&](dore::PlatformInputHandler& h, dore::Window& w, dore::App& a) {
        h.replace_text_in_range(std::nullopt, piece, w, a);
      });
      i += len;
    }
    frame();
  }
  void frame() { platform_window->request_frame(); }
  void wait(std::chrono::milliseconds d) { platform->dispatcher().advance_clock(d); }
  // `f(TextInputRenderer&, Window&, App&)` on the leased renderer, as an owner would.
  template <typename F>
  void update(F&& f) {
    auto updated = app->update_window(handle, [&](dore::WindowLike&, dore::App& app) {
      app.update(*renderer, [&](TextInputRenderer& r, dore::Context<TextInputRenderer>&) { f(r, *window, app); });
    });
    if (!updated) vara::panic("the input's window is gone");
    frame();
  }

  // ---- What the user sees ----
  const TextInputRenderer& r() const { return app->read(*renderer); }
  std::string text() const { return r().rope().to_string(); }
  std::size_t caret() const { return r().cursor().utf8_ix(); }
  // The selection as (anchor, moving end), or none.
  std::optional<std::pair<std::size_t, std::size_t>> selection() const {
    auto range = r().selection().range();
    if (!range) return std::nullopt;
    bool reversed = r().selection().is_reversed();
    return std::pair{reversed ? range->end.utf8_ix : range->start.utf8_ix,
                     reversed ? range->start.utf8_ix : range->end.utf8_ix};
  }
  const dore::Scene& scene() const { return *platform_window->last_scene(); }
  bool focused() const { return r().focus_handle() && window->focused() == r().focus_handle()->id(); }

  std::shared_ptr<dore::test::TestPlatform> platform;
  std::shared_ptr<dore::App> app;
  std::optional<dore::Entity<dore::test::ProbeView>> root;
  std::optional<dore::Entity<TextInputRenderer>> renderer;
  dore::Window* window = nullptr;
  dore::test::TestPlatformWindow* platform_window = nullptr;
  dore::AnyWindowHandle handle;

 private:
  dore::AnyElement build() {
    TextInput settings = TextInput::with_id(dore::ElementId::name(dore::SharedString::from_static("input")));
    // The inputs' own text: 10-pixel glyphs; rows take the surrounding 20-pixel line height.
    settings.styles.emplace().push_back([](dore::StyleRefinement style) {
      style.text.font_size = dore::FixedLength::pixels(10);
      return style;
    });
    if (options_.configure) options_.configure(settings);
    dore::Div container = dore::div();
    container.style().size.width = dore::Length::pixels(options_.width);
    container.style().text.line_height = dore::RelativeLength::pixels(20);
    if (options_.multiline) {
      text_area::TextArea area(std::move(settings));
      if (options_.configure_area) options_.configure_area(area);
      return dore::into_any_element(std::move(container).child(std::move(area)));
    }
    if (options_.bare) return dore::into_any_element(std::move(container).child(BareInput(std::move(settings))));
    return dore::into_any_element(std::move(container).child(text_field::TextField(std::move(settings))));
  }

  InputOptions options_;
  dore::Subscription created_;
};

}  // namespace headless::test
