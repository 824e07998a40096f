#include "brennet/components/input/input_style.h"

#include <algorithm>
#include <vector>

#include "headless/components/presets/corner_radius.h"
#include "headless/components/presets/input_box.h"
#include "headless/components/presets/look_variant.h"
#include "headless/components/presets/style_values.h"
#include "headless/components/xhelper/style_list.h"

namespace brennet::input {

namespace {

using dore::Background;
using dore::BoxShadow;
using dore::Hsla;
using headless::presets::LookVariant;

void append(headless::text_input::StyleFunctions& list, dore::StyleRefinement refinement) {
  headless::append_step(list, std::move(refinement));
}

}  // namespace

InputLayers input_layers(const InputLook& look, bool disabled, bool multiline, const theme::Theme& theme) {
  const theme::BrennetPalette& palette = theme.palette;
  const theme::PaletteScale& gray = palette.gray_scale();
  const theme::PaletteScale& scale = palette.variant_scale(look.color.value_or(theme::AccentColor::None), look.color_variant);
  std::uint8_t size = std::min<std::uint8_t>(look.size, 3);
  LookVariant variant = headless::presets::drawn_look(look.variant);

  InputLayers layers;
  layers.selection = scale.alpha_steps.step(5);
  dore::Pixels field_height = theme.spacing[3 + size];
  dore::StyleRefinement& base = layers.base;
  base = headless::presets::input_box(multiline, size, field_height, theme.spacing);
  std::optional<dore::Pixels> side = multiline ? std::nullopt : std::optional(field_height);
  base.corner_radii =
      headless::presets::all_corners(headless::presets::bounded_radius(theme.resolve_length_a(look.radius).value, side));

  if (disabled) {
    base.background = Background(gray.alpha_steps.step(3));
  } else {
    switch (variant) {
      case LookVariant::Raised:
        base.background = Background(theme::Theme::surface_color(palette.dark));
        base.box_shadow = palette.shadows()[0];
        break;
      case LookVariant::Outlined:
        base.background = Background(theme::Theme::surface_color(palette.dark));
        base.box_shadow = std::vector<BoxShadow>{headless::presets::ring(gray.alpha_steps.step(7), false)};
        break;
      case LookVariant::Tinted: base.background = Background(scale.alpha_steps.step(3)); break;
    }
  }
  base.text.font_size = dore::FixedLength::pixels(theme.font_sizes[size].value);
  base.text.line_height = dore::RelativeLength::pixels(theme.line_heights[size + 1].value);
  Hsla text = variant == LookVariant::Tinted ? scale.steps.step(12) : gray.steps.step(12);
  base.text.color = disabled ? gray.alpha_steps.step(6) : text;

  layers.disabled.background = Background(gray.alpha_steps.step(3));
  layers.disabled.text.color = gray.alpha_steps.step(9);
  Hsla placeholder = text;
  placeholder.a = 0.6f;
  layers.placeholder.text.color = placeholder;
  layers.focus.outline_width = dore::FixedLength::pixels(2);
  layers.focus.outline_color = (disabled ? gray : scale).alpha_steps.step(8);
  layers.focus.border_widths = headless::presets::all_edges(dore::FixedLength::pixels(0));
  layers.focus.box_shadow = std::vector<BoxShadow>{};
  return layers;
}

void input_style_steps(headless::text_input::TextInput& input, const theme::Theme& theme) {
  InputLayers layers = input_layers(input.look, input.is_disabled, input.is_multiline, theme);
  input.selection_color = layers.selection;
  append(input.styles, std::move(layers.base));
  append(input.disabled_styles, std::move(layers.disabled));
  append(input.placeholder_styles, std::move(layers.placeholder));
  append(input.focus_styles, std::move(layers.focus));
}

}  // namespace brennet::input
