// LineBoxState: one hard line laid out for painting and hit testing: the shaped line with room
// made for its inline elements, and its visual lines (`Segment`s) when it was wrapped to a width.
//
// Built once per cache key (see line_box_state_cache.h) and immutable afterwards. Wrapping
// breaks at word starts, before characters that are neither word characters nor spaces and
// before an inline element that follows a space (the text right after an element stays with it);
// spaces at a break hang past the wrap width instead of pushing a word down; a word wider than
// the width is broken before its first character that overflows. `WrapAnywhere` lets a line
// break before any word character.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "dore/text/line.h"
#include "dore/text/line_cache_key.h"
#include "dore/text/platform_text_system.h"

namespace dore {

// Where a visual line starts among the line's items: the item and the glyph within it.
struct SegmentLineIx {
  std::size_t line_item_ix = 0;
  std::size_t glyph_ix = 0;
  friend constexpr bool operator==(const SegmentLineIx&, const SegmentLineIx&) = default;
};

// One visual line.
struct Segment {
  SegmentLineIx segment_line_ix{};
  std::size_t utf8_ix = 0;
  std::size_t len = 0;
  Pixels position_x_in_line{};
  Pixels height{};
  Pixels width{};

  std::size_t end() const { return utf8_ix + len; }
  friend bool operator==(const Segment&, const Segment&) = default;
};

struct LineBoxState {
  // The inline elements as placed: x relative to their visual line, y from the box's top.
  std::optional<std::vector<SpanElementLayout>> span_element_layouts;
  std::optional<Pixels> wrap_width;
  // The shaped line, shared by the states of one line laid out at several widths, so that a long
  // paragraph's glyphs are held once.
  std::shared_ptr<const Line> shared_line;
  Size<Pixels> size{};
  std::vector<Segment> segments;
  // The widest piece that wrapping may not break, for normal wrapping and for wrapping anywhere:
  // filled in on the main thread when a min-content probe first asks, so that probing a long
  // line again in later frames does not walk its glyphs again.
  mutable std::optional<Pixels> unbreakable_width[2];

  // The shaped line; an empty one before a line was set.
  const Line& line() const;
};

// White space that may end a line; the no-break spaces keep their words together.
bool is_breaking_space(char32_t c);
// Whether a line may break before `ch`, after `prev` (U+FFFC for an inline element, none at the
// line's start), by the rules above.
bool is_break_before(char32_t ch, std::optional<char32_t> prev, bool wrap_anywhere);

// Shapes the key's text with the platform and lays it out: inline elements, then wrapping.
LineBoxState build_line_box_state(PlatformTextSystem& platform, const LineCacheKeyRef& key);
// The same from `line`, what the platform shaped for the key's text and runs already.
LineBoxState build_line_box_state(Line line, const LineCacheKeyRef& key);
// The same sharing `line` with the state where no inline element changes it.
LineBoxState build_line_box_state(std::shared_ptr<const Line> line, const LineCacheKeyRef& key);

// The line with room made for `elements` (ascending `utf8_ix`): later runs shift right, a run an
// element falls inside is split there, and elements at the line's end follow the last run.
Line place_span_elements(Line line, std::span<const SpanElementLayout> elements);

// Cuts a shaped line into visual lines no wider than `wrap_width` (spaces excepted).
LineBoxState wrap_line(std::string_view text, std::shared_ptr<const Line> line, Pixels wrap_width,
                       std::optional<std::size_t> line_clamp, OverflowWrap overflow_wrap);

}  // namespace dore

template <>
struct fmt::formatter<dore::Segment> : fmt::formatter<std::string_view> {
  auto format(const dore::Segment& s, fmt::format_context& context) const {
    return fmt::format_to(
        context.out(),
        "Segment {{ segment_line_ix: ({}, {}), utf8_ix: {}, len: {}, position_x_in_line: {}, height: {}, width: {} }}",
        s.segment_line_ix.line_item_ix, s.segment_line_ix.glyph_ix, s.utf8_ix, s.len, s.position_x_in_line, s.height,
        s.width);
  }
};
template <>
struct fmt::formatter<dore::LineBoxState> : fmt::formatter<std::string_view> {
  fmt::format_context::iterator format(const dore::LineBoxState& state, fmt::format_context& context) const;
};
