/*
 * Takes a snapshot of the window's text style at the call and defers its use to a style function.
 */
#include "headless/text_input/xhelper/compute_text_style.h"

#include "xlog/log/log.h"

namespace headless::text_input {

void compute_text_style(TextInput& settings, dore::Window& window) {
  dore::TextStyle current = window.text_style();
  XLOG_DEBUG("headless::components::text_input::xhelper::compute_text_style", "font_family={}, text_color={}",
             current.font_family.view(), current.color);
  if (!settings.styles) settings.styles.emplace();
  // Captures copies of both values, since the function runs after `current` is gone.
  settings.styles->push_back([family = current.font_family, color = current.color](dore::StyleRefinement style) {
    style.text.font_family = family;
    style.text.color = color;
    return style;
  });
}

}  // namespace headless::text_input
