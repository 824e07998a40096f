/*
 * Builds the styled set's palette from the default colour-scale table and answers which scale an
 * accent, gray or variant uses. One constant list fixes the order of the scales, and the builder
 * and the lookups both index by it. The accent order differs from that order, so a table computed
 * at compile time translates between them. Lookups return references into the palette, so a
 * palette must be built before use and outlive what is taken from it.
 */
#include "theme/brennet_palette/brennet_palette.h"

#include <cstdint>
#include <string_view>

#include "color/hex/hex.h"
#include "vara/panic/panic.h"

namespace theme {

namespace {

// The last byte of a surface is its alpha: 0xfff6f5cc has 0xcc, which is 204 / 255 or 0.8.
struct ScaleEntry {
  std::string_view name;
  std::uint32_t surface;  // 0xRRGGBBAA
};

// The palette's order, with each scale's surface colour.
constexpr std::array<ScaleEntry, 31> kScales = {{
    {"Tomato", 0xfff6f5cc}, {"Red", 0xfff5f5cc},    {"Ruby", 0xfff5f6cc},   {"Crimson", 0xfef5f8cc},
    {"Pink", 0xfef5facc},   {"Plum", 0xfdf5fdcc},   {"Purple", 0xfaf5fecc}, {"Violet", 0xf9f6ffcc},
    {"Iris", 0xf6f6ffcc},   {"Indigo", 0xf5f8ffcc}, {"Blue", 0xf1f9ffcc},   {"Cyan", 0xeff9facc},
    {"Teal", 0xf0faf8cc},   {"Jade", 0xf1faf5cc},   {"Green", 0xf1faf4cc},  {"Grass", 0xf3faf3cc},
    {"Bronze", 0xfdf5f3cc}, {"Gold", 0xf9f8efcc},   {"Brown", 0xfbf8f4cc},  {"Orange", 0xfff5e9cc},
    {"Amber", 0xfefae4cc},  {"Yellow", 0xfefbe4cc}, {"Lime", 0xf6f9f0cc},   {"Mint", 0xeffaf8cc},
    {"Sky", 0xeef9fdcc},    {"Gray", 0xffffffcc},   {"Mauve", 0xffffffcc},  {"Slate", 0xffffffcc},
    {"Sage", 0xffffffcc},   {"Olive", 0xffffffcc},  {"Sand", 0xffffffcc},
}};
// Accent scales take indices 0 to 24 and the grays 25 to 30, so inserting an accent scale moves
// this value.
constexpr std::size_t kFirstGray = 25;

// Gives the first match, or kScales.size() when no name matches.
constexpr std::size_t index_of(std::string_view name) {
  std::size_t i = 0;
  while (i < kScales.size() && kScales[i].name != name) ++i;
  return i;
}

// Where each accent's scale sits in the palette.
constexpr std::array<std::size_t, 26> kAccentIndex = [] {
  std::array<std::size_t, 26> index{};
  for (std::size_t a = 0; a < index.size(); ++a) index[a] = index_of(kAccentScaleNames[a]);
  return index;
}();
// Accent 0 is Gray, found at 25, and accent 25 is Sky, found at 24.
static_assert(kAccentIndex[0] == kFirstGray && kAccentIndex[25] == 24, "every accent names a palette scale");

}  // namespace

const PaletteScale& BrennetPalette::accent_scale(AccentColor accent) const {
  auto a = static_cast<std::size_t>(accent);
  // None has no entry in the table, so the bound is checked before indexing.
  if (a >= kAccentIndex.size()) vara::panic("an accent scale needs an accent");
  return scales[kAccentIndex[a]];
}

// Relies on GrayColor listing its values in the order of entries 25 to 30: Slate is 2 and lands on
// 27, Sand is 5 and lands on 30.
const PaletteScale& BrennetPalette::gray_scale() const { return scales[kFirstGray + static_cast<std::size_t>(gray)]; }

const PaletteScale& BrennetPalette::variant_scale(AccentColor accent, ColorVariant variant) const {
  if (accent != AccentColor::None) return accent_scale(accent);
  switch (variant) {
    case ColorVariant::Primary: return accent_scale(primary);
    case ColorVariant::Secondary: return accent_scale(secondary);
    case ColorVariant::Muted: return gray_scale();
    case ColorVariant::Link: return accent_scale(AccentColor::Blue);
    case ColorVariant::Success: return accent_scale(AccentColor::Green);
    case ColorVariant::Warning: return accent_scale(AccentColor::Yellow);
    case ColorVariant::Danger: return accent_scale(AccentColor::Ruby);
  }
  // The cases above all return, so this serves a value that is none of the enumerators.
  return gray_scale();
}

dore::Hsla BrennetPalette::base_background() const { return dark ? gray_scale().steps.step(1) : dore::Hsla::white(); }

dore::Hsla BrennetPalette::panel_background() const { return dark ? gray_scale().steps.step(2) : dore::Hsla::white(); }

ShadowLevels BrennetPalette::shadows() const { return shadow_levels(dark, gray_scale().alpha_steps, black_alpha); }

// The choices arrive by value, so a caller may pass the palette's own fields when rebuilding it in
// place for the other mode.
void build_brennet_palette(BrennetPalette& palette, bool dark, AccentColor primary, AccentColor secondary,
                           GrayColor gray) {
  const color::DefaultColorScales& table = color::default_color_scale_table();
  for (std::size_t i = 0; i < kScales.size(); ++i) {
    // Looking up by name frees this list from the order of the source table, and a missing name
    // stops the program.
    const color::ColorScale* source = table.scale(kScales[i].name);
    if (!source) VARA_PANIC("the default colour-scale table has no scale {}", kScales[i].name);
    PaletteScale& scale = palette.scales[i];
    scale.steps = dark ? source->dark : source->light;
    scale.alpha_steps = dark ? source->dark_alpha : source->light_alpha;
    scale.indicator = scale.steps.step(9);
    scale.track = scale.steps.step(9);
    scale.contrast = dore::Hsla::white();
    scale.surface = dore::rgba_to_hsla(color::rgba(kScales[i].surface));
  }
  palette.black_alpha = table.black_alpha;
  palette.white_alpha = table.white_alpha;
  palette.dark = dark;
  palette.primary = primary;
  palette.secondary = secondary;
  palette.gray = gray;
}

BrennetPalette build_brennet_palette(bool dark, AccentColor primary, AccentColor secondary, GrayColor gray) {
  BrennetPalette palette;
  build_brennet_palette(palette, dark, primary, secondary, gray);
  return palette;
}

}  // namespace theme
