/*
 * Parses the built-in hex texts into twelve-step colour scales and serves them from one table held
 * for the whole process. Lookups by name and the black alpha accessor return pointers or
 * references into that table, so they stay valid without copying. Bad texts and step numbers
 * outside the range stop the program instead of returning an error.
 */
#include "color/color_scale/color_scale.h"

#include "color/color_scale/default_scale_texts.h"
#include "color/hex/hex.h"
#include "vara/panic/panic.h"

namespace color {

const dore::Hsla& ScaleSteps::step(std::size_t n) const {
  // Steps count from 1 while the array counts from 0, so step 9 reads colors[8]; 0 is rejected
  // before the subtraction could wrap around.
  if (n < 1 || n > colors.size()) VARA_PANIC("scale step {} is not within 1 to 12", n);
  return colors[n - 1];
}

ScaleSteps ColorScale::from_hex(std::span<const std::string_view, 12> texts) {
  ScaleSteps steps;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    auto parsed = try_from_hex(texts[i]);
    if (!parsed) vara::panic("Hex color should be valid");
    steps.colors[i] = dore::rgba_to_hsla(*parsed);
  }
  return steps;
}

const ColorScale* DefaultColorScales::scale(std::string_view name) const {
  // A linear, case-sensitive search: "indigo" does not find "Indigo".
  for (const ColorScale& scale : scales)
    if (scale.name == name) return &scale;
  return nullptr;
}

DefaultColorScales default_color_scales() {
  const auto& texts = detail::kDefaultScaleTexts;
  DefaultColorScales table;
  for (std::size_t i = 0; i < texts.named.size(); ++i) {
    const auto& named = texts.named[i];
    ColorScale& scale = table.scales[i];
    scale.name = dore::SharedString::from_static(named.name);
    scale.light = ColorScale::from_hex(named.light);
    scale.light_alpha = ColorScale::from_hex(named.light_alpha);
    scale.dark = ColorScale::from_hex(named.dark);
    scale.dark_alpha = ColorScale::from_hex(named.dark_alpha);
  }
  table.black_alpha = ColorScale::from_hex(texts.black_alpha);
  table.white_alpha = ColorScale::from_hex(texts.white_alpha);
  return table;
}

const DefaultColorScales& default_color_scale_table() {
  // A function-local static is initialised once even when several threads make the first call
  // together.
  static const DefaultColorScales table = default_color_scales();
  return table;
}

const ScaleSteps& black_alpha_scale() { return default_color_scale_table().black_alpha; }

}  // namespace color
