/*
 * Derives a select row's base, highlighted and indicator layers from its presentation, look and
 * disabled flag, then puts them on the unstyled row. render moves the item into the returned
 * element, so a SelectItem is rendered once.
 */
#include "brennet/components/select/select_item.h"

#include <algorithm>

#include "headless/components/menu/menu_presets.h"
#include "headless/components/presets/corner_radius.h"
#include "headless/components/presets/style_values.h"
#include "headless/components/select/select_item_parts.h"
#include "headless/components/xhelper/style_list.h"

namespace brennet::select {

SelectItemLayers select_item_layers(const headless::menu::MenuItem& item, const theme::Theme& theme) {
  const headless::menu::Presentation& p = item.presentation;
  std::uint8_t size = std::min<std::uint8_t>(p.size, 2);
  // A colour name of None counts as no name: the colour role then chooses the scale, and the base
  // text colour stays unset.
  bool named = p.color_name && *p.color_name != theme::AccentColor::None;
  const theme::PaletteScale& scale =
      theme.palette.variant_scale(p.color_name.value_or(theme::AccentColor::None), p.color_variant);
  SelectItemLayers layers;
  dore::StyleRefinement& base = layers.base;
  base = headless::select::select_item_box(size, theme.spacing);
  dore::Pixels height = headless::menu::menu_item_height(size, theme.spacing);
  base.corner_radii = headless::presets::all_corners(
      headless::presets::bounded_radius(theme.resolve_length_a(item.look.radius).value, height));
  base.text.font_size = dore::FixedLength::pixels(theme.font_sizes[size].value);
  base.text.line_height = dore::RelativeLength::pixels(theme.line_heights[size].value);
  // Disabled goes before a named colour, so a disabled Ruby row has gray text.
  if (item.disabled) {
    base.text.color = theme.palette.gray_scale().alpha_steps.step(8);
  } else if (named) {
    base.text.color = scale.alpha_steps.step(11);
  }
  dore::StyleRefinement& h = layers.highlighted;
  // The soft highlight sets a background only, so the text keeps its base colour.
  if (!headless::select::solid_highlight(p)) {
    h.background = dore::Background(scale.alpha_steps.step(4));
  } else if (item.look.high_contrast && !named) {
    // High contrast applies only without a named colour; a Ruby row with it still takes step 9 and
    // the scale's contrast colour.
    h.background = dore::Background(scale.steps.step(12));
    h.text.color = scale.steps.step(1);
  } else {
    h.background = dore::Background(scale.steps.step(9));
    h.text.color = scale.contrast;
  }
  layers.indicator = headless::select::select_indicator_box(size, theme.spacing);
  return layers;
}

dore::AnyElement SelectItem::render(dore::Window&, dore::App& app) {
  const theme::Theme& theme = theme::Theme::global(app);
  SelectItemLayers layers = select_item_layers(item, theme);
  headless::append_step(item.refinements, std::move(layers.base));
  headless::append_step(item.focused_refinements, std::move(layers.highlighted));
  // is_selected reads item.ix, so this must come before the item is moved away.
  headless::select::put_indicator(item, std::move(layers.indicator), is_selected(), theme);
  return dore::into_any_element(std::move(item));
}

}  // namespace brennet::select
