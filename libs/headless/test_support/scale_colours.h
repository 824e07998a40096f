// Expected colours of the styled sets' tests, named as the look tables name them: step n of a
// scale of the default colour table ("Slate", 9), its alpha step, or a step of the black and
// white alpha scales, for Light or Dark. They are read from the table by name, not through the
// palettes the sets use, so a test states which scale and step it expects.
#pragma once

#include <cstddef>
#include <string_view>

#include "color/color_scale/color_scale.h"
#include "vara/panic/panic.h"

namespace headless::test {

enum class Mode { Light, Dark };

inline dore::Hsla solid(std::string_view scale, std::size_t step, Mode mode = Mode::Light) {
  const color::ColorScale* s = color::default_color_scale_table().scale(scale);
  if (!s) vara::panic("no such scale");
  return (mode == Mode::Dark ? s->dark : s->light).step(step);
}
inline dore::Hsla alpha(std::string_view scale, std::size_t step, Mode mode = Mode::Light) {
  const color::ColorScale* s = color::default_color_scale_table().scale(scale);
  if (!s) vara::panic("no such scale");
  return (mode == Mode::Dark ? s->dark_alpha : s->light_alpha).step(step);
}
inline dore::Hsla white_alpha(std::size_t step) { return color::default_color_scale_table().white_alpha.step(step); }
inline dore::Hsla black_alpha(std::size_t step) { return color::default_color_scale_table().black_alpha.step(step); }

}  // namespace headless::test
