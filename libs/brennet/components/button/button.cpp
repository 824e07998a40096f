/*
 * Turns a button's settings and the theme into styles: one for rest, one for keyboard focus, and
 * one each for hover, active and selected. `render` derives a look from the record, passes it to
 * the three style functions and appends the results to the record. The functions share no state;
 * each gets the look and the theme and picks its own colours. Disabled buttons are drawn in gray
 * and get no focus or state styles.
 */
#include "brennet/components/button/button.h"

#include <algorithm>
#include <vector>

#include "headless/components/presets/control_presets.h"
#include "headless/components/presets/corner_radius.h"
#include "headless/components/presets/style_values.h"

namespace brennet::button {

namespace {

using dore::BoxShadow;
using dore::Hsla;
using dore::StyleRefinement;
using Kind = ButtonVariant::Kind;
using headless::presets::inset_shadow;
using headless::presets::kTransparent;

// Holds references, not copies, so the scales must outlive it; here it stays local to each style
// function. `s` is the scale for the button's colour and variant, `g` the gray scale, `w` the
// white alpha steps.
struct Colours {
  const theme::PaletteScale& s;
  const theme::PaletteScale& g;
  const color::ScaleSteps& w;
};

Colours colours_of(const ButtonSettings& settings, const theme::Theme& theme) {
  const theme::BrennetPalette& palette = theme.palette;
  // A button without a colour passes `None`, and the palette decides which scale that means.
  return {palette.variant_scale(settings.color.value_or(theme::AccentColor::None), settings.color_variant),
          palette.gray_scale(), palette.white_alpha};
}

// The HSL filters of the state colours: each keeps hue and alpha.
Hsla contrast(Hsla c, float k) {
  // Moves lightness away from the middle for k above 1 and towards it below: 0.2 with k = 0.88
  // becomes -0.3 * 0.88 + 0.5 = 0.236. The clamp keeps large factors within 0 to 1.
  c.l = std::clamp((c.l - 0.5f) * k + 0.5f, 0.0f, 1.0f);
  return c;
}
Hsla saturate(Hsla c, float k) {
  c.s = std::clamp(c.s * k, 0.0f, 1.0f);
  return c;
}
Hsla brightness(Hsla c, float k) {
  // Works on lightness as `contrast` does, so the order of the two matters: from 0.2, contrast
  // 0.88 then brightness 1.1 gives about 0.260, the reverse about 0.254. `saturate` touches
  // another channel and can go anywhere.
  c.l = std::clamp(c.l * k, 0.0f, 1.0f);
  return c;
}

dore::UnderlineStyle text_underline() { return dore::UnderlineStyle{dore::px(1), std::nullopt, false}; }

// Sizes that depend on the button's size step; `font_index` points into the theme's font sizes.
struct Geometry {
  dore::Pixels height, padding, gap;
  std::size_t font_index;
};

Geometry geometry_of(const ButtonSettings& settings, const theme::Theme& theme) {
  // Full spacing is the default when the setting is absent.
  const auto& sp = settings.full_spacing.value_or(true) ? theme.spacing : theme.compact_spacing;
  // Sizes above 3 are drawn as 3, which `default` handles. Height takes spacing entry 3 + size, so
  // size 2 reads entry 5. The font index skips 3 for the largest size.
  switch (std::min<std::uint8_t>(settings.size, 3)) {
    case 0: return {sp[3], sp[0], sp[0], 0};
    case 1: return {sp[4], sp[1], sp[1], 1};
    case 2: return {sp[5], sp[2], sp[1], 2};
    default: return {sp[6], sp[3], sp[2], 4};
  }
}

// Sets background and inset shadows for the resting button. Fields a variant has no use for stay
// unset, so whatever the style already held there remains.
void fill_and_frame(StyleRefinement& style, const ButtonLook& look, const Colours& c) {
  const ButtonSettings& s = look.settings;
  // The disabled branch reads neither the button's own scale nor `high_contrast`, so disabled
  // buttons of one variant look alike whatever their colour.
  if (look.disabled) {
    switch (s.variant.kind) {
      case Kind::Classic:
        style.background = dore::Background(c.g.steps.step(2));
        style.box_shadow = std::vector<BoxShadow>{
            inset_shadow(0, c.g.alpha_steps.step(4), 0, 0, 1), inset_shadow(1, c.g.alpha_steps.step(3), 0, -2, 0),
            inset_shadow(2, c.w.step(9), 0, 4, -2), inset_shadow(1, c.w.step(9), 0, 2, -1)};
        break;
      case Kind::Solid:
      case Kind::Soft: style.background = dore::Background(c.g.alpha_steps.step(3)); break;
      case Kind::Surface:
        style.background = dore::Background(c.g.alpha_steps.step(2));
        style.box_shadow = std::vector<BoxShadow>{inset_shadow(0, c.g.alpha_steps.step(6), 0, 0, 1)};
        break;
      case Kind::Outline:
        style.background = dore::Background(kTransparent);
        style.box_shadow = std::vector<BoxShadow>{inset_shadow(0, c.g.alpha_steps.step(7), 0, 0, 1)};
        break;
      case Kind::Ghost: style.background = dore::Background(kTransparent); break;
      case Kind::Plain: break;
    }
    return;
  }
  // Used by Classic and Solid only. For the other variants high contrast shows in the text colour
  // alone.
  Hsla strong = s.high_contrast ? c.s.steps.step(12) : c.s.steps.step(9);
  switch (s.variant.kind) {
    case Kind::Classic:
      style.background = dore::Background(strong);
      // The same shadows as the disabled Classic, with one more in the button's own colour as the
      // third entry.
      style.box_shadow = std::vector<BoxShadow>{
          inset_shadow(0, c.g.alpha_steps.step(4), 0, 0, 1), inset_shadow(1, c.g.alpha_steps.step(3), 0, -2, 0),
          inset_shadow(0, c.s.alpha_steps.step(9), 0, 0, 1), inset_shadow(2, c.w.step(9), 0, 4, -2),
          inset_shadow(1, c.w.step(9), 0, 2, -1)};
      break;
    case Kind::Solid: style.background = dore::Background(strong); break;
    case Kind::Soft: style.background = dore::Background(c.s.alpha_steps.step(3)); break;
    case Kind::Surface:
      style.background = dore::Background(c.s.surface);
      style.box_shadow = std::vector<BoxShadow>{inset_shadow(0, c.s.alpha_steps.step(7), 0, 0, 1)};
      break;
    case Kind::Outline:
      style.box_shadow = std::vector<BoxShadow>{inset_shadow(0, c.s.alpha_steps.step(8), 0, 0, 1)};
      break;
    case Kind::Ghost:
    case Kind::Plain: break;
  }
}

void text_colour(StyleRefinement& style, const ButtonLook& look, const Colours& c) {
  const ButtonSettings& s = look.settings;
  if (look.disabled) {
    style.text.color = c.g.alpha_steps.step(8);
    style.mouse_cursor = dore::CursorStyle::OperationNotAllowed;
  } else if (s.variant.kind == Kind::Classic || s.variant.kind == Kind::Solid) {
    style.text.color = s.high_contrast ? c.s.steps.step(1) : c.s.contrast;
  } else {
    style.text.color = s.high_contrast ? c.s.steps.step(12) : c.s.alpha_steps.step(11);
  }
  // Stands outside the branches above, so a disabled Plain button keeps its permanent underline.
  // An underline already in the style keeps its other properties and only has its thickness set.
  if (s.variant.is_plain() && s.variant.underline == UnderlineMode::Always) {
    if (style.text.underline) {
      style.text.underline->thickness = dore::px(1);
    } else {
      style.text.underline = text_underline();
    }
  }
}

}  // namespace

StyleRefinement button_base_style(StyleRefinement style, const ButtonLook& look, const theme::Theme& theme) {
  const ButtonSettings& s = look.settings;
  Geometry g = geometry_of(s, theme);
  // The height goes into the radius, so the geometry has to be worked out first.
  dore::Pixels radius = headless::presets::bounded_radius(theme.resolve_length_a(s.radius).value, g.height);
  style.corner_radii = headless::presets::all_corners(radius);
  // Runs before the sizes, colours and font are set, so those win over anything it puts in the
  // same fields.
  style = headless::presets::button_base(std::move(style));
  if (look.icon) {
    // Equal minimum and maximum in both directions make an icon button a fixed square, so it needs
    // no padding or gap.
    style.min_size = {dore::Length::pixels(g.height.value), dore::Length::pixels(g.height.value)};
    style.max_size = style.min_size;
  } else {
    // Only the height is pinned; the width is left to the content and the padding.
    style.min_size.height = dore::Length::pixels(g.height.value);
    style.max_size.height = dore::Length::pixels(g.height.value);
    style.padding.left = dore::RelativeLength::pixels(g.padding.value);
    style.padding.right = dore::RelativeLength::pixels(g.padding.value);
    style.gap = {dore::RelativeLength::pixels(g.gap.value), dore::RelativeLength::pixels(g.gap.value)};
  }
  Colours c = colours_of(s, theme);
  fill_and_frame(style, look, c);
  text_colour(style, look, c);
  style.text.font_size = dore::FixedLength::pixels(theme.font_sizes[g.font_index].value);
  style.text.white_space = dore::WhiteSpace::Nowrap;
  return style;
}

StyleRefinement button_focus_style(StyleRefinement style, const ButtonLook& look, const theme::Theme& theme) {
  if (look.disabled) return style;
  Colours c = colours_of(look.settings, theme);
  style.outline_width = dore::FixedLength::pixels(2);
  style.outline_color = c.s.alpha_steps.step(8);
  style.border_widths = headless::presets::all_edges(dore::FixedLength::pixels(0));
  // Set to an empty list and not left alone, because the base style gives Classic, Surface and
  // Outline shadows of their own.
  style.box_shadow = std::vector<BoxShadow>{};
  switch (look.settings.variant.kind) {
    case Kind::Classic:
    case Kind::Solid: style.outline_offset = dore::FixedLength::pixels(2); break;
    case Kind::Plain: break;
    // Soft, Surface, Outline and Ghost. Plain sets no offset at all.
    default: style.outline_offset = dore::FixedLength::pixels(-1); break;
  }
  return style;
}

StateStyles button_state_styles(const ButtonLook& look, const theme::Theme& theme) {
  StateStyles out;
  // Empty styles, so a disabled button does not react to hover, press or selection.
  if (look.disabled) return out;
  const ButtonSettings& s = look.settings;
  Colours c = colours_of(s, theme);
  const color::ScaleSteps& a = c.s.alpha_steps;
  auto fill = [](StyleRefinement& r, Hsla colour) { r.background = dore::Background(colour); };
  auto ring = [&](StyleRefinement& r) { r.box_shadow = std::vector<BoxShadow>{inset_shadow(0, a.step(8), 0, 0, 1)}; };
  Hsla s10 = c.s.steps.step(10);
  Hsla s12 = c.s.steps.step(12);
  switch (s.variant.kind) {
    case Kind::Classic:
    case Kind::Solid:
      // In high contrast the resting fill is step 12, and the factors grow from hover through
      // active to selected. A step 12 lightness of 0.2 becomes about 0.26, 0.29 and 0.32.
      // Otherwise hover is plain step 10, and active and selected darken it to 92% and 88% while
      // raising its saturation.
      fill(out.hover, s.high_contrast ? brightness(saturate(contrast(s12, 0.88f), 1.1f), 1.1f) : s10);
      fill(out.selected, s.high_contrast ? brightness(saturate(contrast(s12, 0.78f), 1.25f), 1.2f)
                                         : saturate(brightness(s10, 0.88f), 1.15f));
      if (s.variant.kind == Kind::Solid) {
        fill(out.active, s.high_contrast ? brightness(saturate(contrast(s12, 0.82f), 1.2f), 1.16f)
                                         : saturate(brightness(s10, 0.92f), 1.1f));
      } else {
        // A pressed Classic button ignores `high_contrast`: it fades between step 9 with its alpha
        // adjusted by 0.3 and step 9 itself, and brings its own list of shadows. Hover and
        // selected set no shadows.
        Hsla s9 = c.s.steps.step(9);
        dore::LinearGradient gradient;
        gradient.angle = 0;
        gradient.color_stops.push({0, s9.adjust_alpha(0.3f)});
        gradient.color_stops.push({1, s9});
        out.active.background = dore::Background(gradient);
        out.active.box_shadow = std::vector<BoxShadow>{inset_shadow(2, c.g.alpha_steps.step(4), 0, 4, -2),
                                                       inset_shadow(1, c.g.alpha_steps.step(7), 0, 1, 0),
                                                       inset_shadow(0, c.g.alpha_steps.step(5), 0, 0, 1),
                                                       inset_shadow(0, a.step(9), 0, 0, 1),
                                                       inset_shadow(2, c.g.alpha_steps.step(3), 0, 3, 0),
                                                       inset_shadow(0, c.w.step(7), 0, 0, 1),
                                                       inset_shadow(1, c.w.step(5), 0, -2, 0)};
      }
      break;
    case Kind::Soft:
      // One step further for each state, starting from step 3 at rest.
      fill(out.hover, a.step(4));
      fill(out.active, a.step(5));
      fill(out.selected, a.step(6));
      break;
    case Kind::Surface:
      // Hover changes only the ring, from alpha step 7 at rest to 8; the fill is left as it is.
      ring(out.hover);
      fill(out.active, a.step(3));
      ring(out.active);
      fill(out.selected, a.step(4));
      ring(out.selected);
      break;
    case Kind::Outline:
      fill(out.hover, a.step(2));
      fill(out.active, a.step(3));
      fill(out.selected, a.step(4));
      break;
    case Kind::Ghost:
      fill(out.hover, a.step(3));
      fill(out.active, a.step(4));
      fill(out.selected, a.step(5));
      break;
    case Kind::Plain:
      out.hover.text.color = a.step(12);
      // `Always` is included, so the underline stays on hover, but only `Hover` mode also changes
      // the cursor.
      if (s.variant.underline != UnderlineMode::Never) out.hover.text.underline = text_underline();
      if (s.variant.underline == UnderlineMode::Hover) out.hover.mouse_cursor = dore::CursorStyle::PointingHand;
      break;
  }
  return out;
}

headless::button::Button render(headless::button::Button record, const theme::Theme& theme) {
  // The look is read from the record before any style is appended to it. Base and focus both start
  // from an empty refinement, so they hold only what is set here.
  ButtonLook look = look_of(record);
  StyleRefinement base = button_base_style({}, look, theme);
  StyleRefinement focus = button_focus_style({}, look, theme);
  StateStyles states = button_state_styles(look, theme);
  headless::button::append_styles(record, std::move(base), std::move(focus), std::move(states));
  return record;
}

dore::AnyElement Button::render(dore::Window&, dore::App& app) {
  // The qualified name is needed: inside the member function, plain `render` would find the member
  // and hide the free function.
  return dore::into_any_element(button::render(take_record(), theme::Theme::global(app)));
}

}  // namespace brennet::button
