/*
 * Turns checkbox settings and a theme into styles for the box, its checked state and its mark. The
 * settings are first reduced to a Shape, which both the box and the mark are built from, so the
 * two cannot drift apart in size or corner. The free render function appends the styles to the
 * record and stores a callable that builds the mark; the element's own render passes it the record
 * and the global theme.
 */
#include "velmor-ui/components/checkbox/checkbox.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "headless/components/presets/corner_radius.h"
#include "headless/components/presets/style_values.h"

namespace velmor_ui::checkbox {

namespace {

using dore::Background;
using dore::BoxShadow;
using dore::Hsla;
using dore::StyleRefinement;
using headless::presets::ring;

constexpr std::string_view kCheckIcon = "lucide-icons/check.svg";

// The edge and corner radius of the box, shared by the check mark.
struct Shape {
  dore::Pixels edge;
  dore::Pixels radius;
};

// With a spacing step of 16, sizes 0, 1 and 2 give edges of 14, 16 and 20. The clamp to 2 keeps
// the index inside the three factors, so a size of 9 is drawn as 2, and it bounds the radius index
// to 2 through 4.
Shape shape_of(const CheckboxSettings& s, const theme::Theme& theme) {
  std::uint8_t size = std::min<std::uint8_t>(s.size, 2);
  constexpr float kEdgeFactor[] = {0.875f, 1.0f, 1.25f};
  dore::Pixels edge = theme.spacing[3] * kEdgeFactor[size];
  dore::Pixels step = theme.radii[2 + size];
  // Only the kind of the radius setting is passed on, so the pixel amount of a custom radius plays
  // no part here.
  float factor = theme::Theme::radius_factor(theme.radius.kind, theme::ThemeVariant::VelmorUI, s.radius.kind);
  // The edge is passed as the bound for very round kinds: Full on an edge of 20 comes out as 10.
  return {edge, headless::presets::bounded_radius(factor, step, edge)};
}

StyleRefinement shaped(const Shape& shape) {
  StyleRefinement style;
  style.corner_superellipse = 0.5f;
  style.size = {dore::Length::pixels(shape.edge.value), dore::Length::pixels(shape.edge.value)};
  style.corner_radii = headless::presets::all_corners(shape.radius);
  return style;
}

dore::Svg check_mark(Hsla colour, const Shape& shape) {
  dore::Svg mark = dore::svg().path(dore::SharedString::from_static(kCheckIcon));
  // Refines the icon's existing style with the box's size and corners, so the mark covers the
  // whole box.
  mark.style().refine(shaped(shape));
  mark.style().text.color = colour;
  return mark;
}

}  // namespace

StyleRefinement checkbox_box_style(const CheckboxSettings& s, bool disabled, const theme::Theme& theme) {
  const theme::VelmorUIPolychromy& p = theme.color_theme();
  StyleRefinement style = shaped(shape_of(s, theme));
  bool ringed = s.variant != CheckboxVariant::Soft;
  // Disabled wins over the colour variant: fill and ring come from the gray scale, and the early
  // return skips the coloured branch. Soft still gets no ring.
  if (disabled) {
    style.background = Background(p.gray_scale.alpha.step(3));
    if (ringed) style.box_shadow = std::vector<BoxShadow>{ring(p.gray_scale.alpha.step(6), true)};
    return style;
  }
  Hsla soft = p.soft_color(s.color_variant);
  if (ringed) {
    // Moves the lightness a tenth of the way to white, so 0.5 becomes 0.55; the ring's colour is
    // treated the same way.
    style.background = Background(soft.adjust_lightness(0.1f));
    style.box_shadow =
        std::vector<BoxShadow>{ring(p.variant_border_color(s.color_variant).adjust_lightness(0.1f), true)};
  } else {
    style.background = Background(soft);
  }
  return style;
}

StyleRefinement checkbox_indicator_style(const CheckboxSettings& s, const theme::Theme& theme) {
  const color::ScalePair& scale = theme.color_theme().variant_scale(s.color_variant);
  StyleRefinement style;
  style.corner_superellipse = 0.5f;
  // An empty list is a set value, unlike an unset field, so it removes the box style's ring when
  // this style is laid over it.
  style.box_shadow = std::vector<BoxShadow>{};
  if (s.variant == CheckboxVariant::Soft) {
    style.background = Background(scale.alpha.step(s.high_contrast ? 6 : 5));
  } else {
    style.background = Background(scale.solid.step(s.high_contrast ? 12 : 9));
  }
  return style;
}

Hsla checkbox_mark_colour(const CheckboxSettings& s, const theme::Theme& theme) {
  const color::ScalePair& scale = theme.color_theme().variant_scale(s.color_variant);
  return s.variant == CheckboxVariant::Soft ? scale.alpha.step(11) : scale.solid.step(2);
}

dore::Svg checkbox_check_mark(const CheckboxSettings& s, const theme::Theme& theme) {
  return check_mark(checkbox_mark_colour(s, theme), shape_of(s, theme));
}

headless::checkbox::Checkbox render(headless::checkbox::Checkbox record, const theme::Theme& theme) {
  const CheckboxSettings& s = record.settings;
  headless::append_step(record.style, checkbox_box_style(s, record.disabled, theme));
  headless::append_step(record.checked_style, checkbox_indicator_style(s, theme));
  // The callable captures the colour and shape by value, because the record is about to be
  // returned and the theme is only borrowed. Each call builds a new mark.
  record.checked_indicator = std::make_shared<const headless::checkbox::Checkbox::Indicator>(
      [colour = checkbox_mark_colour(s, theme), shape = shape_of(s, theme)]() {
        return dore::into_any_element(check_mark(colour, shape));
      });
  return record;
}

dore::AnyElement Checkbox::render(dore::Window&, dore::App& app) {
  // The namespace qualifier is needed: a plain render would find this member function and not the
  // free one.
  return dore::into_any_element(checkbox::render(take_record(), theme::Theme::global(app)));
}

}  // namespace velmor_ui::checkbox
