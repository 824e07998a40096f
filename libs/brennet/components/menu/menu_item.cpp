/*
 * Styles a menu row in two layers, one for its resting state and one for its highlight.
 * MenuItem::render passes its record and the global theme to the free render function, which
 * computes both layers through menu_item_layers and appends them to the record's normal and
 * focused lists. The text part is a function of its own, menu_item_style, merged into the resting
 * layer.
 */
#include "brennet/components/menu/menu_item.h"

#include <algorithm>

#include "headless/components/menu/menu_presets.h"
#include "headless/components/presets/corner_radius.h"
#include "headless/components/presets/style_values.h"

namespace brennet::menu {

dore::StyleRefinement menu_item_style(const headless::menu::Presentation& p, bool disabled, const theme::Theme& theme) {
  // Only three text sizes are used, so size 3 and above read entry 2 of both tables.
  std::uint8_t size = std::min<std::uint8_t>(p.size, 2);
  dore::StyleRefinement style;
  style.text.font_size = dore::FixedLength::pixels(theme.font_sizes[size].value);
  style.text.line_height = dore::RelativeLength::pixels(theme.line_heights[size].value);
  // Disabled is tested first, so a disabled row is gray even when it has a colour name. With
  // neither, the colour stays unset.
  if (disabled) {
    style.text.color = theme.palette.gray_scale().alpha_steps.step(8);
  } else if (p.color_name && *p.color_name != theme::AccentColor::None) {
    style.text.color = theme.palette.accent_scale(*p.color_name).alpha_steps.step(11);
  }
  return style;
}

MenuItemLayers menu_item_layers(const headless::menu::MenuItem& item, const theme::Theme& theme) {
  const headless::menu::Presentation& p = item.presentation;
  const headless::menu::MenuItemLook& look = item.look;
  // A name of None counts as no name, the same as a missing one.
  bool named = p.color_name && *p.color_name != theme::AccentColor::None;
  const theme::PaletteScale& scale =
      theme.palette.variant_scale(p.color_name.value_or(theme::AccentColor::None), p.color_variant);
  MenuItemLayers layers;
  layers.base = headless::menu::menu_item_box(p.size, theme.spacing);
  dore::Pixels height = headless::menu::menu_item_height(p.size, theme.spacing);
  // The radius is bounded by the row's height, which is why the height is worked out first.
  layers.base.corner_radii = headless::presets::all_corners(
      headless::presets::bounded_radius(theme.resolve_length_a(look.radius).value, height));
  layers.base.refine(menu_item_style(p, item.disabled, theme));
  dore::StyleRefinement& h = layers.highlighted;
  // Soft wins over high contrast and sets no text colour, so the resting one stays. High contrast
  // applies only without a named colour: a named row with that flag still gets step 9 with the
  // contrast text.
  if (look.soft) {
    h.background = dore::Background(scale.alpha_steps.step(4));
  } else if (look.high_contrast && !named) {
    h.background = dore::Background(scale.steps.step(12));
    h.text.color = scale.steps.step(1);
  } else {
    h.background = dore::Background(scale.steps.step(9));
    h.text.color = scale.contrast;
  }
  return layers;
}

headless::menu::MenuItem render(headless::menu::MenuItem item, const theme::Theme& theme) {
  MenuItemLayers layers = menu_item_layers(item, theme);
  headless::append_step(item.refinements, std::move(layers.base));
  headless::append_step(item.focused_refinements, std::move(layers.highlighted));
  return item;
}

dore::AnyElement MenuItem::render(dore::Window&, dore::App& app) {
  // The qualifier is needed, as a plain render would find this member and not the free function.
  return dore::into_any_element(menu::render(take_record(), theme::Theme::global(app)));
}

}  // namespace brennet::menu
