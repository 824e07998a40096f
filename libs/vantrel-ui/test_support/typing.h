// Typing into the focused input of a test window, as the platform delivers typed characters, and
// the styled set (and mode) of the next frames.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "headless/test_support/overlay_window.h"
#include "theme/theme/theme.h"
#include "vara/panic/panic.h"

namespace vantrel_ui::test {

// `range` unset: at the cursor. Each call is one edit.
inline void type_text(headless::test::OverlayWindow& w, std::string_view text,
                      std::optional<dore::Utf16Range> range = std::nullopt) {
  auto updated = w.app->update_window(w.handle, [&](dore::WindowLike&, dore::App& app) {
    std::unique_ptr<dore::PlatformInputHandler> handler = w.platform_window->take_input_handler();
    if (!handler) vara::panic("no input handler: the input is not focused");
    handler->replace_text_in_range(range, text, *w.window, app);
    w.platform_window->set_input_handler(std::move(handler));
  });
  if (!updated) vara::panic("the window is gone");
  w.frame();
}

// Runs `draw` in each styled set in light and in dark mode. The windows are refreshed at each
// change, as the settings' choices do: a window whose views did not change draws no frame.
inline void in_every_look(dore::App& app, const std::function<void()>& draw) {
  for (theme::ThemeVariant variant : theme::kThemeVariants) {
    for (theme::ThemeMode mode : {theme::ThemeMode::Light, theme::ThemeMode::Dark}) {
      app.enter([&](dore::App& a) {
        a.global_mut<theme::Theme>().set_variant(variant);
        a.global_mut<theme::Theme>().set_mode(mode);
        a.refresh_windows();
      });
      draw();
    }
  }
}

inline void set_variant(headless::test::OverlayWindow& w, std::uint8_t value) {
  w.app->global_mut<theme::Theme>().variant = static_cast<theme::ThemeVariant>(value);
  w.redraw();
}

}  // namespace vantrel_ui::test
