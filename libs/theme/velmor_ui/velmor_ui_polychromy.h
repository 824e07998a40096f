// Velmor UI colour themes ("polychromies"): a named set of 104 colours made for one mode, read
// from colour-theme packs, plus eight pairs of 12-step scales derived when the theme is built
// into memory. The accessors answer a component's colour for a ColorVariant; the mode-dependent
// lightness steps and the shadow levels follow the theme's own mode.
//
// Plain values: a copy shares the name's text and copies the colours, allocating nothing.
#pragma once

#include <vector>

#include "color/color_scale/color_scale.h"
#include "dore/color/color.h"
#include "dore/shared_string/shared_string.h"
#include "theme/shadow_levels/shadow_levels.h"
#include "theme/theme/theme_enums.h"
#include "theme/velmor_ui/polychromy_colors.h"

namespace theme::velmor_ui {

// One colour theme as a pack holds it.
struct VelmorUIPolychromyBase {
  dore::SharedString name;
  ThemeMode theme_mode = ThemeMode::Light;
#define VELMOR_UI_POLYCHROMY_MEMBER(key) dore::Hsla key;
  VELMOR_UI_POLYCHROMY_COLORS(VELMOR_UI_POLYCHROMY_MEMBER)
#undef VELMOR_UI_POLYCHROMY_MEMBER
};

// The colour theme in memory: the pack's fields and the derived scales.
struct VelmorUIPolychromy : VelmorUIPolychromyBase {
  // Computed from the colour of the same name and the theme's mode.
  color::ScalePair primary_scale;
  color::ScalePair secondary_scale;
  color::ScalePair danger_scale;
  color::ScalePair warning_scale;
  color::ScalePair success_scale;
  color::ScalePair muted_scale;
  color::ScalePair link_scale;
  // The fixed gray of the theme's mode, whatever its colours.
  color::ScalePair gray_scale;

  static VelmorUIPolychromy from_base(VelmorUIPolychromyBase base);

  bool is_dark() const { return theme_mode == ThemeMode::Dark; }

  // Primary: primary_scale; Secondary: secondary_scale; Muted: muted_scale; and so on.
  const color::ScalePair& variant_scale(ColorVariant variant) const;
  // Note that Secondary draws with `accent` and Muted with `secondary`.
  dore::Hsla variant_color(ColorVariant variant) const;
  dore::Hsla variant_text_color(ColorVariant variant) const;
  dore::Hsla variant_border_color(ColorVariant variant) const;
  dore::Hsla hover_color(ColorVariant variant) const;
  dore::Hsla active_color(ColorVariant variant) const;
  // The variant colour with its alpha kept at 10 % (Secondary and Muted 60 %).
  dore::Hsla soft_color(ColorVariant variant) const;
  dore::Hsla soft_hover_color(ColorVariant variant) const;
  dore::Hsla soft_active_color(ColorVariant variant) const;

  // Lightness moves by the theme's mode: active Dark +0.05, Light -0.05; hover Dark -0.1,
  // Light +0.1; strong Dark +0.2, Light -0.2.
  dore::Hsla lightness_step_active(const dore::Hsla& color) const;
  dore::Hsla lightness_step_hover(const dore::Hsla& color) const;
  dore::Hsla lightness_step_strong(const dore::Hsla& color) const;

  // The mode's levels from muted_scale's alpha steps and the black alpha scale.
  ShadowLevels shadows() const;
};

// The fixed gray scale of a mode.
const color::ScalePair& polychromy_gray_scale(ThemeMode mode);

}  // namespace theme::velmor_ui
