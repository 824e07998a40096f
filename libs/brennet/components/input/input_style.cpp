/*
 * Gathers the colours, height and corner of one input from the theme and lets the shared preset
 * build the layers from them. input_style_steps does this with the input's own look and flags,
 * then appends the layers to that same input.
 */
#include "brennet/components/input/input_style.h"

#include <algorithm>

namespace brennet::input {

InputLayers input_layers(const InputLook& look, bool disabled, bool multiline, const theme::Theme& theme) {
  const theme::BrennetPalette& palette = theme.palette;
  const theme::PaletteScale& gray = palette.gray_scale();
  // A missing colour name is passed as None, which leaves the choice of scale to color_variant.
  const theme::PaletteScale& scale =
      palette.variant_scale(look.color.value_or(theme::AccentColor::None), look.color_variant);
  // Sizes above 3 count as 3, so the height index below stays within 3 to 6: size 2 reads
  // spacing[5], size 9 reads spacing[6].
  std::uint8_t size = std::min<std::uint8_t>(look.size, 3);

  headless::presets::InputColors colors;
  colors.surface = theme::Theme::surface_color(palette.dark);
  colors.raised_shadow = palette.shadows()[0];
  colors.outline_ring = gray.alpha_steps.step(7);
  colors.tint = scale.alpha_steps.step(3);
  colors.tinted_text = scale.steps.step(12);
  colors.text = gray.steps.step(12);
  colors.disabled_fill = gray.alpha_steps.step(3);
  colors.disabled_text = gray.alpha_steps.step(6);
  colors.disabled_layer_text = gray.alpha_steps.step(9);
  // Only the focus outline turns gray here when disabled; tint and selection keep the input's
  // scale.
  colors.focus_outline = (disabled ? gray : scale).alpha_steps.step(8);
  colors.selection = scale.alpha_steps.step(5);
  colors.field_height = theme.spacing[3 + size];
  colors.radius = theme.resolve_length_a(look.radius).value;
  return headless::presets::input_layers(look, disabled, multiline, colors, theme);
}

void input_style_steps(headless::text_input::TextInput& input, const theme::Theme& theme) {
  headless::presets::append_input_layers(input, input_layers(input.look, input.is_disabled, input.is_multiline, theme));
}

}  // namespace brennet::input
