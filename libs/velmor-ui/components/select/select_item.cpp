/*
 * Turns a menu row into a select row. select_item_layers works out the base, highlight and
 * indicator layers from the row's settings and the Theme, and render adds them to the menu item,
 * which then becomes the element.
 */
#include "velmor-ui/components/select/select_item.h"

#include <algorithm>
#include <memory>

#include "headless/components/menu/menu_presets.h"
#include "headless/components/presets/corner_radius.h"
#include "headless/components/presets/style_values.h"
#include "headless/components/select/select_item_parts.h"
#include "headless/components/xhelper/style_list.h"
#include "velmor-ui/components/menu/menu_item.h"

namespace velmor_ui::select {

SelectItemLayers select_item_layers(const headless::menu::MenuItem& item, const theme::Theme& theme) {
  const headless::menu::Presentation& p = item.presentation;
  const theme::VelmorUIPolychromy& poly = theme.color_theme();
  const color::ScalePair& scale = poly.variant_scale(p.color_variant);
  // The size indexes the font and line height tables, and the radii at 2 + size, so it is capped
  // first: a size of 7 reads entry 2 and radii[4].
  std::uint8_t size = std::min<std::uint8_t>(p.size, 2);
  SelectItemLayers layers;
  dore::StyleRefinement& base = layers.base;
  base = headless::select::select_item_box(size, theme.spacing);
  // Both the Theme's radius kind and the row's own enter the factor. At size 1 the tests expect 8
  // px corners by default and 16 px once the Theme is set to Large.
  float factor = theme::Theme::radius_factor(theme.radius.kind, theme::ThemeVariant::VelmorUI, item.look.radius.kind);
  dore::Pixels height = headless::menu::menu_item_height(size, theme.spacing);
  base.corner_radii =
      headless::presets::all_corners(headless::presets::bounded_radius(factor, theme.radii[2 + size], height));
  base.text.font_size = dore::FixedLength::pixels(theme.font_sizes[size].value);
  base.text.line_height = dore::RelativeLength::pixels(theme.line_heights[size].value);
  // A disabled row takes the gray text colour in place of the menu's item style. The highlight
  // below is worked out regardless of this flag.
  if (item.disabled) {
    base.text.color = poly.gray_scale.alpha.step(8);
  } else {
    base.refine(menu::menu_item_style(p, theme));
  }
  dore::StyleRefinement& h = layers.highlighted;
  if (headless::select::solid_highlight(p)) {
    h.background = dore::Background(scale.solid.step(9));
    h.text.color = scale.solid.step(2);
  } else {
    h.background = dore::Background(scale.alpha.step(4));
    h.text.color = scale.alpha.step(11);
  }
  layers.indicator = headless::select::select_indicator_box(size, theme.spacing);
  return layers;
}

SelectItem SelectItem::labelled(dore::SharedString label, headless::menu::MenuItem::Action on_select) {
  SelectItem row;
  // The builder owns its label and copies it into a new element at each call, so it can run
  // repeatedly.
  row.item.content_builder = std::make_shared<const headless::menu::MenuItem::ContentBuilder>(
      [label = std::move(label)](const headless::menu::MenuItem&, dore::Window&, dore::App&) {
        return dore::into_any_element(label);
      });
  row.item.on_click = std::make_shared<const headless::menu::MenuItem::Action>(std::move(on_select));
  return row;
}

dore::AnyElement SelectItem::render(dore::Window&, dore::App& app) {
  const theme::Theme& theme = theme::Theme::global(app);
  SelectItemLayers layers = select_item_layers(item, theme);
  // Appending keeps the steps the item already holds.
  headless::append_step(item.refinements, std::move(layers.base));
  headless::append_step(item.focused_refinements, std::move(layers.highlighted));
  headless::select::put_indicator(item, std::move(layers.indicator), is_selected(), theme);
  // The item is moved out here, so the layers and the indicator must be in place before this line.
  return dore::into_any_element(std::move(item));
}

}  // namespace velmor_ui::select
