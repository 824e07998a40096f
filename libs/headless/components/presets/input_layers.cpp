/*
 * Turns a set's colours and a stored look into style layers, then hands them to a text input. The
 * first function works from its arguments alone and touches no input; the second consumes the
 * layers and appends each to its own list on the input.
 */
#include "headless/components/presets/input_layers.h"

#include <algorithm>

#include "headless/components/presets/corner_radius.h"
#include "headless/components/presets/input_box.h"
#include "headless/components/presets/look_variant.h"
#include "headless/components/presets/style_values.h"
#include "headless/components/xhelper/style_list.h"

namespace headless::presets {

InputLayers input_layers(const text_input::InputLook& look, bool disabled, bool multiline, const InputColors& colors,
                         const theme::Theme& theme) {
  // A stored size above 3 is held at 3, so the line height lookup below reaches index 4 at most.
  std::uint8_t size = std::min<std::uint8_t>(look.size, 3);
  LookVariant variant = drawn_look(look.variant);

  InputLayers layers;
  layers.selection = colors.selection;
  dore::StyleRefinement& base = layers.base;
  base = input_box(multiline, size, colors.field_height, theme.spacing);
  // An area has no fixed height to halve, so its fully round corner stays the largest float.
  std::optional<dore::Pixels> side = multiline ? std::nullopt : std::optional(colors.field_height);
  base.corner_radii = all_corners(bounded_radius(colors.radius, side));
  if (colors.corner_superellipse) base.corner_superellipse = *colors.corner_superellipse;

  if (disabled) {
    base.background = dore::Background(colors.disabled_fill);
  } else {
    // No default is needed: drawn_look has already reduced a stored byte to one of these three.
    switch (variant) {
      case LookVariant::Raised:
        base.background = dore::Background(colors.surface);
        base.box_shadow = colors.raised_shadow;
        break;
      case LookVariant::Outlined:
        base.background = dore::Background(colors.surface);
        base.box_shadow = std::vector<dore::BoxShadow>{ring(colors.outline_ring, false)};
        break;
      case LookVariant::Tinted: base.background = dore::Background(colors.tint); break;
    }
  }
  base.text.font_size = dore::FixedLength::pixels(theme.font_sizes[size].value);
  base.text.line_height = dore::RelativeLength::pixels(theme.line_heights[size + 1].value);
  dore::Hsla text = variant == LookVariant::Tinted ? colors.tinted_text : colors.text;
  base.text.color = disabled ? colors.disabled_text : text;

  layers.disabled.background = dore::Background(colors.disabled_fill);
  layers.disabled.text.color = colors.disabled_layer_text;
  // Taken from the enabled text colour even when the input is disabled; only the alpha differs.
  dore::Hsla placeholder = text;
  placeholder.a = 0.6f;
  layers.placeholder.text.color = placeholder;
  layers.focus.outline_width = dore::FixedLength::pixels(2);
  layers.focus.outline_color = colors.focus_outline;
  layers.focus.border_widths = all_edges(dore::FixedLength::pixels(0));
  // An empty list is set on purpose: it clears the base layer's ring or raised shadow while
  // focused.
  layers.focus.box_shadow = std::vector<dore::BoxShadow>{};
  return layers;
}

void append_input_layers(text_input::TextInput& input, InputLayers layers) {
  // Assigned under a test, since an unset value would wipe the input's own colour.
  if (layers.selection) input.selection_color = layers.selection;
  append_step(input.styles, std::move(layers.base));
  append_step(input.disabled_styles, std::move(layers.disabled));
  append_step(input.placeholder_styles, std::move(layers.placeholder));
  append_step(input.focus_styles, std::move(layers.focus));
}

}  // namespace headless::presets
