// `Line`: the platform's shaped layout of one hard line, its glyph runs in text order, each with
// its glyphs (x within the line, y from the baseline, byte offset of the cluster they show), and
// placeholders for inline elements that the line layout inserts.
//
// Positions are in text order: a glyph's x is where the pen stands when the line is read from
// its first character on, whatever the direction of its script. Right-to-left runs (an odd
// bidirectional level) are drawn mirrored within their own extent and reordered on each visual
// line (visual_line.h); wrapping and measuring use the text-order positions as they are.
//
// What the text code relies on: glyph byte offsets are character boundaries below the line's
// length, glyph x ascends within a run, and every run of a line carries the same font size,
// ascent, descent and line height.
#pragma once

#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "dore/geometry/geometry.h"
#include "dore/text/font.h"

namespace dore {

struct Glyph {
  GlyphId id{};
  // x: the pen position in text order plus `offset_x`; y: from the baseline, downwards.
  Point<Pixels> position{};
  // How far the pen moves past the glyph.
  Pixels advance{};
  std::size_t utf8_ix = 0;
  bool is_emoji = false;
  // The shaper's horizontal offset of the glyph from its pen position (marks over their base).
  Pixels offset_x{};
  friend bool operator==(const Glyph&, const Glyph&) = default;
};
static_assert(sizeof(Glyph) <= 32, "a glyph stays four words");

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
  // The run's embedding level by the bidirectional algorithm: odd is right to left.
  std::uint8_t bidi_level = 0;

  std::size_t end() const { return utf8_ix + len; }
  bool is_rtl() const { return (bidi_level & 1) != 0; }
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
  // The paragraph's level (1: the line reads right to left), and whether any run is above level
  // 0, so that visual order differs from text order somewhere.
  std::uint8_t bidi_level = 0;
  bool reorders = false;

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
