// `Line`: the platform's shaped layout of one hard line, its glyph runs in text order, each with
// its glyphs (x within the line, y from the baseline, byte offset of the cluster they show), and
// placeholders for inline elements that the line layout inserts.
//
// What the text code relies on: glyph byte offsets are character boundaries below the line's
// length, glyph x ascends within a run, and every run of a line carries the same font size,
// ascent, descent and line height.
#pragma once

#include <cstddef>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "dore/geometry/geometry.h"
#include "dore/text/font.h"

namespace dore {

struct Glyph {
  GlyphId id{};
  Point<Pixels> position{};
  std::size_t utf8_ix = 0;
  bool is_emoji = false;
  friend bool operator==(const Glyph&, const Glyph&) = default;
};

struct GlyphRun {
  std::vector<Glyph> glyphs;
  std::size_t line_item_ix = 0;
  FontId font_id{};
  std::size_t len = 0;
  std::size_t utf8_ix = 0;
  Pixels font_size{};
  Pixels ascent{};
  Pixels descent{};
  Pixels line_height{};
  Pixels x{};
  Pixels width{};

  std::size_t end() const { return utf8_ix + len; }
  // The baseline's distance below the top of a visual line: the ascent, with the leading shared
  // above and below the glyphs.
  Pixels baseline_offset() const { return ascent + (line_height - ascent - descent) * 0.5f; }
  // Where glyph `i` ends: the next glyph's x, or the run's right edge for its last glyph.
  Pixels glyph_right(std::size_t i) const { return i + 1 < glyphs.size() ? glyphs[i + 1].position.x : x + width; }
  friend bool operator==(const GlyphRun&, const GlyphRun&) = default;
};

// Room kept in a line for an inline element.
struct SpanElement {
  Bounds<Pixels> bounds{};
  std::size_t utf8_ix = 0;
  friend bool operator==(const SpanElement&, const SpanElement&) = default;
};

using LineItem = std::variant<GlyphRun, SpanElement>;

struct Line {
  std::size_t len = 0;
  Size<Pixels> size{};
  std::vector<LineItem> items;

  // Numbers the runs in order; the height is the runs' line height.
  static Line from_runs(std::vector<GlyphRun> runs, std::size_t len, Pixels width);
  friend bool operator==(const Line&, const Line&) = default;
};

// The size and byte position of an inline element inside a text; after line layout its origin
// is its place relative to the line box.
struct SpanElementLayout {
  Bounds<Pixels> bounds{};
  std::size_t utf8_ix = 0;
  friend bool operator==(const SpanElementLayout&, const SpanElementLayout&) = default;
};

}  // namespace dore

template <>
struct fmt::formatter<dore::Glyph> : fmt::formatter<std::string_view> {
  auto format(const dore::Glyph& glyph, fmt::format_context& context) const {
    return fmt::format_to(context.out(), "Glyph {{ id: {}, position: {}, utf8_ix: {}, is_emoji: {} }}", glyph.id,
                          glyph.position, glyph.utf8_ix, glyph.is_emoji);
  }
};
template <>
struct fmt::formatter<dore::SpanElementLayout> : fmt::formatter<std::string_view> {
  auto format(const dore::SpanElementLayout& layout, fmt::format_context& context) const {
    return fmt::format_to(context.out(), "SpanElementLayout {{ bounds: {}, utf8_ix: {} }}", layout.bounds,
                          layout.utf8_ix);
  }
};
