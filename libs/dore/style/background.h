// The value types behind the `background`, `box_shadow` and glass fields of a style: a solid
// colour, linear and radial gradients (up to eight stops), slash and checkerboard patterns,
// box shadows and the liquid-glass parameters.
//
// Plain values; painting turns them into scene records. A gradient keeps eight stop slots and
// a count; slots beyond the count are zero, and a count above eight is a broken invariant.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include <fmt/format.h>

#include "dore/color/color.h"
#include "dore/geometry/geometry.h"
#include "dore/geometry/units.h"
#include "dore/style/enum_names.h"

namespace dore {

enum class ColorSpace : std::uint8_t { Srgb, Oklab, Oklch, Lab, Lch, Hsl, Hsv, Xyz };
enum class GradientShape : std::uint8_t { Eclipse, Circle };

constexpr std::array<std::string_view, 8> names_of(ColorSpace) {
  return {"Srgb", "Oklab", "Oklch", "Lab", "Lch", "Hsl", "Hsv", "Xyz"};
}
constexpr std::array<std::string_view, 2> names_of(GradientShape) { return {"Eclipse", "Circle"}; }

struct ColorStop {
  float position = 0;
  Hsla color{};
  friend constexpr bool operator==(const ColorStop&, const ColorStop&) = default;
};

inline constexpr std::size_t kMaxColorStops = 8;

// The stop slots shared by both gradient kinds.
struct ColorStops {
  std::array<ColorStop, kMaxColorStops> slots{};
  std::uint32_t stop_count = 0;

  // Appends while a slot is free; returns whether the stop was kept.
  bool push(const ColorStop& stop);
  // The used stops; fatal when the count exceeds the slots.
  std::span<const ColorStop> stops() const;
  friend constexpr bool operator==(const ColorStops&, const ColorStops&) = default;
};

struct LinearGradient {
  float angle = 0;  // degrees: 0 towards the top edge, 90 towards the right edge
  ColorSpace color_space = ColorSpace::Srgb;
  ColorStops color_stops{};
  friend constexpr bool operator==(const LinearGradient&, const LinearGradient&) = default;
};

struct RadialGradient {
  ColorSpace color_space = ColorSpace::Srgb;
  ColorStops color_stops{};
  GradientShape shape = GradientShape::Eclipse;
  friend constexpr bool operator==(const RadialGradient&, const RadialGradient&) = default;
};

struct SlashPattern {
  Hsla color{};
  float height = 0;
  friend constexpr bool operator==(const SlashPattern&, const SlashPattern&) = default;
};

struct CheckerboardPattern {
  Hsla color{};
  float size = 0;
  friend constexpr bool operator==(const CheckerboardPattern&, const CheckerboardPattern&) = default;
};

// The alternative's index is the renderer's `fill_type`.
using Background = std::variant<Hsla, LinearGradient, RadialGradient, SlashPattern, CheckerboardPattern>;

// Every colour of the background with its alpha multiplied by `opacity` (0..1).
Background background_with_opacity(const Background& background, float opacity);
// Only two solid colours interpolate; any other pair gives `from`.
Background interpolate_background(const Background& from, const Background& to, float t);

struct BoxShadow {
  Pixels blur_radius{};
  Hsla color{};
  bool inset = false;  // drawn inside the element instead of outside
  Point<Pixels> offset{};
  Pixels spread_radius{};  // growth on every side (shrinkage when inset)
  friend constexpr bool operator==(const BoxShadow&, const BoxShadow&) = default;
};

struct LiquidGlassStyle {
  float blur_multiplier = 1.0f;
  float saturation_multiplier = 1.0f;
  float bright_multiplier = 1.0f;
  float tint_opacity = 0.08f;
  float thickness_multiplier = 1.0f;
  float refractive_index = 1.2f;
  float light_intensity = 0.7f;
  float outline_intensity = 1.3f;
  float ambient_strength = 0.08f;
  float white_overlay = 0.0f;
  float chromatic_aberration = 0.01f;
  friend constexpr bool operator==(const LiquidGlassStyle&, const LiquidGlassStyle&) = default;
};

}  // namespace dore

template <>
struct fmt::formatter<dore::ColorStop> : fmt::formatter<std::string_view> {
  auto format(const dore::ColorStop& stop, fmt::format_context& context) const {
    return fmt::format_to(context.out(), "ColorStop {{ position: {}, color: {} }}", stop.position, stop.color);
  }
};
template <>
struct fmt::formatter<dore::ColorStops> : fmt::formatter<std::string_view> {
  auto format(const dore::ColorStops& stops, fmt::format_context& context) const {
    std::string text = "[";
    bool first = true;
    for (const auto& stop : stops.stops()) {
      text += fmt::format("{}{}", first ? "" : ", ", stop);
      first = false;
    }
    text += "]";
    return fmt::format_to(context.out(), "{}", text);
  }
};
template <>
struct fmt::formatter<dore::Background> : fmt::formatter<std::string_view> {
  fmt::format_context::iterator format(const dore::Background& background, fmt::format_context& context) const;
};
template <>
struct fmt::formatter<dore::BoxShadow> : fmt::formatter<std::string_view> {
  auto format(const dore::BoxShadow& s, fmt::format_context& context) const {
    return fmt::format_to(context.out(),
                          "BoxShadow {{ blur_radius: {}, color: {}, inset: {}, offset: {}, spread_radius: {} }}",
                          s.blur_radius, s.color, s.inset, s.offset, s.spread_radius);
  }
};
template <>
struct fmt::formatter<dore::LiquidGlassStyle> : fmt::formatter<std::string_view> {
  auto format(const dore::LiquidGlassStyle& g, fmt::format_context& context) const {
    return fmt::format_to(context.out(),
                          "LiquidGlassStyle {{ blur_multiplier: {}, saturation_multiplier: {}, bright_multiplier: {}, "
                          "tint_opacity: {}, thickness_multiplier: {}, refractive_index: {}, light_intensity: {}, "
                          "outline_intensity: {}, ambient_strength: {}, white_overlay: {}, chromatic_aberration: {} }}",
                          g.blur_multiplier, g.saturation_multiplier, g.bright_multiplier, g.tint_opacity,
                          g.thickness_multiplier, g.refractive_index, g.light_intensity, g.outline_intensity,
                          g.ambient_strength, g.white_overlay, g.chromatic_aberration);
  }
};
