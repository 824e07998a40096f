// TextStyle: how text is set (font, size, line height, colours, decorations, wrapping,
// alignment, truncation, clamping), and TextStyleRefinement, its all-optional form.
//
// Refining writes every set field of the refinement over the target and never clears a field.
// Feature and fallback lists are shared on refinement, not copied. The window resolves the text
// style of an element by refining `TextStyle{}` with its stack of refinements, bottom to top.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "dore/color/color.h"
#include "dore/geometry/length.h"
#include "dore/geometry/units.h"
#include "dore/shared_string/shared_string.h"
#include "dore/text_style/font_attributes.h"

namespace dore {

struct UnderlineStyle {
  Pixels thickness{};
  std::optional<Hsla> color;  // unset: the text colour
  bool wavy = false;
  friend bool operator==(const UnderlineStyle&, const UnderlineStyle&) = default;
};

struct StrikethroughStyle {
  Pixels thickness{};
  std::optional<Hsla> color;
  friend bool operator==(const StrikethroughStyle&, const StrikethroughStyle&) = default;
};

enum class WhiteSpace : std::uint8_t { Normal, Nowrap };
enum class TextAlign : std::uint8_t { Left, Center, Right };
enum class OverflowWrap : std::uint8_t { WrapNormal, WrapAnywhere, WrapBreakWord };

// Truncation at the end or at the start of the text, marked by `ellipsis` (for example "…").
struct TextOverflow {
  enum class Kind : std::uint8_t { Truncate, TruncateStart };
  Kind kind = Kind::Truncate;
  SharedString ellipsis;

  static TextOverflow truncate(SharedString ellipsis) { return {Kind::Truncate, std::move(ellipsis)}; }
  static TextOverflow truncate_start(SharedString ellipsis) { return {Kind::TruncateStart, std::move(ellipsis)}; }
  friend bool operator==(const TextOverflow&, const TextOverflow&) = default;
};

struct TextStyleRefinement;

struct TextStyle {
  Hsla color = Hsla::black();
  SharedString font_family = SharedString::from_static(".SystemUIFont");
  FontFeatures font_features{};
  std::optional<FontFallbacks> font_fallbacks;
  FixedLength font_size = FixedLength::rems(1);
  RelativeLength line_height = RelativeLength::fraction_of(1.618034f);
  FontWeight font_weight{};
  FontStyle font_style = FontStyle::Normal;
  std::optional<Hsla> background_color;
  std::optional<UnderlineStyle> underline;
  std::optional<StrikethroughStyle> strikethrough;
  WhiteSpace white_space = WhiteSpace::Normal;
  TextAlign text_align = TextAlign::Left;
  std::optional<TextOverflow> text_overflow;
  std::optional<std::uint32_t> line_clamp;
  std::optional<OverflowWrap> overflow_wrap;

  void refine(const TextStyleRefinement& refinement);
  TextStyle refined(const TextStyleRefinement& refinement) const {
    TextStyle copy = *this;
    copy.refine(refinement);
    return copy;
  }

  Pixels font_size_in_pixels(Pixels rem_size) const { return font_size.to_pixels(rem_size); }
  // A fraction of the font size or an absolute height, rounded to whole pixels (halves away
  // from zero).
  Pixels line_height_in_pixels(Pixels rem_size) const;

  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextStyleRefinement {
  std::optional<Hsla> color;
  std::optional<SharedString> font_family;
  std::optional<FontFeatures> font_features;
  std::optional<FontFallbacks> font_fallbacks;
  std::optional<FixedLength> font_size;
  std::optional<RelativeLength> line_height;
  std::optional<FontWeight> font_weight;
  std::optional<FontStyle> font_style;
  std::optional<Hsla> background_color;
  std::optional<UnderlineStyle> underline;
  std::optional<StrikethroughStyle> strikethrough;
  std::optional<WhiteSpace> white_space;
  std::optional<TextAlign> text_align;
  std::optional<TextOverflow> text_overflow;
  std::optional<std::uint32_t> line_clamp;
  std::optional<OverflowWrap> overflow_wrap;

  // Every set field of `other` overwrites this one's.
  void refine(const TextStyleRefinement& other);
  // True only when none of the sixteen fields is set.
  bool is_empty() const;

  friend bool operator==(const TextStyleRefinement&, const TextStyleRefinement&) = default;
};

}  // namespace dore

template <>
struct fmt::formatter<dore::UnderlineStyle> : fmt::formatter<std::string_view> {
  auto format(const dore::UnderlineStyle& value, fmt::format_context& context) const {
    return fmt::format_to(context.out(), "UnderlineStyle {{ thickness: {}, color: {}, wavy: {} }}", value.thickness,
                          value.color ? fmt::format("Some({})", *value.color) : std::string("None"), value.wavy);
  }
};
template <>
struct fmt::formatter<dore::StrikethroughStyle> : fmt::formatter<std::string_view> {
  auto format(const dore::StrikethroughStyle& value, fmt::format_context& context) const {
    return fmt::format_to(context.out(), "StrikethroughStyle {{ thickness: {}, color: {} }}", value.thickness,
                          value.color ? fmt::format("Some({})", *value.color) : std::string("None"));
  }
};
template <>
struct fmt::formatter<dore::WhiteSpace> : fmt::formatter<std::string_view> {
  auto format(dore::WhiteSpace value, fmt::format_context& context) const {
    return fmt::format_to(context.out(), "{}", value == dore::WhiteSpace::Normal ? "Normal" : "Nowrap");
  }
};
template <>
struct fmt::formatter<dore::TextAlign> : fmt::formatter<std::string_view> {
  auto format(dore::TextAlign value, fmt::format_context& context) const {
    static constexpr const char* kNames[] = {"Left", "Center", "Right"};
    return fmt::format_to(context.out(), "{}", kNames[static_cast<int>(value)]);
  }
};
template <>
struct fmt::formatter<dore::OverflowWrap> : fmt::formatter<std::string_view> {
  auto format(dore::OverflowWrap value, fmt::format_context& context) const {
    static constexpr const char* kNames[] = {"WrapNormal", "WrapAnywhere", "WrapBreakWord"};
    return fmt::format_to(context.out(), "{}", kNames[static_cast<int>(value)]);
  }
};
template <>
struct fmt::formatter<dore::TextOverflow> : fmt::formatter<std::string_view> {
  auto format(const dore::TextOverflow& value, fmt::format_context& context) const {
    return fmt::format_to(context.out(), "{}(\"{}\")",
                          value.kind == dore::TextOverflow::Kind::Truncate ? "Truncate" : "TruncateStart",
                          value.ellipsis.view());
  }
};
template <>
struct fmt::formatter<dore::TextStyleRefinement> : fmt::formatter<std::string_view> {
  fmt::format_context::iterator format(const dore::TextStyleRefinement& value, fmt::format_context& context) const;
};
