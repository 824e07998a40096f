// The units of the framework: logical pixels, device-space pixels, whole device pixels, rems and
// radians. Each is a single number; arithmetic, negation and comparison work on it.
//
// Float units compare under the IEEE-754 total order of their bit patterns: negative zero sorts
// below positive zero and a NaN sorts by its bits instead of comparing unordered, so min, max and
// every geometric comparison built on them are total. Equality follows the same order.
#pragma once

#include <bit>
#include <compare>
#include <cstdint>

#include <fmt/format.h>

namespace dore {

// The sign-folded bit pattern of a float: ordering these integers is the total order.
constexpr std::int32_t float_total_key(float value) {
  auto bits = std::bit_cast<std::int32_t>(value);
  return bits ^ static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 31) >> 1);
}
constexpr std::strong_ordering total_cmp(float a, float b) { return float_total_key(a) <=> float_total_key(b); }
constexpr std::strong_ordering total_cmp(std::int32_t a, std::int32_t b) { return a <=> b; }
constexpr float total_min(float a, float b) { return total_cmp(b, a) < 0 ? b : a; }
constexpr float total_max(float a, float b) { return total_cmp(a, b) < 0 ? b : a; }

template <typename Tag, typename Rep>
struct Unit {
  using Representation = Rep;
  Rep value{};

  constexpr Unit operator-() const { return {-value}; }
  friend constexpr Unit operator+(Unit a, Unit b) { return {a.value + b.value}; }
  friend constexpr Unit operator-(Unit a, Unit b) { return {a.value - b.value}; }
  friend constexpr Unit operator*(Unit a, Rep factor) { return {a.value * factor}; }
  friend constexpr Unit operator*(Rep factor, Unit a) { return {a.value * factor}; }
  friend constexpr Unit operator/(Unit a, Rep divisor) { return {a.value / divisor}; }
  friend constexpr Rep operator/(Unit a, Unit b) { return a.value / b.value; }
  constexpr Unit& operator+=(Unit other) { return *this = *this + other; }
  constexpr Unit& operator-=(Unit other) { return *this = *this - other; }
  constexpr Unit& operator*=(Rep factor) { return *this = *this * factor; }

  friend constexpr std::strong_ordering operator<=>(Unit a, Unit b) { return total_cmp(a.value, b.value); }
  friend constexpr bool operator==(Unit a, Unit b) { return total_cmp(a.value, b.value) == 0; }

  constexpr Unit min(Unit other) const { return other < *this ? other : *this; }
  constexpr Unit max(Unit other) const { return *this < other ? other : *this; }
};

// A logical pixel: one pixel at a scale factor of 1.
using Pixels = Unit<struct PixelsTag, float>;
// Logical pixels times the window's scale factor: the unit of every scene primitive.
using DeviceUnits = Unit<struct DeviceUnitsTag, float>;
// Whole device pixels: window bounds for the platform, glyph and image raster bounds.
using PhysicalPixels = Unit<struct PhysicalPixelsTag, std::int32_t>;
// Multiples of the window's rem size.
using RemUnits = Unit<struct RemUnitsTag, float>;
using Radians = Unit<struct RadiansTag, float>;

constexpr Pixels px(float value) { return {value}; }
constexpr RemUnits rems(float value) { return {value}; }

// Rounds to nearest, halves away from zero, saturating at the 32-bit limits; NaN gives 0.
std::int32_t round_to_i32_saturating(float value);

}  // namespace dore

template <>
struct fmt::formatter<dore::Pixels> : fmt::formatter<float> {
  auto format(dore::Pixels value, fmt::format_context& context) const {
    return fmt::format_to(context.out(), "{} px", value.value);
  }
};
template <>
struct fmt::formatter<dore::DeviceUnits> : fmt::formatter<float> {
  auto format(dore::DeviceUnits value, fmt::format_context& context) const {
    return fmt::format_to(context.out(), "{}", value.value);
  }
};
template <>
struct fmt::formatter<dore::PhysicalPixels> : fmt::formatter<std::int32_t> {
  auto format(dore::PhysicalPixels value, fmt::format_context& context) const {
    return fmt::format_to(context.out(), "{} px (device)", value.value);
  }
};
template <>
struct fmt::formatter<dore::RemUnits> : fmt::formatter<float> {
  auto format(dore::RemUnits value, fmt::format_context& context) const {
    return fmt::format_to(context.out(), "{}rem", value.value);
  }
};
template <>
struct fmt::formatter<dore::Radians> : fmt::formatter<float> {
  auto format(dore::Radians value, fmt::format_context& context) const {
    return fmt::format_to(context.out(), "Radians({})", value.value);
  }
};
