/*
 * Styles a menu row in two layers, base and highlighted, computed from the item and the theme and
 * then appended to the item's own refinement lists. The element's render takes its record, looks
 * up the global theme and passes both to the free function, which does the rest.
 */
#include "velmor-ui/components/menu/menu_item.h"

#include <algorithm>

#include "headless/components/menu/menu_presets.h"
#include "headless/components/presets/corner_radius.h"
#include "headless/components/presets/style_values.h"
#include "theme/theme/theme_enums.h"
#include "xlog/log/log.h"

namespace velmor_ui::menu {

namespace {

constexpr std::string_view kStyleTarget = "velmor_ui::components::menu::menu_item::xrefine::menu_item_style";

}  // namespace

dore::StyleRefinement menu_item_style(const headless::menu::Presentation& p, const theme::Theme& theme) {
  const color::ScalePair& scale = theme.color_theme().variant_scale(p.color_variant);
  XLOG_DEBUG(kStyleTarget, "color_name={}", p.color_name ? static_cast<int>(*p.color_name) : 26);
  XLOG_DEBUG(kStyleTarget, "color_variant={}", static_cast<int>(p.color_variant));
  XLOG_DEBUG(kStyleTarget, "color={}", scale.alpha.step(3));
  dore::StyleRefinement style;
  style.text.color = scale.alpha.step(12);
  return style;
}

MenuItemLayers menu_item_layers(const headless::menu::MenuItem& item, const theme::Theme& theme) {
  const headless::menu::Presentation& p = item.presentation;
  const theme::VelmorUIPolychromy& poly = theme.color_theme();
  const color::ScalePair& scale = poly.variant_scale(p.color_variant);
  // Capped once here because it indexes three theme arrays below: a size of 5 becomes 2 and reads
  // radii entry 4 and entry 2 of the font sizes and line heights.
  std::uint8_t size = std::min<std::uint8_t>(p.size, 2);
  MenuItemLayers layers;
  dore::StyleRefinement& base = layers.base;
  // The box preset replaces the whole base, so it has to come before the fields set below.
  base = headless::menu::menu_item_box(size, theme.spacing);
  float factor = theme::Theme::radius_factor(theme.radius.kind, theme::ThemeVariant::VelmorUI, item.look.radius.kind);
  dore::Pixels height = headless::menu::menu_item_height(size, theme.spacing);
  // The row height is passed as the bound, so a full radius still ends at a finite corner.
  base.corner_radii =
      headless::presets::all_corners(headless::presets::bounded_radius(factor, theme.radii[2 + size], height));
  base.corner_superellipse = 0.5f;
  base.text.font_size = dore::FixedLength::pixels(theme.font_sizes[size].value);
  base.text.line_height = dore::RelativeLength::pixels(theme.line_heights[size].value);
  // Disabling a row changes its base text colour alone; the highlighted layer is filled in either
  // way.
  if (item.disabled) {
    base.text.color = poly.gray_scale.alpha.step(8);
  } else {
    // Merged rather than assigned, so the box, corners and text size set above stay.
    base.refine(menu_item_style(p, theme));
  }
  dore::StyleRefinement& h = layers.highlighted;
  if (item.look.soft) {
    h.background = dore::Background(scale.alpha.step(4));
    h.text.color = scale.alpha.step(11);
  } else {
    h.background = dore::Background(scale.solid.step(9));
    h.text.color = scale.solid.step(2);
  }
  return layers;
}

headless::menu::MenuItem render(headless::menu::MenuItem item, const theme::Theme& theme) {
  // Computed while the item is intact; the layers are then moved into its lists.
  MenuItemLayers layers = menu_item_layers(item, theme);
  headless::append_step(item.refinements, std::move(layers.base));
  headless::append_step(item.focused_refinements, std::move(layers.highlighted));
  return item;
}

dore::AnyElement MenuItem::render(dore::Window&, dore::App& app) {
  return dore::into_any_element(menu::render(take_record(), theme::Theme::global(app)));
}

}  // namespace velmor_ui::menu
