// Style lengths and their arithmetic: resolving to pixels, handing to the layout engine, summing
// and interpolating.
//
// `FixedLength` is pixels or rems; `RelativeLength` adds a fraction of a parent size (1.0 is the
// whole); `Length` adds auto. Interpolation converts units at a fixed 16 pixels per rem,
// whatever the window's rem size, and leaves fractions and auto as they start.
#pragma once

#include <optional>

#include <fmt/format.h>

#include "dore/geometry/units.h"

namespace dore {

// The rem size that interpolation converts units with.
inline constexpr float kInterpolationPixelsPerRem = 16.0f;

struct FixedLength {
  enum class Kind : std::uint8_t { Pixels, Rems };
  Kind kind = Kind::Pixels;
  float value = 0;

  static constexpr FixedLength pixels(float value) { return {Kind::Pixels, value}; }
  static constexpr FixedLength rems(float value) { return {Kind::Rems, value}; }
  constexpr bool is_pixels() const { return kind == Kind::Pixels; }

  constexpr Pixels to_pixels(Pixels rem_size) const {
    return is_pixels() ? Pixels{value} : Pixels{value * rem_size.value};
  }
  // In the layout engine's form (its `length`), in device pixels.
  template <typename LayoutValue>
  LayoutValue to_layout(Pixels rem_size, float scale_factor) const {
    return LayoutValue::length(to_pixels(rem_size).value * scale_factor);
  }
  friend constexpr bool operator==(const FixedLength&, const FixedLength&) = default;
};

struct RelativeLength {
  enum class Kind : std::uint8_t { Fixed, Fraction };
  Kind kind = Kind::Fixed;
  FixedLength fixed{};
  float fraction = 0;

  static constexpr RelativeLength from(FixedLength length) { return {Kind::Fixed, length, 0}; }
  static constexpr RelativeLength fraction_of(float fraction) { return {Kind::Fraction, {}, fraction}; }
  static constexpr RelativeLength pixels(float value) { return from(FixedLength::pixels(value)); }
  static constexpr RelativeLength rems(float value) { return from(FixedLength::rems(value)); }
  constexpr bool is_fraction() const { return kind == Kind::Fraction; }

  // A fraction multiplies `base` resolved to pixels.
  constexpr Pixels to_pixels(FixedLength base, Pixels rem_size) const {
    return is_fraction() ? Pixels{fraction * base.to_pixels(rem_size).value} : fixed.to_pixels(rem_size);
  }
  // A fraction stays a fraction (the engine's `percent`); pixels and rems become device pixels.
  template <typename LayoutValue>
  LayoutValue to_layout(Pixels rem_size, float scale_factor) const {
    return is_fraction() ? LayoutValue::percent(fraction) : fixed.to_layout<LayoutValue>(rem_size, scale_factor);
  }
  friend constexpr bool operator==(const RelativeLength&, const RelativeLength&) = default;
};

struct Length {
  bool is_auto = true;
  RelativeLength definite{};

  static constexpr Length auto_() { return {}; }
  static constexpr Length from(RelativeLength length) { return {false, length}; }
  static constexpr Length pixels(float value) { return from(RelativeLength::pixels(value)); }
  static constexpr Length rems(float value) { return from(RelativeLength::rems(value)); }
  static constexpr Length fraction_of(float fraction) { return from(RelativeLength::fraction_of(fraction)); }

  // Auto stays auto (the engine's `auto_`).
  template <typename LayoutValue>
  LayoutValue to_layout(Pixels rem_size, float scale_factor) const {
    return is_auto ? LayoutValue::auto_() : definite.to_layout<LayoutValue>(rem_size, scale_factor);
  }
  friend constexpr bool operator==(const Length&, const Length&) = default;
};

// Pixels plus pixels, rems plus rems; a missing side or mixed units give none.
std::optional<FixedLength> add_lengths(std::optional<FixedLength> a, std::optional<FixedLength> b);

// Interpolation from `from` to `to` at progress t: the result takes the unit of `to`.
FixedLength lerp_length(const FixedLength& from, const FixedLength& to, float t);
// A fraction on either side keeps `from`.
RelativeLength lerp_length(const RelativeLength& from, const RelativeLength& to, float t);
// Auto on either side keeps `from`.
Length lerp_length(const Length& from, const Length& to, float t);
// An unset `from` stays unset; an unset `to` keeps `from`.
template <typename L>
std::optional<L> lerp_length(const std::optional<L>& from, const std::optional<L>& to, float t) {
  if (!from) return std::nullopt;
  if (!to) return from;
  return lerp_length(*from, *to, t);
}

}  // namespace dore

template <>
struct fmt::formatter<dore::FixedLength> : fmt::formatter<std::string_view> {
  auto format(const dore::FixedLength& length, fmt::format_context& context) const {
    return fmt::format_to(context.out(), "{}{}", length.value, length.is_pixels() ? "px" : "rem");
  }
};
template <>
struct fmt::formatter<dore::RelativeLength> : fmt::formatter<std::string_view> {
  auto format(const dore::RelativeLength& length, fmt::format_context& context) const {
    if (!length.is_fraction()) return fmt::format_to(context.out(), "{}", length.fixed);
    return fmt::format_to(context.out(), "{}%", percent_of(length.fraction));
  }
  // The fraction as a whole percentage, toward zero, saturating, NaN giving 0.
  static std::int32_t percent_of(float fraction);
};
template <>
struct fmt::formatter<dore::Length> : fmt::formatter<std::string_view> {
  auto format(const dore::Length& length, fmt::format_context& context) const {
    if (length.is_auto) return fmt::format_to(context.out(), "auto");
    return fmt::format_to(context.out(), "{}", length.definite);
  }
};
