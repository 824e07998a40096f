// Theme: the one application-wide record from which every styled component takes its colours,
// sizes, radii, icons and shadows. It serves both styled sets at once: a Brennet palette of named
// scales for the current mode, and for Velmor UI a light and a dark colour theme with the list of
// built-in colour themes. `variant` says which set draws the interface and `dark` which mode is
// current; the theme-wide accessors answer from the right one, so components need not look.
//
//   const Theme& theme = Theme::global(app);
//   dore::Hsla fill = theme.variant_scale(ColorVariant::Primary).solid.step(9);
//
// A global of the App (one per application), created at start-up and changed in place only by
// set_mode, set_variant and set_color_theme; changing it through App::global_mut notifies the
// Theme's observers. All colours are stored converted, so no accessor parses text; sizes are
// multiplied by `scaling` once, when the record is built. UI thread only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "color/color_scale/color_scale.h"
#include "dore/div/div.h"
#include "dore/geometry/units.h"
#include "dore/shared_string/shared_string.h"
#include "dore/style/style.h"
#include "dore/svg/svg_element.h"
#include "dore/text_style/font_attributes.h"
#include "theme/brennet_palette/brennet_palette.h"
#include "theme/icons/icon_slots.h"
#include "theme/theme/theme_enums.h"
#include "theme/velmor_ui/velmor_ui_polychromy.h"

namespace dore {
class App;
}

namespace theme {

using velmor_ui::VelmorUIPolychromy;

struct Theme;

// Styles the container of every tooltip from the theme in force when the tooltip is drawn;
// supplied by the UI kit and shared with it.
using TooltipStyle = std::shared_ptr<const std::function<dore::Div(dore::Div, const Theme&)>>;

// What the start-up takes from the configuration.
struct ThemeSettings {
  ThemeVariant variant = ThemeVariant::Brennet;
  std::optional<std::string> velmor_ui_light_polychromy_name;
  std::optional<std::string> velmor_ui_dark_polychromy_name;
  TooltipStyle tooltip_style;
  std::optional<float> scaling;  // 1.0 when absent
  // The interface's font families, its own family first; the first is `font_family`.
  // Without any, the interface is drawn in "IBM Plex Serif".
  std::vector<dore::SharedString> font_families;
};

struct Theme {
  dore::SharedString font_family;
  VelmorUIPolychromy light_color_theme;
  VelmorUIPolychromy dark_color_theme;
  std::vector<VelmorUIPolychromy> color_themes;  // offered by the colour-theme selects
  // Asset paths of the icons of `variant`, in slot order (icon_slots.h).
  std::array<std::optional<dore::SharedString>, kIconSlots> icons;
  Radius radius = Radius::of(RadiusKind::Medium);
  TooltipStyle tooltip_style;
  std::array<dore::Pixels, 6> radii{};  // 3, 4, 6, 8, 12, 16 × scaling
  BrennetPalette palette;
  float scaling = 1;
  std::array<dore::Pixels, 9> line_heights{};      // 16, 20, 24, 26, 28, 30, 36, 40, 60 × scaling
  std::array<dore::Pixels, 9> font_sizes{};        // 12, 14, 16, 18, 20, 24, 28, 35, 60 × scaling
  std::array<dore::Pixels, 9> spacing{};           // spacing_scale(scaling)
  std::array<dore::Pixels, 9> compact_spacing{};   // spacing_scale(0.825 × scaling)
  std::array<dore::FontWeight, 5> font_weights{};  // light, regular, medium, semibold, bold
  ThemeVariant variant = ThemeVariant::Brennet;
  bool dark = false;

  // The start-up's Theme from the built-in colour themes: light default, dark default and the
  // list are taken in that order; a configured colour-theme name that matches no built-in theme
  // keeps the default.
  static Theme build(const ThemeSettings& settings);
  // The same from given colour themes.
  static Theme build(const ThemeSettings& settings, const VelmorUIPolychromy& light_default,
                     const VelmorUIPolychromy& dark_default, const std::vector<VelmorUIPolychromy>& list);

  // The application's Theme; asking before start-up installed it stops the program.
  static const Theme& global(const dore::App& app);

  // ---- Changes (the mode state, the styled-set select, the colour-theme selects) ----
  // Rebuilds the palette for the mode with the same accents and gray, and sets `dark`.
  void set_mode(ThemeMode mode);
  // Sets the styled set and fills the icon slots with its icons.
  void set_variant(ThemeVariant variant);
  // Replaces the colour theme of the mode's slot.
  void set_color_theme(ThemeMode mode, const VelmorUIPolychromy& polychromy);

  // ---- Colours ----
  ThemeMode mode() const { return dark ? ThemeMode::Dark : ThemeMode::Light; }
  // dark_color_theme when dark, else light_color_theme.
  const VelmorUIPolychromy& color_theme() const { return dark ? dark_color_theme : light_color_theme; }
  // Velmor UI: the active colour theme's scale pair; Brennet: the palette's scale of the variant.
  color::ScaleRef variant_scale(ColorVariant variant) const;
  color::ScaleRef muted_scale() const { return variant_scale(ColorVariant::Muted); }
  color::ScaleRef danger_scale() const { return variant_scale(ColorVariant::Danger); }
  color::ScaleRef success_scale() const { return variant_scale(ColorVariant::Success); }
  // The window root's fill.
  dore::Hsla background_color() const;
  dore::Hsla border_color() const;
  // Dark: black at alpha 64/255; Light: white at alpha 217/255.
  static dore::Hsla surface_color(bool dark);
  // The refinement with the sidebar's background and border colour set; nothing else changes.
  dore::StyleRefinement sidebar_style(dore::StyleRefinement style) const;

  // ---- Sizes and radii ----
  // 4, 8, 12, 16, 24, 32, 40, 48, 64, each × scaling.
  static std::array<dore::Pixels, 9> spacing_scale(float scaling);
  // The factor of a radius kind for a styled set; Theme stands for `default_kind`.
  static float radius_factor(RadiusKind default_kind, ThemeVariant variant, RadiusKind kind);
  // A corner radius in pixels on the base of radius step 2 (a) or step 3 (b): None 0; Small,
  // Medium, Large the set's factor times the base; Full the largest float; Custom its length.
  dore::Pixels resolve_length_a(Radius radius) const;
  dore::Pixels resolve_length_b(Radius radius) const;
  // Brennet: all corners spacing step 4; Velmor UI: spacing step 6 and corner smoothing 0.5.
  dore::StyleRefinement apply_radius(dore::StyleRefinement style) const;
  // One shadow: black at alpha 0.05, offset (0, 1), blur 3.
  static dore::StyleRefinement small_shadow(dore::StyleRefinement style);

  // ---- Icons and tooltips ----
  // The svg element of the slot's icon, when the slot holds one.
  std::optional<dore::Svg> icon(std::size_t slot) const;
  // The container styled by tooltip_style with this theme; unchanged when there is none.
  dore::Div style_tooltip(dore::Div container) const;

 private:
  dore::Pixels resolve_length(Radius radius, dore::Pixels base) const;
};

}  // namespace theme
