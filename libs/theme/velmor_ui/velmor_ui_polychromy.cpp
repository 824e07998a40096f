/*
 * Builds a colour theme in memory from a pack's plain colours and answers which colour or scale a
 * component draws with. from_base computes the scales once and stores them beside the colours. The
 * accessors then pick a stored value or adjust one by the theme's mode. Since the scales are not
 * recomputed, changing a colour or theme_mode on a built theme leaves them as they were.
 */
#include "theme/velmor_ui/velmor_ui_polychromy.h"

#include "theme/compute_color_scale/compute_color_scale.h"

namespace theme::velmor_ui {

namespace {

// The alpha steps come from the same solid steps, computed once.
color::ScalePair computed_scale(const dore::Hsla& seed, ThemeMode mode) {
  color::ScaleSteps solid = compute_color_scale_from_leonardo(seed, mode);
  // Both halves are made for the same mode, so the alpha steps belong to the solid steps stored
  // beside them.
  return {solid, alpha_scale_over_background(solid, mode)};
}

}  // namespace

const color::ScalePair& polychromy_gray_scale(ThemeMode mode) {
  // The fixed grays are the default table's Gray scale, whatever the theme's colours.
  auto of_mode = [](bool dark) {
    // The lookup is dereferenced unchecked, so the default table must hold a scale under exactly
    // this name.
    const color::ColorScale& gray = *color::default_color_scale_table().scale("Gray");
    return dark ? color::ScalePair{gray.dark, gray.dark_alpha} : color::ScalePair{gray.light, gray.light_alpha};
  };
  // Both pairs are built on the first call, whichever mode it asks for, and live until the program
  // ends, so the returned reference stays valid.
  static const color::ScalePair light = of_mode(false);
  static const color::ScalePair dark = of_mode(true);
  return mode == ThemeMode::Dark ? dark : light;
}

VelmorUIPolychromy VelmorUIPolychromy::from_base(VelmorUIPolychromyBase base) {
  VelmorUIPolychromy theme;
  // Fills the inherited part first, because the lines below read their seed colours from `theme`.
  // `base` has been moved from after this, which is why the mode is taken from `theme` too.
  static_cast<VelmorUIPolychromyBase&>(theme) = std::move(base);
  ThemeMode mode = theme.theme_mode;
  theme.primary_scale = computed_scale(theme.primary, mode);
  // Seeded by `secondary`, although variant_color answers `accent` for the Secondary variant.
  theme.secondary_scale = computed_scale(theme.secondary, mode);
  theme.danger_scale = computed_scale(theme.danger, mode);
  theme.warning_scale = computed_scale(theme.warning, mode);
  theme.success_scale = computed_scale(theme.success, mode);
  theme.muted_scale = computed_scale(theme.muted, mode);
  theme.link_scale = computed_scale(theme.link, mode);
  theme.gray_scale = polychromy_gray_scale(mode);
  return theme;
}

// The reference points into this theme and must not outlive it.
const color::ScalePair& VelmorUIPolychromy::variant_scale(ColorVariant variant) const {
  switch (variant) {
    case ColorVariant::Primary: return primary_scale;
    case ColorVariant::Secondary: return secondary_scale;
    case ColorVariant::Muted: return muted_scale;
    case ColorVariant::Link: return link_scale;
    case ColorVariant::Success: return success_scale;
    case ColorVariant::Warning: return warning_scale;
    case ColorVariant::Danger: return danger_scale;
  }
  // Reached just for a value outside the named variants, which is treated as Muted; the other
  // switches below end the same way.
  return muted_scale;
}

dore::Hsla VelmorUIPolychromy::variant_color(ColorVariant variant) const {
  switch (variant) {
    case ColorVariant::Primary: return primary;
    case ColorVariant::Secondary: return accent;
    case ColorVariant::Muted: return secondary;
    case ColorVariant::Link: return link;
    case ColorVariant::Success: return success;
    case ColorVariant::Warning: return warning;
    case ColorVariant::Danger: return danger;
  }
  return secondary;
}

// Secondary and Muted take their own foreground colours for text, while the remaining variants
// write in the variant colour itself.
dore::Hsla VelmorUIPolychromy::variant_text_color(ColorVariant variant) const {
  switch (variant) {
    case ColorVariant::Secondary: return accent_foreground;
    case ColorVariant::Muted: return secondary_foreground;
    default: return variant_color(variant);
  }
}

dore::Hsla VelmorUIPolychromy::variant_border_color(ColorVariant variant) const {
  return variant == ColorVariant::Muted ? border : variant_color(variant);
}

dore::Hsla VelmorUIPolychromy::hover_color(ColorVariant variant) const {
  switch (variant) {
    case ColorVariant::Primary: return primary_hover;
    // Secondary's hover and active colours are derived from `accent` by a lightness step, where
    // the other variants read stored ones.
    case ColorVariant::Secondary: return lightness_step_hover(accent);
    case ColorVariant::Muted: return secondary_hover;
    case ColorVariant::Link: return link_hover;
    case ColorVariant::Success: return success_hover;
    case ColorVariant::Warning: return warning_hover;
    case ColorVariant::Danger: return danger_hover;
  }
  return secondary_hover;
}

dore::Hsla VelmorUIPolychromy::active_color(ColorVariant variant) const {
  switch (variant) {
    case ColorVariant::Primary: return primary_active;
    case ColorVariant::Secondary: return lightness_step_active(accent);
    case ColorVariant::Muted: return secondary_active;
    case ColorVariant::Link: return link_active;
    case ColorVariant::Success: return success_active;
    case ColorVariant::Warning: return warning_active;
    case ColorVariant::Danger: return danger_active;
  }
  return secondary_active;
}

dore::Hsla VelmorUIPolychromy::soft_color(ColorVariant variant) const {
  bool neutral = variant == ColorVariant::Secondary || variant == ColorVariant::Muted;
  // The adjustment is a fraction of the present alpha, not an amount taken off: an alpha of 0.8
  // becomes 0.8 × 0.1 = 0.08, or 0.8 × 0.6 = 0.48 for the two neutral variants.
  return variant_color(variant).adjust_alpha(neutral ? -0.4f : -0.9f);
}

dore::Hsla VelmorUIPolychromy::soft_hover_color(ColorVariant variant) const {
  // Steps from the soft colour, so the stored hover colours, such as primary_hover, play no part
  // here.
  return lightness_step_hover(soft_color(variant));
}

dore::Hsla VelmorUIPolychromy::soft_active_color(ColorVariant variant) const {
  return lightness_step_active(soft_color(variant));
}

dore::Hsla VelmorUIPolychromy::lightness_step_active(const dore::Hsla& color) const {
  // The step is relative to the present lightness: 0.5 becomes 0.525 in Dark and 0.475 in Light.
  // Black therefore stays black.
  return color.adjust_lightness(is_dark() ? 0.05f : -0.05f);
}

dore::Hsla VelmorUIPolychromy::lightness_step_hover(const dore::Hsla& color) const {
  // Runs against the active step: hovering darkens in Dark and lightens in Light, so 0.5 becomes
  // 0.45 or 0.55.
  return color.adjust_lightness(is_dark() ? -0.1f : 0.1f);
}

dore::Hsla VelmorUIPolychromy::lightness_step_strong(const dore::Hsla& color) const {
  // Goes the same way as the active step but four times as far: 0.5 becomes 0.6 in Dark and 0.4 in
  // Light.
  return color.adjust_lightness(is_dark() ? 0.2f : -0.2f);
}

ShadowLevels VelmorUIPolychromy::shadows() const {
  return shadow_levels(is_dark(), muted_scale.alpha, color::black_alpha_scale());
}

}  // namespace theme::velmor_ui
