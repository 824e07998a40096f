// The run types of shaped text. A `LineRun` is one styled stretch of a text; the shaper splits
// runs into what shaping needs (`LineLayoutRun`: font and sizes) and what painting needs
// (`LineStyleRun`: colours and decorations). Lengths are UTF-8 bytes; the runs of a text cover it
// from its start, in order.
#pragma once

#include <cstddef>
#include <optional>

#include <fmt/format.h>

#include "dore/color/color.h"
#include "dore/geometry/units.h"
#include "dore/text/font.h"
#include "dore/text_style/text_style.h"

namespace dore {

// The caller's form of a run, holding font, sizes and paint together. Its defaulted equality
// compares each field, length included, so a change of colour alone makes two runs differ here
// while their layout halves still match.
struct LineRun {
  std::size_t len = 0;
  FontId font_id{};
  Pixels font_size{};
  Pixels line_height{};
  Hsla color = Hsla::black();
  std::optional<Hsla> background_color;
  std::optional<UnderlineStyle> underline;
  std::optional<StrikethroughStyle> strikethrough;
  friend bool operator==(const LineRun&, const LineRun&) = default;
};

// Carries no colour or decoration, so repainting text in another colour leaves these runs equal.
struct LineLayoutRun {
  std::size_t len = 0;
  FontId font_id{};
  Pixels font_size{};
  Pixels line_height{};

  // Float fields compare as floats.
  bool shapes_like(const LineLayoutRun& other) const {
    // Leaves out the length: runs of 3 and 5 bytes in the same font and sizes are alike here, yet
    // unequal under `==`, which checks the length first.
    return font_id == other.font_id && font_size.value == other.font_size.value &&
           line_height.value == other.line_height.value;
  }
  friend bool operator==(const LineLayoutRun& a, const LineLayoutRun& b) { return a.len == b.len && a.shapes_like(b); }
};

// Holds nothing that moves a glyph; its length is its own, so its boundaries need not fall where
// those of the layout runs do.
struct LineStyleRun {
  std::size_t len = 0;
  Hsla color = Hsla::black();
  std::optional<Hsla> background_color;
  std::optional<UnderlineStyle> underline;
  std::optional<StrikethroughStyle> strikethrough;

  // An absent optional matches only another absent one: a run with a fully transparent background
  // does not paint like a run with none.
  bool paints_like(const LineStyleRun& other) const {
    return color == other.color && background_color == other.background_color && underline == other.underline &&
           strikethrough == other.strikethrough;
  }
  friend bool operator==(const LineStyleRun& a, const LineStyleRun& b) { return a.len == b.len && a.paints_like(b); }
};

}  // namespace dore

template <>
struct fmt::formatter<dore::LineLayoutRun> : fmt::formatter<std::string_view> {
  auto format(const dore::LineLayoutRun& run, fmt::format_context& context) const {
    return fmt::format_to(context.out(), "LineLayoutRun {{ len: {}, font_id: {}, font_size: {}, line_height: {} }}",
                          run.len, run.font_id, run.font_size, run.line_height);
  }
};
template <>
struct fmt::formatter<dore::LineStyleRun> : fmt::formatter<std::string_view> {
  // Absent decorations print as None and present ones as Some(...), so the two cases stay apart in
  // the output.
  auto format(const dore::LineStyleRun& run, fmt::format_context& context) const {
    return fmt::format_to(
        context.out(), "LineStyleRun {{ len: {}, color: {}, background_color: {}, underline: {}, strikethrough: {} }}",
        run.len, run.color, run.background_color ? fmt::format("Some({})", *run.background_color) : std::string("None"),
        run.underline ? fmt::format("Some({})", *run.underline) : std::string("None"),
        run.strikethrough ? fmt::format("Some({})", *run.strikethrough) : std::string("None"));
  }
};
template <>
struct fmt::formatter<dore::LineRun> : fmt::formatter<std::string_view> {
  auto format(const dore::LineRun& run, fmt::format_context& context) const {
    // Stops at the colour: runs that differ just in background, underline or strikethrough print
    // the same text although they compare unequal.
    return fmt::format_to(context.out(),
                          "LineRun {{ len: {}, font_id: {}, font_size: {}, line_height: {}, color: {} }}", run.len,
                          run.font_id, run.font_size, run.line_height, run.color);
  }
};
