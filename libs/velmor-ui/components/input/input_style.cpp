#include "velmor-ui/components/input/input_style.h"

#include <algorithm>
#include <vector>

#include "headless/components/presets/corner_radius.h"
#include "headless/components/presets/input_box.h"
#include "headless/components/presets/look_variant.h"
#include "headless/components/presets/style_values.h"
#include "headless/components/xhelper/style_list.h"

namespace velmor_ui::input {

namespace {

using dore::Background;
using dore::BoxShadow;
using dore::Hsla;
using headless::presets::LookVariant;

}  // namespace

InputLayers input_layers(const InputLook& look, bool disabled, bool multiline, const theme::Theme& theme) {
  const theme::VelmorUIPolychromy& p = theme.color_theme();
  const color::ScalePair& gray = p.gray_scale;
  const color::ScalePair& muted = p.muted_scale;
  const color::ScalePair& scale = p.variant_scale(look.color_variant);
  std::uint8_t size = std::min<std::uint8_t>(look.size, 3);
  LookVariant variant = headless::presets::drawn_look(look.variant);

  InputLayers layers;
  dore::Pixels field_height = size == 0 ? theme.spacing[3] * 1.25f : theme.spacing[3 + size];
  dore::StyleRefinement& base = layers.base;
  base = headless::presets::input_box(multiline, size, field_height, theme.spacing);
  dore::Pixels step = size <= 1 ? theme.radii[2] : theme.radii[size + 1];
  float factor = theme::Theme::radius_factor(theme.radius.kind, theme::ThemeVariant::VelmorUI, look.radius.kind);
  std::optional<dore::Pixels> side = multiline ? std::nullopt : std::optional(field_height);
  base.corner_radii = headless::presets::all_corners(headless::presets::bounded_radius(factor, step, side));
  base.corner_superellipse = 0.5f;

  Hsla surface = theme::Theme::surface_color(p.is_dark());
  if (disabled) {
    base.background = Background(gray.solid.step(3));
  } else {
    switch (variant) {
      case LookVariant::Raised:
        base.background = Background(surface);
        base.box_shadow = p.shadows()[0];
        break;
      case LookVariant::Outlined:
        base.background = Background(surface);
        base.box_shadow = std::vector<BoxShadow>{headless::presets::ring(muted.alpha.step(5), false)};
        break;
      case LookVariant::Tinted: base.background = Background(scale.alpha.step(3)); break;
    }
  }
  base.text.font_size = dore::FixedLength::pixels(theme.font_sizes[size].value);
  base.text.line_height = dore::RelativeLength::pixels(theme.line_heights[size + 1].value);
  Hsla text = variant == LookVariant::Tinted ? scale.solid.step(12) : muted.solid.step(12);
  base.text.color = disabled ? gray.alpha.step(6) : text;

  layers.disabled.background = Background(gray.solid.step(3));
  layers.disabled.text.color = gray.alpha.step(9);
  Hsla placeholder = text;
  placeholder.a = 0.6f;
  layers.placeholder.text.color = placeholder;
  layers.focus.outline_width = dore::FixedLength::pixels(2);
  layers.focus.outline_color = (disabled ? gray : scale).alpha.step(8);
  layers.focus.border_widths = headless::presets::all_edges(dore::FixedLength::pixels(0));
  layers.focus.box_shadow = std::vector<BoxShadow>{};
  return layers;
}

void input_style_steps(headless::text_input::TextInput& input, const theme::Theme& theme) {
  InputLayers layers = input_layers(input.look, input.is_disabled, input.is_multiline, theme);
  headless::append_step(input.styles, std::move(layers.base));
  headless::append_step(input.disabled_styles, std::move(layers.disabled));
  headless::append_step(input.placeholder_styles, std::move(layers.placeholder));
  headless::append_step(input.focus_styles, std::move(layers.focus));
}

}  // namespace velmor_ui::input
