/*
 * Picks colours, height and corner from the theme and leaves the building of the layers to the
 * shared input_layers, then appends the result to an input.
 */
#include "velmor-ui/components/input/input_style.h"

#include <algorithm>

namespace velmor_ui::input {

InputLayers input_layers(const InputLook& look, bool disabled, bool multiline, const theme::Theme& theme) {
  const theme::VelmorUIPolychromy& p = theme.color_theme();
  const color::ScalePair& gray = p.gray_scale;
  const color::ScalePair& muted = p.muted_scale;
  const color::ScalePair& scale = p.variant_scale(look.color_variant);
  // Larger sizes are drawn as 3, which keeps the spacing and radius indices below in range.
  std::uint8_t size = std::min<std::uint8_t>(look.size, 3);

  headless::presets::InputColors colors;
  colors.surface = theme::Theme::surface_color(p.is_dark());
  colors.raised_shadow = p.shadows()[0];
  colors.outline_ring = muted.alpha.step(5);
  colors.tint = scale.alpha.step(3);
  colors.tinted_text = scale.solid.step(12);
  colors.text = muted.solid.step(12);
  colors.disabled_fill = gray.solid.step(3);
  colors.disabled_text = gray.alpha.step(6);
  colors.disabled_layer_text = gray.alpha.step(9);
  // A disabled input gets a gray focus outline in place of its variant's colour.
  colors.focus_outline = (disabled ? gray : scale).alpha.step(8);
  // Size 0 has no spacing step of its own: 16 times 1.25 gives 20, and sizes 1 to 3 read steps 4
  // to 6.
  colors.field_height = size == 0 ? theme.spacing[3] * 1.25f : theme.spacing[3 + size];
  // Sizes 0 and 1 share a radius step; sizes 2 and 3 take steps 3 and 4.
  dore::Pixels step = size <= 1 ? theme.radii[2] : theme.radii[size + 1];
  colors.radius =
      theme::Theme::radius_factor(theme.radius.kind, theme::ThemeVariant::VelmorUI, look.radius.kind) * step.value;
  colors.corner_superellipse = 0.5f;
  return headless::presets::input_layers(look, disabled, multiline, colors, theme);
}

void input_style_steps(headless::text_input::TextInput& input, const theme::Theme& theme) {
  headless::presets::append_input_layers(input, input_layers(input.look, input.is_disabled, input.is_multiline, theme));
}

}  // namespace velmor_ui::input
