// The wrap pass of line layout: one record per glyph or inline element, walked in line order.

#include <unicode/uchar.h>

#include <array>

#include "dore/text/line_box_state.h"
#include "vara/panic/panic.h"
#include "vara/text/text.h"
#include "xlog/log/log.h"

namespace dore {

namespace {

constexpr const char* kTarget = "dore::line::line_box_state";

struct SegmentGlyph {
  SegmentLineIx segment_line_ix{};
  std::size_t utf8_ix = 0;
  Pixels line_height{};
  Pixels width{};
  Pixels x{};
  std::optional<char32_t> ch;  // none: an inline element
  Bounds<Pixels> element_bounds{};
};

// Stands for an inline element where the wrap pass looks at the previous character.
constexpr char32_t kObjectReplacement = 0xFFFC;

struct BreakPoint {
  SegmentLineIx segment_line_ix{};
  std::size_t utf8_ix = 0;
  Pixels x{};
};

// The classes of the ASCII characters, read from the functions themselves once: the wrap pass asks
// about every character of a line.
struct AsciiClasses {
  std::array<bool, 0x80> word{};
  std::array<bool, 0x80> space{};
  AsciiClasses() {
    for (char32_t c = 0; c < 0x80; ++c) {
      word[c] = vara::is_word_char(c);
      space[c] = is_breaking_space(c);
    }
  }
};

const AsciiClasses& ascii_classes() {
  static const AsciiClasses classes;
  return classes;
}

std::string_view char_at(std::string_view text, std::size_t utf8_ix) {
  return text.substr(utf8_ix, vara::decode_utf8_at(text, utf8_ix).len);
}

// Calls `f(const SegmentGlyph&)` for each glyph and inline element of `line` in line order,
// stopping when it answers false. Walked in place: a long line makes no copy of its glyphs.
template <typename F>
void for_each_segment_glyph(std::string_view text, const Line& line, F&& f) {
  for (std::size_t item_ix = 0; item_ix < line.items.size(); ++item_ix) {
    const auto& item = line.items[item_ix];
    if (const auto* element = std::get_if<SpanElement>(&item)) {
      if (!f(SegmentGlyph{{item_ix, 0},
                          element->utf8_ix,
                          element->bounds.size.height,
                          element->bounds.size.width,
                          element->bounds.origin.x,
                          std::nullopt,
                          element->bounds})) {
        return;
      }
      continue;
    }
    const auto& run = std::get<GlyphRun>(item);
    for (std::size_t glyph_ix = 0; glyph_ix < run.glyphs.size(); ++glyph_ix) {
      const Glyph& glyph = run.glyphs[glyph_ix];
      if (glyph.utf8_ix >= text.size()) {
        VARA_PANIC("glyph byte offset {} is not a character boundary of a line of {} bytes", glyph.utf8_ix,
                   text.size());
      }
      // An ASCII byte is a whole character; only other bytes need the boundary check and decoding.
      char32_t ch = static_cast<unsigned char>(text[glyph.utf8_ix]);
      if (ch >= 0x80) {
        if (!vara::is_char_boundary(text, glyph.utf8_ix)) {
          VARA_PANIC("glyph byte offset {} is not a character boundary of a line of {} bytes", glyph.utf8_ix,
                     text.size());
        }
        ch = vara::decode_utf8_at(text, glyph.utf8_ix).value;
      }
      if (!f(SegmentGlyph{{item_ix, glyph_ix},
                          glyph.utf8_ix,
                          run.line_height,
                          run.glyph_right(glyph_ix) - glyph.position.x,
                          glyph.position.x,
                          ch,
                          {}})) {
        return;
      }
    }
  }
}

// Whether wrapping `line` at `wrap_width` breaks nowhere, without classifying its characters:
// true when the line has no inline elements and no glyph's right edge, measured as the wrap pass
// measures it, passes the width. A line at its own width or wider (a max-content measurement
// laid out at the width it gave) is then one visual line. Checks the glyph offsets as the pass does.
bool fits_unbroken(std::string_view text, const Line& line, Pixels wrap_width) {
  if (line.size.width > wrap_width) return false;
  for (const auto& item : line.items) {
    const auto* run = std::get_if<GlyphRun>(&item);
    if (run == nullptr) return false;
    for (std::size_t glyph_ix = 0; glyph_ix < run->glyphs.size(); ++glyph_ix) {
      const Glyph& glyph = run->glyphs[glyph_ix];
      if (glyph.utf8_ix >= text.size() ||
          (static_cast<unsigned char>(text[glyph.utf8_ix]) >= 0x80 && !vara::is_char_boundary(text, glyph.utf8_ix))) {
        VARA_PANIC("glyph byte offset {} is not a character boundary of a line of {} bytes", glyph.utf8_ix,
                   text.size());
      }
      Pixels width = run->glyph_right(glyph_ix) - glyph.position.x;
      if (glyph.position.x + width > wrap_width) return false;
    }
  }
  return true;
}

// What the wrap pass gives a line that fits_unbroken: one visual line as high as its first
// glyph's run, or as the line when it has no glyphs.
LineBoxState unbroken_line(std::shared_ptr<const Line> line, Pixels wrap_width) {
  Pixels height = line->size.height;
  for (const auto& item : line->items) {
    const auto& run = std::get<GlyphRun>(item);
    if (!run.glyphs.empty()) {
      height = run.line_height;
      break;
    }
  }
  LineBoxState state;
  state.segments.push_back(Segment{{0, 0}, 0, line->len, {}, height, line->size.width});
  state.size = {wrap_width.min(line->size.width), height};
  state.wrap_width = wrap_width;
  state.shared_line = std::move(line);
  return state;
}

}  // namespace

bool is_breaking_space(char32_t c) {
  // The ASCII white space (tab to carriage return and the space), without asking ICU.
  if (c < 0x80) return c == U' ' || (c >= 0x09 && c <= 0x0D);
  return c != 0x00A0 && c != 0x2007 && c != 0x202F && u_isUWhiteSpace(static_cast<UChar32>(c));
}

bool is_break_before(char32_t ch, std::optional<char32_t> prev, bool wrap_anywhere) {
  bool word = vara::is_word_char(ch);
  bool prev_space = prev && is_breaking_space(*prev);
  return (word && (prev_space || wrap_anywhere)) || (!word && !is_breaking_space(ch));
}

LineBoxState wrap_line(std::string_view text, std::shared_ptr<const Line> shared, Pixels wrap_width,
                       std::optional<std::size_t> line_clamp, OverflowWrap overflow_wrap) {
  const Line& line = *shared;
  if (fits_unbroken(text, line, wrap_width)) return unbroken_line(std::move(shared), wrap_width);
  LineBoxState state;
  std::vector<SpanElementLayout> element_layouts;
  std::vector<Segment>& segments = state.segments;
  std::optional<char32_t> prev;
  // Whether `prev` is a breaking space, kept beside it so that each character is classified once.
  bool prev_space = false;
  const bool wrap_anywhere = overflow_wrap == OverflowWrap::WrapAnywhere;
  const bool debug = xlog::enabled(xlog::Level::Debug);
  const AsciiClasses& ascii = ascii_classes();
  std::optional<BreakPoint> break_point;
  std::optional<std::size_t> prev_glyph_utf8_ix;
  Pixels segment_start_x{};
  Pixels running_height{};

  for_each_segment_glyph(text, line, [&](const SegmentGlyph& c) {
    if (!c.ch) {
      element_layouts.push_back(SpanElementLayout{c.element_bounds, c.utf8_ix});
      // An element after a space starts a piece that the text right after it belongs to.
      if (prev_space) break_point = BreakPoint{c.segment_line_ix, c.utf8_ix, c.x};
      if (prev) prev = kObjectReplacement;
      prev_space = false;
      return true;
    }
    if (segments.empty()) segments.push_back(Segment{{0, 0}, 0, 0, {}, c.line_height, {}});
    char32_t ch = *c.ch;
    if (ch == U'\n') return true;
    // Glyphs of one cluster share its offset: a visual line never starts inside a cluster.
    bool starts_cluster = prev_glyph_utf8_ix != c.utf8_ix;
    prev_glyph_utf8_ix = c.utf8_ix;
    bool space = ch < 0x80 ? ascii.space[ch] : is_breaking_space(ch);
    if (debug) {
      XLOG_DEBUG(kTarget, "segment_glyph.char={:?}, utf8_ix={}, is_word_char={}", char_at(text, c.utf8_ix), c.utf8_ix,
                 vara::is_word_char(ch));
    }
    if (starts_cluster) {
      // As is_break_before, with the two characters' classes at hand.
      bool word = ch < 0x80 ? ascii.word[ch] : vara::is_word_char(ch);
      if ((word && (prev_space || wrap_anywhere)) || (!word && !space)) {
        break_point = BreakPoint{c.segment_line_ix, c.utf8_ix, c.x};
        if (debug) {
          XLOG_DEBUG(kTarget, "segment_glyph.char={:?}, word_utf8_ix= {}", char_at(text, c.utf8_ix), c.utf8_ix);
        }
      }
    }
    running_height = running_height.max(c.line_height);
    prev = ch;
    prev_space = space;
    // Spaces hang past the wrap width: they never push the next word down by themselves.
    if (space) return true;
    // A break at an earlier word start can leave this glyph still overflowing the new visual
    // line: it is then broken before as well.
    bool clamped = false;
    while (c.x + c.width - segment_start_x > wrap_width) {
      const Segment& current = segments.back();
      std::optional<BreakPoint> start;
      if (break_point && break_point->utf8_ix > current.utf8_ix) {
        start = break_point;
      } else if (starts_cluster && c.utf8_ix > current.utf8_ix) {
        // No break opportunity on this visual line: a word wider than the line breaks before
        // the character that overflows.
        start = BreakPoint{c.segment_line_ix, c.utf8_ix, c.x};
      }
      if (!start) break;
      // A clamped line keeps the rest of its text in its last visual line.
      if (line_clamp && segments.size() >= *line_clamp) {
        clamped = true;
        break;
      }
      XLOG_DEBUG(kTarget, "width={}, segment_glyph.char={:?}, segment_glyph.utf8_ix={}",
                 c.x + c.width - segment_start_x, char_at(text, c.utf8_ix), c.utf8_ix);
      segments.push_back(Segment{start->segment_line_ix, start->utf8_ix, 0, start->x, running_height, {}});
      segment_start_x = start->x;
      running_height = Pixels{};
      break_point.reset();
    }
    return !clamped;
  });
  if (segments.empty()) segments.push_back(Segment{{0, 0}, 0, 0, {}, line.size.height, {}});

  for (std::size_t i = 0; i < segments.size(); ++i) {
    bool last = i + 1 == segments.size();
    segments[i].len = (last ? line.len : segments[i + 1].utf8_ix) - segments[i].utf8_ix;
    segments[i].width = (last ? line.size.width : segments[i + 1].position_x_in_line) - segments[i].position_x_in_line;
  }
  if (!element_layouts.empty()) {
    Pixels above{};
    std::size_t element_ix = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
      Segment& segment = segments[i];
      bool last = i + 1 == segments.size();
      for (; element_ix < element_layouts.size(); ++element_ix) {
        SpanElementLayout& element = element_layouts[element_ix];
        // By position: a visual line that starts at a glyph after an element leaves the element
        // on the line above, whatever their offsets.
        if (!last && !(element.bounds.origin.x < segments[i + 1].position_x_in_line)) break;
        segment.height = segment.height.max(element.bounds.size.height);
        element.bounds.origin.x -= segment.position_x_in_line;
        element.bounds.origin.y += above;
      }
      above += segment.height;
    }
    state.span_element_layouts = std::move(element_layouts);
  }
  Pixels height{};
  for (const auto& segment : segments) height += segment.height;
  state.size = {wrap_width.min(line.size.width), height};
  state.wrap_width = wrap_width;
  state.shared_line = std::move(shared);
  return state;
}

}  // namespace dore
