// The small enumerations of the theme: the styled set, the mode, the colour variants of
// components, the gray and accent scales of the Brennet palette, and corner radii. Each is one
// byte (Radius carries a length besides); the stored values are the declared ones.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include <fmt/format.h>

#include "xjson/describe/enumeration.h"

namespace theme {

enum class ThemeVariant : std::uint8_t { Brennet = 0, VelmorUI = 1 };
enum class ThemeMode : std::uint8_t { Light = 0, Dark = 1 };
enum class ColorVariant : std::uint8_t { Primary, Secondary, Muted, Link, Success, Warning, Danger };
enum class GrayColor : std::uint8_t { Gray, Mauve, Slate, Sage, Olive, Sand };
// Gray always means the Gray scale, never the chosen GrayColor; None (26) is "no accent given".
enum class AccentColor : std::uint8_t {
  Gray,
  Gold,
  Bronze,
  Brown,
  Yellow,
  Amber,
  Orange,
  Tomato,
  Red,
  Ruby,
  Crimson,
  Pink,
  Plum,
  Purple,
  Violet,
  Iris,
  Indigo,
  Blue,
  Cyan,
  Teal,
  Jade,
  Green,
  Grass,
  Lime,
  Mint,
  Sky,
  None = 26,
};

enum class RadiusKind : std::uint8_t { None, Small, Medium, Large, Full, Custom, Theme };
// A corner radius; Theme stands for the Theme's own radius. `custom` is the length in pixels of
// Custom and unused otherwise.
struct Radius {
  RadiusKind kind = RadiusKind::Medium;
  float custom = 0;

  static constexpr Radius of(RadiusKind kind) { return {kind, 0}; }
  static constexpr Radius custom_px(float length) { return {RadiusKind::Custom, length}; }
  friend constexpr bool operator==(const Radius&, const Radius&) = default;
};

// The scale names of the default table, by enumerator.
inline constexpr std::array<std::string_view, 6> kGrayScaleNames = {"Gray", "Mauve", "Slate", "Sage", "Olive", "Sand"};
inline constexpr std::array<std::string_view, 26> kAccentScaleNames = {
    "Gray", "Gold",    "Bronze", "Brown", "Yellow", "Amber",  "Orange", "Tomato", "Red",
    "Ruby", "Crimson", "Pink",   "Plum",  "Purple", "Violet", "Iris",   "Indigo", "Blue",
    "Cyan", "Teal",    "Jade",   "Green", "Grass",  "Lime",   "Mint",   "Sky"};

// Brennet, then Velmor UI (the order of the styled-set select).
inline constexpr std::array<ThemeVariant, 2> kThemeVariants = {ThemeVariant::Brennet, ThemeVariant::VelmorUI};

// "Brennet" and "Velmor UI".
std::string_view label(ThemeVariant variant);
// "Light" and "Dark".
std::string_view name(ThemeMode mode);
// "Primary" to "Danger".
std::string_view name(ColorVariant variant);
// The scale names of the default table: "Gray", "Mauve", ... and "Gray", "Gold", ... "Sky".
std::string_view scale_name(GrayColor gray);
std::string_view scale_name(AccentColor accent);

}  // namespace theme

// Theme files write modes as "LIGHT" and "DARK".
template <>
struct xjson::Describe<theme::ThemeMode> {
  static auto description() {
    using M = theme::ThemeMode;
    return xjson::enumeration<M>("ThemeMode", {{M::Light, "LIGHT"}, {M::Dark, "DARK"}})
        .shown_as({{M::Light, "Light"}, {M::Dark, "Dark"}});
  }
};

template <>
struct fmt::formatter<theme::ThemeMode> : fmt::formatter<std::string_view> {
  auto format(theme::ThemeMode mode, fmt::format_context& cx) const {
    return fmt::formatter<std::string_view>::format(theme::name(mode), cx);
  }
};
template <>
struct fmt::formatter<theme::ColorVariant> : fmt::formatter<std::string_view> {
  auto format(theme::ColorVariant variant, fmt::format_context& cx) const {
    return fmt::formatter<std::string_view>::format(theme::name(variant), cx);
  }
};
template <>
struct fmt::formatter<theme::ThemeVariant> : fmt::formatter<std::string_view> {
  auto format(theme::ThemeVariant variant, fmt::format_context& cx) const {
    return fmt::formatter<std::string_view>::format(theme::label(variant), cx);
  }
};
