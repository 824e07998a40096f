/*
 * Turns a button's look settings and the theme into style refinements for the base, focus, hover,
 * active and selected styles. The render function reads the look from the record once, hands it to
 * three style builders and appends their results to the record's lists. The builders draw on two
 * lookups: one resolves a colour variant into concrete colours, the other a size into pixel
 * measures. Both are computed afresh on each call.
 */
#include "velmor-ui/components/button/button.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "headless/components/presets/control_presets.h"
#include "headless/components/presets/corner_radius.h"
#include "headless/components/presets/style_values.h"

namespace velmor_ui::button {

namespace {

using dore::BoxShadow;
using dore::Hsla;
using dore::StyleRefinement;
using headless::presets::kTransparent;
using headless::presets::ring;
using theme::ColorVariant;
using Kind = ButtonVariant::Kind;

// The colours of one colour variant in the active colour theme.
struct Colours {
  // colours_of fills this struct by position, so a field added or moved here must be added or
  // moved there too.
  Hsla solid, on_solid, text, border, hover, active, soft;
  // The two scales are references into the colour theme, so a Colours must not outlive the theme
  // it was built from.
  const color::ScalePair& scales;
  const color::ScalePair& gray;
  // Multiplying a lightness move by m flips its direction with the mode: -0.1f * m darkens in a
  // dark theme and lightens in a light one.
  float m;  // +1 in a dark colour theme, -1 in a light one

