// Font descriptors and the platform's identifiers: `Font` (family, features, fallbacks, weight,
// style) as the text system resolves it, `FontId` of a loaded face, `GlyphId` within a face, and
// the face metrics the painter culls with.
//
// Plain values. Two fonts are equal when every field is; weights compare as floats, and the hash
// covers the same fields (the weight by its bits).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include <fmt/format.h>

#include "dore/geometry/geometry.h"
#include "dore/shared_string/shared_string.h"
#include "dore/text_style/font_attributes.h"

namespace dore {

struct TextStyle;

struct Font {
  SharedString family;
  FontFeatures features{};
  std::optional<FontFallbacks> fallbacks;
  FontWeight weight{};
  FontStyle style = FontStyle::Normal;

  static Font from_text_style(const TextStyle& style);
  friend bool operator==(const Font& a, const Font& b) {
    return a.family == b.family && a.features == b.features && a.fallbacks == b.fallbacks &&
           a.weight.value == b.weight.value && a.style == b.style;
  }
};

// The platform's identifier of a loaded face.
struct FontId {
  std::uint64_t value = 0;
  friend constexpr bool operator==(const FontId&, const FontId&) = default;
};

struct GlyphId {
  std::uint32_t value = 0;
  friend constexpr bool operator==(const GlyphId&, const GlyphId&) = default;
};

// In design units unless noted; scale by font size / units_per_em.
struct FontMetrics {
  std::uint32_t units_per_em = 1000;
  float ascent = 0;
  float descent = 0;  // negative below the baseline
  float line_gap = 0;
  float underline_position = 0;
  float underline_thickness = 0;
  float cap_height = 0;
  float x_height = 0;
  Bounds<float> bounding_box{};

  // The bounding box scaled to a font size in pixels.
  Bounds<Pixels> scaled_bounding_box(Pixels font_size) const;
};

}  // namespace dore

template <>
struct std::hash<dore::Font> {
  std::size_t operator()(const dore::Font& font) const noexcept;
};
template <>
struct std::hash<dore::FontId> {
  std::size_t operator()(const dore::FontId& id) const noexcept { return std::hash<std::uint64_t>{}(id.value); }
};

template <>
struct fmt::formatter<dore::Font> : fmt::formatter<std::string_view> {
  fmt::format_context::iterator format(const dore::Font& font, fmt::format_context& context) const;
};
template <>
struct fmt::formatter<dore::FontId> : fmt::formatter<std::string_view> {
  auto format(const dore::FontId& id, fmt::format_context& context) const {
    return fmt::format_to(context.out(), "FontId({})", id.value);
  }
};
template <>
struct fmt::formatter<dore::GlyphId> : fmt::formatter<std::string_view> {
  auto format(const dore::GlyphId& id, fmt::format_context& context) const {
    return fmt::format_to(context.out(), "GlyphId({})", id.value);
  }
};
