/*
 * Builds the application's theme record and answers the theme-wide questions from it. Building
 * copies the colour themes in, multiplies the size tables by the scaling and fills the icon slots.
 * Afterwards the accessors branch on `variant`, and for Velmor UI `dark` also chooses between the
 * two colour themes. The Brennet palette holds one mode at a time, so a mode change has to rebuild
 * it.
 */
#include "theme/theme/theme.h"

#include <limits>

#include "color/hex/hex.h"
#include "dore/app/app.h"
#include "theme/velmor_ui/builtin_polychromies.h"

namespace theme {

namespace {

// Callers name N themselves, as in scaled<6>, because it can't be deduced from a braced list.
template <std::size_t N>
std::array<dore::Pixels, N> scaled(const std::array<float, N>& values, float scaling) {
  std::array<dore::Pixels, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = dore::px(values[i] * scaling);
  return out;
}

// An absent name and a name that isn't in the list both give the fallback, without any report. The
// result refers into `list` or to `fallback`, so it must be copied before either goes away; build
// does so by assigning it to a field.
const VelmorUIPolychromy& named_or(const std::vector<VelmorUIPolychromy>& list, const std::optional<std::string>& name,
                                   const VelmorUIPolychromy& fallback) {
  if (!name) return fallback;
  const VelmorUIPolychromy* found = velmor_ui::find_velmor_ui_polychromy(list, *name);
  return found ? *found : fallback;
}

}  // namespace

Theme Theme::build(const ThemeSettings& settings) {
  const VelmorUIPolychromy& light = velmor_ui::default_light_velmor_ui_polychromy();
  const VelmorUIPolychromy& dark = velmor_ui::default_dark_velmor_ui_polychromy();
  return build(settings, light, dark, velmor_ui::builtin_velmor_ui_polychromies());
}

Theme Theme::build(const ThemeSettings& settings, const VelmorUIPolychromy& light_default,
                   const VelmorUIPolychromy& dark_default, const std::vector<VelmorUIPolychromy>& list) {
  Theme theme;
  // The start is always light, matching `dark = false` below. A dark start needs a set_mode call
  // after building.
  build_brennet_palette(theme.palette, false, AccentColor::Indigo, AccentColor::Cyan, GrayColor::Slate);
  theme.light_color_theme = named_or(list, settings.velmor_ui_light_polychromy_name, light_default);
  theme.dark_color_theme = named_or(list, settings.velmor_ui_dark_polychromy_name, dark_default);
  theme.color_themes = list;

  // Only an absent value becomes 1; any configured number is used as given.
  float scaling = settings.scaling.value_or(1.0f);
  theme.scaling = scaling;
  theme.radii = scaled<6>({3, 4, 6, 8, 12, 16}, scaling);
  theme.line_heights = scaled<9>({16, 20, 24, 26, 28, 30, 36, 40, 60}, scaling);
  theme.font_sizes = scaled<9>({12, 14, 16, 18, 20, 24, 28, 35, 60}, scaling);
  theme.spacing = spacing_scale(scaling);
  // At scaling 1 the first step is 4 × 0.825 = 3.3 and the last 64 × 0.825 = 52.8.
  theme.compact_spacing = spacing_scale(0.825f * scaling);
  theme.font_weights = {dore::FontWeight{300}, dore::FontWeight{400}, dore::FontWeight{500}, dore::FontWeight{600},
                        dore::FontWeight{700}};

  // Goes through the setter so that the icon slots are filled together with the variant.
  theme.set_variant(settings.variant);
  theme.dark = false;
  theme.radius = Radius::of(RadiusKind::Medium);
  theme.font_family = settings.font_families.empty() ? dore::SharedString::from_static("IBM Plex Serif")
                                                     : settings.font_families.front();
  theme.tooltip_style = settings.tooltip_style;
  return theme;
}

const Theme& Theme::global(const dore::App& app) { return app.global<Theme>(); }

// The accents and gray are read back from the palette being rebuilt, so it must have been built
// before. Palette and flag have to change together: with the flag alone, Velmor UI would switch
// mode while Brennet kept its old colours.
void Theme::set_mode(ThemeMode mode) {
  bool to_dark = mode == ThemeMode::Dark;
  build_brennet_palette(palette, to_dark, palette.primary, palette.secondary, palette.gray);
  dark = to_dark;
}

void Theme::set_variant(ThemeVariant to) {
  variant = to;
  // Refilled here so no icon of the previous set stays on screen until a restart.
  for (std::size_t slot = 0; slot < icons.size(); ++slot) icons[slot] = dore::SharedString(icon_asset_path(to, slot));
}

// Writes the slot of the mode given, which need not be the current one. A theme set for the other
// mode shows once set_mode switches to it.
void Theme::set_color_theme(ThemeMode mode, const VelmorUIPolychromy& polychromy) {
  (mode == ThemeMode::Dark ? dark_color_theme : light_color_theme) = polychromy;
}

// The parameter's trailing underscore keeps it apart from the member `variant`, which is tested
// first to choose the styled set.
color::ScaleRef Theme::variant_scale(ColorVariant variant_) const {
  if (variant == ThemeVariant::VelmorUI) {
    const color::ScalePair& pair = color_theme().variant_scale(variant_);
    return {pair.solid, pair.alpha};
  }
  return palette.variant_scale(AccentColor::None, variant_).ref();
}

dore::Hsla Theme::background_color() const {
  return variant == ThemeVariant::VelmorUI ? color_theme().background : palette.base_background();
}

dore::Hsla Theme::border_color() const {
  return variant == ThemeVariant::VelmorUI ? color_theme().border : palette.gray_scale().steps.step(7);
}

// The last byte of each literal is the alpha: 0x40 is 64, about 0.25, and 0xd9 is 217, about 0.85.
// The function is static, so `dark` is the parameter and not the theme's own mode.
dore::Hsla Theme::surface_color(bool dark) { return dore::rgba_to_hsla(color::rgba(dark ? 0x00000040 : 0xffffffd9)); }

dore::StyleRefinement Theme::sidebar_style(dore::StyleRefinement style) const {
  if (variant == ThemeVariant::VelmorUI) {
    style.background = dore::Background(color_theme().sidebar);
    style.border_color = color_theme().sidebar_border;
  } else {
    style.background = dore::Background(palette.panel_background());
    style.border_color = palette.gray_scale().steps.step(6);
  }
  return style;
}

std::array<dore::Pixels, 9> Theme::spacing_scale(float scaling) {
  return scaled<9>({4, 8, 12, 16, 24, 32, 40, 48, 64}, scaling);
}

// The tables are indexed by the numeric value of the kind, so their entries must stay in the
// enum's order.
float Theme::radius_factor(RadiusKind default_kind, ThemeVariant variant, RadiusKind kind) {
  constexpr float kFull = std::numeric_limits<float>::max();
  constexpr std::array<float, 6> kBrennet = {0, 0.75f, 1, 1.5f, kFull, 1};
  constexpr std::array<float, 6> kVelmorUI = {0, 0.5f, 1, 2, kFull, 1};
  if (kind == RadiusKind::Theme) kind = default_kind;
  // A Theme radius whose default is Theme again has nothing to stand for; Medium is the start-up's.
  if (kind == RadiusKind::Theme) kind = RadiusKind::Medium;
  const auto& factors = variant == ThemeVariant::VelmorUI ? kVelmorUI : kBrennet;
  return factors[static_cast<std::size_t>(kind)];
}

// A Theme radius is replaced by the theme's whole radius, so a custom length comes along with its
// kind. If that is Theme as well, radius_factor falls back to Medium and the result is the base.
// With a base of 4 and a factor of 1.5 the corner is 6.
dore::Pixels Theme::resolve_length(Radius r, dore::Pixels base) const {
  if (r.kind == RadiusKind::Theme) r = radius;
  switch (r.kind) {
    case RadiusKind::None: return dore::px(0);
    // Answered before the multiplication below, where the largest float times a base above 1 would
    // overflow to infinity.
    case RadiusKind::Full: return dore::px(std::numeric_limits<float>::max());
    // Taken as it stands; the scaling is contained in `base`, which plays no part here.
    case RadiusKind::Custom: return dore::px(r.custom);
    default: return dore::px(radius_factor(radius.kind, variant, r.kind) * base.value);
  }
}

dore::Pixels Theme::resolve_length_a(Radius r) const { return resolve_length(r, radii[1]); }
dore::Pixels Theme::resolve_length_b(Radius r) const { return resolve_length(r, radii[2]); }

// At scaling 1 the corners are 32 for Velmor UI and 16 for Brennet. Brennet leaves the
// refinement's corner smoothing as it was.
dore::StyleRefinement Theme::apply_radius(dore::StyleRefinement style) const {
  auto corner = dore::FixedLength::pixels((variant == ThemeVariant::VelmorUI ? spacing[5] : spacing[3]).value);
  style.corner_radii = {corner, corner, corner, corner};
  if (variant == ThemeVariant::VelmorUI) style.corner_superellipse = 0.5f;
  return style;
}

// The new list replaces any shadows the refinement already had.
dore::StyleRefinement Theme::small_shadow(dore::StyleRefinement style) {
  style.box_shadow = std::vector<dore::BoxShadow>{
      dore::BoxShadow{dore::px(3), dore::Hsla{0, 0, 0, 0.05f}, false, {dore::px(0), dore::px(1)}, dore::px(0)}};
  return style;
}

// A slot out of range gives nothing here, whereas icon_asset_path stops the program.
std::optional<dore::Svg> Theme::icon(std::size_t slot) const {
  if (slot >= icons.size() || !icons[slot]) return std::nullopt;
  return dore::svg().path(*icons[slot]);
}

dore::Div Theme::style_tooltip(dore::Div container) const {
  // Two cases are ruled out: no shared pointer, and a pointer to an empty function, which would
  // throw when called.
  if (!tooltip_style || !*tooltip_style) return container;
  return (*tooltip_style)(std::move(container), *this);
}

}  // namespace theme
