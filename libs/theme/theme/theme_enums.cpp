/*
 * Gives the display names of the theme enums and the scale names of grays and accents. The
 * two-valued enums are answered directly; the longer ones look their value up in a name table
 * through one checked helper.
 */
#include "theme/theme/theme_enums.h"

#include "vara/panic/panic.h"

namespace theme {

namespace {
// Indexed by the enum's numeric value, so the order here must follow ColorVariant.
constexpr std::array<std::string_view, 7> kColorVariantNames = {"Primary", "Secondary", "Muted", "Link",
                                                                "Success", "Warning",   "Danger"};
template <std::size_t N>
std::string_view pick(const std::array<std::string_view, N>& names, std::uint8_t value) {
  // N is the table's own length, so a value cast from outside the enum stops here instead of
  // reading past the end.
  if (value >= N) VARA_PANIC("no name for value {}", value);
  return names[value];
}

}  // namespace

// Any value other than VelmorUI is labelled "Brennet"; there is no panic here.
std::string_view label(ThemeVariant variant) { return variant == ThemeVariant::VelmorUI ? "Velmor UI" : "Brennet"; }
std::string_view name(ThemeMode mode) { return mode == ThemeMode::Dark ? "Dark" : "Light"; }
std::string_view name(ColorVariant variant) { return pick(kColorVariantNames, static_cast<std::uint8_t>(variant)); }
std::string_view scale_name(GrayColor gray) { return pick(kGrayScaleNames, static_cast<std::uint8_t>(gray)); }
std::string_view scale_name(AccentColor accent) { return pick(kAccentScaleNames, static_cast<std::uint8_t>(accent)); }

}  // namespace theme
