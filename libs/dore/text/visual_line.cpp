/*
 * Places the part of a laid out line that falls on one visual line, and answers caret, hit test
 * and selection queries from that placement. The constructor cuts the runs at the segment's
 * borders into pieces, asks for their visual order and gives each a left edge. The queries then
 * convert between text-order x, as wrapping measured it, and drawn x, mirroring right-to-left
 * pieces. The pieces are kept both in text order and from the left, as offsets follow the first
 * and screen positions the second. They refer to items by index, so the LineBoxState must outlive
 * the VisualLine.
 */
#include "dore/text/visual_line.h"

#include <algorithm>
#include <cmath>

#include "dore/text/bidi.h"

namespace dore {

namespace {

// The text-order x where glyph `g` of `run` starts, and where it ends.
Pixels glyph_start(const GlyphRun& run, std::size_t g) { return g == 0 ? run.x : run.glyphs[g].position.x; }
Pixels glyph_end(const GlyphRun& run, std::size_t g) { return run.glyph_right(g); }

// An inline element takes the direction around it: that of the runs on both sides when they
// agree, else the paragraph's.
std::uint8_t element_level(const Line& line, std::size_t item_ix) {
  // The search passes over other elements to the nearest run on each side, and may reach runs on a
  // neighbouring visual line. With equal directions the lower level wins: between levels 1 and 3
  // the element gets 1 and stays out of the deeper nesting. With no run on one side, the
  // paragraph's level is used.
  const GlyphRun* before = nullptr;
  const GlyphRun* after = nullptr;
  for (std::size_t i = item_ix; i-- > 0 && !before;) before = std::get_if<GlyphRun>(&line.items[i]);
  for (std::size_t i = item_ix + 1; i < line.items.size() && !after; ++i) after = std::get_if<GlyphRun>(&line.items[i]);
  if (before && after && before->is_rtl() == after->is_rtl()) return std::min(before->bidi_level, after->bidi_level);
  return line.bidi_level;
}

}  // namespace

VisualLine::VisualLine(const LineBoxState& state, std::size_t segment_ix) : state_(state) {
  const auto& items = state.line().items;
  const Segment& segment = state.segments[segment_ix];
  const Segment* next = segment_ix + 1 < state.segments.size() ? &state.segments[segment_ix + 1] : nullptr;
  utf8_ix_ = segment.utf8_ix;
  end_ = next ? next->utf8_ix : state.line().len;
  // With no items there are no pieces: caret_x then gives 0 and index_at the segment's start.
  if (items.empty()) return;
  std::size_t first_item = segment.segment_line_ix.line_item_ix;
  // The item where the next line starts is included, as a run may be split between both lines. The
  // last segment runs to the last item.
  std::size_t last_item = std::min(next ? next->segment_line_ix.line_item_ix : items.size() - 1, items.size() - 1);
  // Filled in step with text_order_, since visual_order returns indexes that are used for both.
  std::vector<std::uint8_t> levels;
  for (std::size_t item_ix = first_item; item_ix <= last_item; ++item_ix) {
    if (const auto* element = std::get_if<SpanElement>(&items[item_ix])) {
      // An element where the next visual line starts belongs to that line.
      if (next && item_ix == next->segment_line_ix.line_item_ix) continue;
      VisualPiece piece{item_ix, 0, 0, element->bounds.origin.x, element->bounds.origin.x + element->bounds.size.width};
      std::uint8_t level = state.line().reorders ? element_level(state.line(), item_ix) : 0;
      piece.rtl = (level & 1) != 0;
      text_order_.push_back(piece);
      levels.push_back(level);
      continue;
    }
    const auto& run = std::get<GlyphRun>(items[item_ix]);
    // A run split by wrapping gives each line its own glyph range: if the next line starts at
    // glyph 8 of an 11 glyph run, this line takes 0 to 8 and the next 8 to 11.
    std::size_t first = item_ix == first_item ? segment.segment_line_ix.glyph_ix : 0;
    std::size_t end =
        next && item_ix == next->segment_line_ix.line_item_ix ? next->segment_line_ix.glyph_ix : run.glyphs.size();
    // Happens when the next line starts at this run's first glyph. An empty piece must not be
    // kept, because start_offset reads the first glyph of a run's piece.
    if (first >= end) continue;
    VisualPiece piece{item_ix, first, end, glyph_start(run, first),
                      end == run.glyphs.size() ? run.x + run.width : run.glyphs[end].position.x};
    piece.rtl = run.is_rtl();
    text_order_.push_back(piece);
    levels.push_back(run.bidi_level);
  }
  visual_order_.resize(text_order_.size());
  visual_order(levels, visual_order_);
  // Widths are added up from the left. For a 40 px Hebrew piece followed by 20 px of Latin in a
  // right-to-left paragraph, the Latin piece gets x 0 and the Hebrew one x 20.
  Pixels x{};
  for (std::size_t ix : visual_order_) {
    VisualPiece& piece = text_order_[ix];
    // A line that does not reorder keeps the positions wrapping gave it, to the last bit.
    piece.x = state.line().reorders ? x : piece.start - segment.position_x_in_line;
    x = piece.x + piece.width();
  }
  pieces_.reserve(visual_order_.size());
  // Copied only now that x is set, so that both lists hold the same positions.
  for (std::size_t ix : visual_order_) pieces_.push_back(text_order_[ix]);
}

Pixels VisualLine::glyph_x(const VisualPiece& piece, const Glyph& glyph) {
  if (!piece.rtl) return piece.x + (glyph.position.x - piece.start);
  // Mirrored about the glyph's own pen step, its shaping offset kept.
  Pixels pen = glyph.position.x - glyph.offset_x;
  // For a piece from 30 to 60 drawn at x 30, a glyph with pen 30, advance 10 and no offset lands
  // at 30 + (60 - 40) = 50, the rightmost place.
  return piece.x + (piece.end - (pen + glyph.advance)) + glyph.offset_x;
}

// Null for an inline element, which is how the callers tell the two kinds of piece apart.
const GlyphRun* VisualLine::run_of(const VisualPiece& piece) const {
  return std::get_if<GlyphRun>(&state_.line().items[piece.item_ix]);
}

std::size_t VisualLine::start_offset(const VisualPiece& piece) const {
  if (const GlyphRun* run = run_of(piece)) return run->glyphs[piece.first_glyph].utf8_ix;
  return std::get<SpanElement>(state_.line().items[piece.item_ix]).utf8_ix;
}

// Takes the index in text order, not the visual one: a piece ends where the next in the text
// begins, which may be drawn on its other side.
std::size_t VisualLine::end_offset(std::size_t text_order_ix) const {
  if (text_order_ix + 1 < text_order_.size()) return start_offset(text_order_[text_order_ix + 1]);
  return end_;
}

template <typename F>
void VisualLine::for_each_caret(F&& visit) const {
  // Kept across pieces, so a cluster that continues in the next piece is still visited once.
  // Elements are passed over, and the end of the line is left to the callers.
  std::optional<std::size_t> previous;
  for (const VisualPiece& piece : text_order_) {
    const GlyphRun* run = run_of(piece);
    if (!run) continue;
    for (std::size_t g = piece.first_glyph; g < piece.end_glyph; ++g) {
      const Glyph& glyph = run->glyphs[g];
      // Glyphs of one cluster share its offset; the caret stands at the cluster's first glyph.
      if (glyph.utf8_ix == previous) continue;
      previous = glyph.utf8_ix;
      visit(glyph.utf8_ix, piece.rtl ? piece.place(glyph.position.x - glyph.offset_x) : piece.place(glyph.position.x));
    }
  }
}

Pixels VisualLine::caret_x(std::size_t utf8_ix) const {
  if (utf8_ix < end_) {
    // The first glyph of the cluster that holds the offset.
    std::optional<Pixels> exact;
    // The closest cluster start before the offset. With a two-byte letter at 3, offset 4 gets the
    // caret of 3.
    std::optional<std::pair<std::size_t, Pixels>> holder;
    for_each_caret([&](std::size_t ix, Pixels x) {
      if (exact) return;
      if (ix == utf8_ix) exact = x;
      if (ix < utf8_ix && (!holder || ix > holder->first)) holder = {ix, x};
    });
    if (exact) return *exact;
    if (holder) return holder->second;
  }
  // The trailing edge of the text-order last piece.
  if (text_order_.empty()) return Pixels{};
  // This edge is the right one for a left-to-right piece and the left one for a right-to-left
  // piece. Offsets before the line's first glyph, as when it starts with an element, also end up
  // here.
  return text_order_.back().place(text_order_.back().end);
}

std::size_t VisualLine::index_at(Pixels x) const {
  if (pieces_.empty()) return utf8_ix_;
  // Takes the last piece whose left edge is not beyond x. The first one stays chosen for a point
  // left of the line.
  std::size_t visual_ix = 0;
  for (std::size_t i = 1; i < pieces_.size(); ++i) {
    if (pieces_[i].x <= x) visual_ix = i;
  }
  const VisualPiece* piece = &pieces_[visual_ix];
  std::size_t text_order_ix = visual_order_[visual_ix];
  const GlyphRun* run = run_of(*piece);
  if (!run) return start_offset(*piece);
  // The point in the piece's text order: mirrored for a right-to-left piece.
  Pixels along = x - piece->x;
  // With a right-to-left piece from 30 to 60 drawn at x 30, a point at 45 gives 60 - 15 = 45, and
  // one at 32 gives 58, in the last glyph.
  Pixels text_x = piece->rtl ? piece->end - along : piece->start + along;
  if (text_x < piece->start) return start_offset(*piece);
  for (std::size_t g = piece->first_glyph; g < piece->end_glyph; ++g) {
    if (glyph_end(*run, g) > text_x) return run->glyphs[g].utf8_ix;
  }
  // Beyond the last glyph in text order, which is right of a left-to-right piece but left of a
  // right-to-left one.
  return end_offset(text_order_ix);
}

std::size_t VisualLine::nearest_index(Pixels x) const {
  std::size_t best = utf8_ix_;
  float best_distance = INFINITY;
  for_each_caret([&](std::size_t ix, Pixels caret) {
    float distance = std::abs((caret - x).value);
    // On a tie the caret visited first, the earlier in the text, stays. At x 58, with carets of
    // offsets 3 and 9 both at 60, the answer is 3.
    if (distance < best_distance) {
      best = ix;
      best_distance = distance;
    }
  });
  // The end has no glyph of its own on this line, so its caret is measured separately.
  if (end_ > utf8_ix_ && std::abs((caret_x(end_) - x).value) < best_distance) best = end_;
  return best;
}

std::vector<std::pair<Pixels, Pixels>> VisualLine::extents(std::size_t start, std::size_t end) const {
  std::vector<std::pair<Pixels, Pixels>> found;
  auto add = [&](Pixels left, Pixels right) {
    // In a right-to-left piece the text-order start is placed right of the end, so the edges
    // arrive swapped.
    if (right < left) std::swap(left, right);
    // Comparing with the last stretch is enough, as pieces come from the left and each adds at
    // most one. Stretches 0 to 30 and 30 to 60 become 0 to 60.
    if (!found.empty() && left <= found.back().second && right >= found.back().first) {
      found.back().first = found.back().first.min(left);
      found.back().second = found.back().second.max(right);
    } else {
      found.emplace_back(left, right);
    }
  };
  for (const VisualPiece& piece : pieces_) {
    const GlyphRun* run = run_of(piece);
    if (!run) {
      std::size_t at = std::get<SpanElement>(state_.line().items[piece.item_ix]).utf8_ix;
      if (at >= start && at < end) add(piece.x, piece.x + piece.width());
      continue;
    }
    // The selected glyphs of a piece follow one another in text order, so they cover one stretch.
    std::optional<Pixels> from, to;
    for (std::size_t g = piece.first_glyph; g < piece.end_glyph; ++g) {
      std::size_t at = run->glyphs[g].utf8_ix;
      // A glyph counts by the offset where its cluster starts, so a range that lies inside one
      // character covers nothing.
      if (at < start || at >= end) continue;
      if (!from) from = glyph_start(*run, g);
      to = glyph_end(*run, g);
    }
    if (from) add(piece.place(*from), piece.place(*to));
  }
  return found;
}

}  // namespace dore
