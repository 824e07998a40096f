/*
 * Turns checkbox settings and the theme into three things: the style of the box, the style laid
 * over it when checked, and the check mark. `render` appends the two styles to the record's lists
 * and stores a function that builds the mark. Size, colour scale and disabled look come from
 * shared helpers, so box, indicator and mark agree with each other. Nothing is kept between
 * frames: the theme is read again at each render.
 */
#include "brennet/components/checkbox/checkbox.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "headless/components/presets/style_values.h"

namespace brennet::checkbox {

namespace {

using dore::Background;
using dore::BoxShadow;
using dore::Hsla;
using dore::StyleRefinement;
using headless::presets::ring;

constexpr std::string_view kCheckIcon = "radix-icons/check.svg";

// 0.875 for size 0, 1 for size 1, 1.25 above.
float size_factor(std::uint8_t size) { return size == 0 ? 0.875f : size == 1 ? 1.0f : 1.25f; }

// Without a named colour `None` is passed on, and the role in `color_variant` picks the scale.
const theme::PaletteScale& scale_of(const CheckboxSettings& s, const theme::Theme& theme) {
  return theme.palette.variant_scale(s.color.value_or(theme::AccentColor::None), s.color_variant);
}

// The shadow list the Brennet surfaces of the mode take.
std::vector<BoxShadow> surface_shadows(const theme::Theme& theme) { return theme.palette.shadows()[0]; }

// Used for both the box and the checked indicator, so a disabled checkbox has the same fill in
// either state and only the mark tells them apart. Soft leaves the shadows unset.
void disabled_fill(StyleRefinement& style, CheckboxVariant variant, const theme::Theme& theme) {
  const theme::PaletteScale& gray = theme.palette.gray_scale();
  style.background = Background(gray.alpha_steps.step(3));
  switch (variant) {
    case CheckboxVariant::Classic: style.box_shadow = surface_shadows(theme); break;
    case CheckboxVariant::Surface: style.box_shadow = std::vector<BoxShadow>{ring(gray.alpha_steps.step(6), true)}; break;
    case CheckboxVariant::Soft: break;
  }
}

dore::Svg check_mark(Hsla colour, dore::Pixels edge) {
  dore::Svg mark = dore::svg().path(dore::SharedString::from_static(kCheckIcon));
  mark.style().text.color = colour;
  mark.style().size = {dore::Length::pixels(edge.value), dore::Length::pixels(edge.value)};
  return mark;
}

}  // namespace

// One factor scales edge and corner together, which keeps the shape: with a spacing of 16 and a
// radius of 3, size 0 gives 14 and 2.625. Both are set before the disabled branch returns, so
// disabling never changes the size.
StyleRefinement checkbox_box_style(const CheckboxSettings& s, bool disabled, const theme::Theme& theme) {
  float f = size_factor(s.size);
  dore::Pixels edge = theme.spacing[3] * f;
  StyleRefinement style;
  style.size = {dore::Length::pixels(edge.value), dore::Length::pixels(edge.value)};
  style.corner_radii = headless::presets::all_corners(theme.radii[0] * f);
  if (disabled) {
    disabled_fill(style, s.variant, theme);
    return style;
  }
  const theme::PaletteScale& gray = theme.palette.gray_scale();
  switch (s.variant) {
    case CheckboxVariant::Classic: {
      style.background = Background(theme::Theme::surface_color(theme.dark));
      // The ring goes in front of the theme's surface shadows, and the list's order is part of the
      // look.
      std::vector<BoxShadow> shadows{ring(gray.alpha_steps.step(3), true)};
      std::vector<BoxShadow> level = surface_shadows(theme);
      shadows.insert(shadows.end(), level.begin(), level.end());
      style.box_shadow = std::move(shadows);
      break;
    }
    case CheckboxVariant::Surface:
      style.background = Background(theme::Theme::surface_color(theme.dark));
      style.box_shadow = std::vector<BoxShadow>{ring(gray.alpha_steps.step(7), true)};
      break;
    case CheckboxVariant::Soft: style.background = Background(scale_of(s, theme).alpha_steps.step(5)); break;
  }
  return style;
}

// Holds only what being checked changes. Size and corners are left to the box style.
StyleRefinement checkbox_indicator_style(const CheckboxSettings& s, bool disabled, const theme::Theme& theme) {
  StyleRefinement style;
  if (disabled) {
    disabled_fill(style, s.variant, theme);
    return style;
  }
  const theme::PaletteScale& scale = scale_of(s, theme);
  Hsla strong = s.high_contrast ? scale.steps.step(12) : scale.steps.step(9);
  switch (s.variant) {
    case CheckboxVariant::Classic:
      style.background = Background(strong);
      style.box_shadow = std::vector<BoxShadow>{
          headless::presets::inset_shadow(0.5f, theme.palette.white_alpha.step(4), 0, 0.5f, 0),
          headless::presets::inset_shadow(0.5f, theme.palette.black_alpha.step(4), 0, -0.5f, 0)};
      break;
    case CheckboxVariant::Surface:
      style.background = Background(strong);
      // Set to an empty list on purpose: this replaces the box's a7 ring, which an unset field
      // would leave visible around the fill.
      style.box_shadow = std::vector<BoxShadow>{};
      break;
    // Soft changes nothing when checked: the tint of the box stays and the mark alone shows the
    // state.
    case CheckboxVariant::Soft: break;
  }
  return style;
}

Hsla checkbox_mark_colour(const CheckboxSettings& s, bool disabled, const theme::Theme& theme) {
  const theme::PaletteScale& scale = scale_of(s, theme);
  if (disabled) return theme.palette.gray_scale().alpha_steps.step(8);
  // Soft has no solid fill behind the mark, so the mark takes a text step of the scale. The other
  // variants need a colour that reads on the fill: step 1 on step 12, otherwise the scale's
  // contrast colour on step 9.
  if (s.variant == CheckboxVariant::Soft) return s.high_contrast ? scale.steps.step(12) : scale.alpha_steps.step(11);
  return s.high_contrast ? scale.steps.step(1) : scale.contrast;
}

dore::Svg checkbox_check_mark(const CheckboxSettings& s, bool disabled, const theme::Theme& theme) {
  return check_mark(checkbox_mark_colour(s, disabled, theme), theme.spacing[3] * size_factor(s.size));
}

headless::checkbox::Checkbox render(headless::checkbox::Checkbox record, const theme::Theme& theme) {
  // A reference into the record, which is valid because the steps below change the style lists and
  // not the settings.
  const CheckboxSettings& s = record.settings;
  headless::append_step(record.style, checkbox_box_style(s, record.disabled, theme));
  headless::append_step(record.checked_style, checkbox_indicator_style(s, record.disabled, theme));
  record.checked_indicator = std::make_shared<const headless::checkbox::Checkbox::Indicator>(
      [colour = checkbox_mark_colour(s, record.disabled, theme), edge = theme.spacing[3] * size_factor(s.size)]() {
        return dore::into_any_element(check_mark(colour, edge));
      });
  return record;
}

dore::AnyElement Checkbox::render(dore::Window&, dore::App& app) {
  return dore::into_any_element(checkbox::render(take_record(), theme::Theme::global(app)));
}

}  // namespace brennet::checkbox