  Hsla shift(const Hsla& c, float x) const { return c.adjust_lightness(x); }
};

// The variant names do not line up with the theme's names: Secondary takes the accent foreground
// and Muted takes the secondary one. The return after the switch catches a value that matches no
// enumerator.
Hsla text_on_solid(const theme::VelmorUIPolychromy& p, ColorVariant v) {
  switch (v) {
    case ColorVariant::Primary:
    case ColorVariant::Link: return p.primary_foreground;
    case ColorVariant::Secondary: return p.accent_foreground;
    case ColorVariant::Muted: return p.secondary_foreground;
    case ColorVariant::Success: return p.success_foreground;
    case ColorVariant::Warning: return p.warning_foreground;
    case ColorVariant::Danger: return p.danger_foreground;
  }
  return p.secondary_foreground;
}

Colours colours_of(ColorVariant v, const theme::Theme& theme) {
  const theme::VelmorUIPolychromy& p = theme.color_theme();
  return {p.variant_color(v), text_on_solid(p, v),       p.variant_text_color(v), p.variant_border_color(v),
          p.hover_color(v),   p.active_color(v),         p.soft_color(v),         p.variant_scale(v),
          p.gray_scale,       p.is_dark() ? 1.0f : -1.0f};
}

struct Geometry {
  dore::Pixels height, padding, gap, font, radius_step;
};

// Sizes above 3 are clamped, so 7 gives the same measures as 3. The indices count from zero, so
// font_sizes[4] is step 5. With a spacing of 16 at sp[3], size 0 is 16 * 1.25 = 20 high.
Geometry geometry_of(std::uint8_t size, const theme::Theme& theme) {
  const auto& sp = theme.spacing;
  switch (std::min<std::uint8_t>(size, 3)) {
    case 0: return {sp[3] * 1.25f, sp[0], sp[0], theme.font_sizes[0], theme.radii[2]};
    case 1: return {sp[4], sp[2], sp[0], theme.font_sizes[1], theme.radii[2]};
    case 2: return {sp[5], sp[3], sp[1], theme.font_sizes[2], theme.radii[3]};
    default: return {sp[6], sp[3], sp[1], theme.font_sizes[4], theme.radii[4]};
  }
}

// One pixel, in the text colour in force.
dore::UnderlineStyle text_underline() { return dore::UnderlineStyle{dore::px(1), std::nullopt, false}; }

// The disabled look is settled first and returns early, so it never reaches the underline at the
// end. Kinds without a ring or shadow leave box_shadow unset instead of setting an empty list.
void fill_ring_text(StyleRefinement& style, const ButtonLook& look, const Colours& c) {
  Kind kind = look.settings.variant.kind;
  if (look.disabled) {
    switch (kind) {
      case Kind::Classic:
      case Kind::Solid:
      case Kind::Soft: style.background = dore::Background(c.gray.alpha.step(3)); break;
      case Kind::Surface:
        style.background = dore::Background(c.gray.alpha.step(2));
        style.box_shadow = std::vector<BoxShadow>{ring(c.gray.alpha.step(6), true)};
        break;
      case Kind::Outline:
        style.background = dore::Background(kTransparent);
        style.box_shadow = std::vector<BoxShadow>{ring(c.gray.alpha.step(7), true)};
        break;
      case Kind::Ghost:
      case Kind::Plain: style.background = dore::Background(kTransparent); break;
    }
    // The text is the one place where a disabled button still shows its colour variant, blended
    // half-way with gray.
    style.text.color = midpoint(c.solid, c.gray.alpha.step(8));
    style.mouse_cursor = dore::CursorStyle::OperationNotAllowed;
    return;
  }
  switch (kind) {
    case Kind::Classic: {
      Hsla shade = c.solid;
      // The shadow scales the solid colour's own alpha: 1 becomes 0.3, and 0.5 becomes 0.15.
      shade.a *= 0.3f;
      style.background = dore::Background(c.solid);
      style.box_shadow = std::vector<BoxShadow>{headless::presets::outer_shadow(0, shade, 0, 2, 0)};
      style.text.color = c.on_solid;
      break;
    }
    case Kind::Solid:
      style.background = dore::Background(c.solid);
      style.text.color = c.on_solid;
      break;
    case Kind::Soft:
      style.background = dore::Background(c.soft);
      style.text.color = c.text;
      break;
    case Kind::Surface:
      // These moves are not multiplied by m, so fill and ring get lighter in both modes.
      style.background = dore::Background(c.shift(c.soft, 0.1f));
      style.box_shadow = std::vector<BoxShadow>{ring(c.shift(c.border, 0.1f), true)};
      style.text.color = c.text;
      break;
    case Kind::Outline:
      style.background = dore::Background(kTransparent);
      style.box_shadow = std::vector<BoxShadow>{ring(c.border, true)};
      style.text.color = c.text;
      break;
    case Kind::Ghost:
    case Kind::Plain:
      style.background = dore::Background(kTransparent);
      style.text.color = c.text;
      break;
  }
  // UnderlineMode::Hover is handled in button_state_styles, since the base style must stay without
  // a line.
  if (look.settings.variant.is_plain() && look.settings.variant.underline == UnderlineMode::Always) {
    style.text.underline = text_underline();
  }
}

// Degrees made non-negative modulo 360.
float wrap_degrees(float degrees) {
  // fmod keeps the sign of its first argument: -20 stays -20 and needs the added 360 to become
  // 340.
  float r = std::fmod(degrees, 360.0f);
  return r < 0 ? r + 360.0f : r;
}

}  // namespace

Hsla midpoint(const Hsla& a, const Hsla& b) {
  float h1 = a.h * 360.0f;
  float h2 = b.h * 360.0f;
  // Adding 180 before the wrap and taking it off afterwards brings the difference between -180 and
  // 180, the shorter way round. Hues 350 and 10 give -340, then 200 after the wrap, then 20, so
  // the middle is 360, wrapped to 0. Hues 0 and 180 give -180, so the middle is -90, wrapped to
  // 270.
  float d = wrap_degrees(h2 - h1 + 180.0f) - 180.0f;
  float hue = wrap_degrees(h1 + d / 2.0f) / 360.0f;
  return {hue, (a.s + b.s) / 2, (a.l + b.l) / 2, (a.a + b.a) / 2};
}

dore::Pixels text_size(std::uint8_t size, const theme::Theme& theme) { return geometry_of(size, theme).font; }

StyleRefinement button_base_style(StyleRefinement style, const ButtonLook& look, const theme::Theme& theme) {
  const ButtonSettings& s = look.settings;
  Geometry g = geometry_of(s.size, theme);
  // The shared preset goes first so that the assignments below have the last word on the fields
  // they set.
  style = headless::presets::button_base(std::move(style));
  style.corner_superellipse = 0.5f;
  // Only the kind of either radius is passed on, so the pixel value of a custom radius has no
  // effect here. The height is needed to bound the result: a full radius on a 32 pixel button ends
  // at 16.
  float factor = theme::Theme::radius_factor(theme.radius.kind, theme::ThemeVariant::VelmorUI, s.radius.kind);
  style.corner_radii =
      headless::presets::all_corners(headless::presets::bounded_radius(factor, g.radius_step, g.height));
  if (look.icon) {
    // Equal minimum and maximum in both directions pin the button to a square, which needs no
    // padding or gap.
    style.min_size = {dore::Length::pixels(g.height.value), dore::Length::pixels(g.height.value)};
    style.max_size = style.min_size;
  } else {
    // Only the height is pinned; the width follows the content and the horizontal padding.
    style.min_size.height = dore::Length::pixels(g.height.value);
    style.max_size.height = dore::Length::pixels(g.height.value);
    style.padding.left = dore::RelativeLength::pixels(g.padding.value);
    style.padding.right = dore::RelativeLength::pixels(g.padding.value);
    style.gap = {dore::RelativeLength::pixels(g.gap.value), dore::RelativeLength::pixels(g.gap.value)};
  }
  style.text.font_size = dore::FixedLength::pixels(g.font.value);
  style.text.white_space = dore::WhiteSpace::Nowrap;
  fill_ring_text(style, look, colours_of(s.color_variant, theme));
  return style;
}

StyleRefinement button_focus_style(StyleRefinement style, const ButtonLook& look, const theme::Theme& theme) {
  Colours c = colours_of(look.settings.color_variant, theme);
  Kind kind = look.settings.variant.kind;
  style.outline_width = dore::FixedLength::pixels(2);
  style.outline_color = look.disabled ? c.gray.alpha.step(8) : c.scales.alpha.step(8);
  // The two solidly filled kinds get the outline 2 pixels outside the edge, the others 1 pixel
  // inside it.
  style.outline_offset = dore::FixedLength::pixels(kind == Kind::Classic || kind == Kind::Solid ? 2 : -1);
  style.border_widths = headless::presets::all_edges(dore::FixedLength::pixels(0));
  // An empty list is a set value, unlike an absent one, so it can replace the ring or shadow of
  // the base style.
  style.box_shadow = std::vector<BoxShadow>{};
  return style;
}

StateStyles button_state_styles(const ButtonLook& look, const theme::Theme& theme) {
  const ButtonSettings& s = look.settings;
  Colours c = colours_of(s.color_variant, theme);
  StateStyles out;
  auto fill = [](StyleRefinement& r, Hsla colour) { r.background = dore::Background(colour); };
  switch (s.variant.kind) {
    case Kind::Classic:
    case Kind::Solid:
      fill(out.hover, c.hover);
      fill(out.active, c.active);
      // The selected colour starts from the active colour, not from the resting fill, so changing
      // the active shade moves it too.
      fill(out.selected, c.shift(c.active, 0.2f * c.m));
      break;
    case Kind::Soft:
    case Kind::Surface:
    case Kind::Outline:
    case Kind::Ghost: {
      Hsla hovered = c.shift(c.soft, -0.1f * c.m);
      // For kinds other than Soft, the second move is the same in both modes and does not cancel
      // the first: in a dark theme a lightness of 0.5 goes to 0.45 and then to 0.505.
      fill(out.hover, s.variant.kind == Kind::Soft ? hovered : c.shift(hovered, 0.1f));
      Hsla pressed = c.shift(c.soft, 0.05f * c.m);
      fill(out.active, pressed);
      fill(out.selected, c.shift(pressed, 0.2f * c.m));
      break;
    }
    case Kind::Plain:
      out.hover.text.color = c.shift(c.text, -0.1f * c.m);
      if (s.variant.underline == UnderlineMode::Hover) out.hover.text.underline = text_underline();
      out.active.text.color = c.shift(c.text, 0.05f * c.m);
      out.selected.text.color = c.shift(c.text, 0.2f * c.m);
      break;
  }
  return out;
}

headless::button::Button render(headless::button::Button record, const theme::Theme& theme) {
  ButtonLook look = look_of(record);
  StyleRefinement base = button_base_style({}, look, theme);
  StyleRefinement focus = button_focus_style({}, look, theme);
  StateStyles states = button_state_styles(look, theme);
  // An earlier step of a list wins, so styles already in the record override the ones appended
  // here.
  headless::button::append_styles(record, std::move(base), std::move(focus), std::move(states));
  return record;
}

dore::AnyElement Button::render(dore::Window&, dore::App& app) {
  // The qualifier is needed because the member function render hides the free one inside the
  // class.
  return dore::into_any_element(button::render(take_record(), theme::Theme::global(app)));
}

}  // namespace velmor_ui::button
