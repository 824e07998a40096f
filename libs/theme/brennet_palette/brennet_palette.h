// The colours of the Brennet styled set for one mode: 31 named scales taken from the default
// colour-scale table, the black and white alpha scales, and the choice of primary accent,
// secondary accent and gray. Built in one step; rebuilding for the other mode with the same
// choices gives the same palette back.
#pragma once

#include <array>

#include "color/color_scale/color_scale.h"
#include "theme/shadow_levels/shadow_levels.h"
#include "theme/theme/theme_enums.h"

namespace theme {

struct PaletteScale {
  color::ScaleSteps steps;        // solid steps of the mode
  color::ScaleSteps alpha_steps;  // alpha steps of the mode
  dore::Hsla indicator;           // solid step 9
  dore::Hsla contrast;            // white, for every scale
  dore::Hsla surface;             // the scale's fixed surface colour, the same in both modes
  dore::Hsla track;               // solid step 9

  color::ScaleRef ref() const { return {steps, alpha_steps}; }
  friend bool operator==(const PaletteScale&, const PaletteScale&) = default;
};

struct BrennetPalette {
  // Tomato, Red, Ruby, Crimson, Pink, Plum, Purple, Violet, Iris, Indigo, Blue, Cyan, Teal, Jade,
  // Green, Grass, Bronze, Gold, Brown, Orange, Amber, Yellow, Lime, Mint, Sky, then the grays
  // Gray, Mauve, Slate, Sage, Olive, Sand.
  std::array<PaletteScale, 31> scales;
  color::ScaleSteps black_alpha;
  color::ScaleSteps white_alpha;
  AccentColor primary = AccentColor::Indigo;
  AccentColor secondary = AccentColor::Cyan;
  GrayColor gray = GrayColor::Slate;
  bool dark = false;

  // The scale of the accent; Gray is the Gray scale. None stops the program.
  const PaletteScale& accent_scale(AccentColor accent) const;
  const PaletteScale& primary_scale() const { return accent_scale(primary); }
  const PaletteScale& secondary_scale() const { return accent_scale(secondary); }
  // The chosen gray.
  const PaletteScale& gray_scale() const;
  // The accent's scale whatever the variant; for None the variant's: Primary and Secondary the
  // chosen accents, Muted the chosen gray, Link Blue, Success Green, Warning Yellow, Danger Ruby.
  const PaletteScale& variant_scale(AccentColor accent, ColorVariant variant) const;
  // Dark: gray step 1; Light: white.
  dore::Hsla base_background() const;
  // Dark: gray step 2; Light: white. Toasts, dialogs, drawers, menus, select lists, sidebars.
  dore::Hsla panel_background() const;
  // The mode's levels from the chosen gray's alpha steps and the black alpha scale.
  ShadowLevels shadows() const;

  friend bool operator==(const BrennetPalette&, const BrennetPalette&) = default;
};

// Fills every field of `palette` for one mode.
void build_brennet_palette(BrennetPalette& palette, bool dark, AccentColor primary, AccentColor secondary,
                           GrayColor gray);
BrennetPalette build_brennet_palette(bool dark, AccentColor primary, AccentColor secondary, GrayColor gray);

}  // namespace theme
