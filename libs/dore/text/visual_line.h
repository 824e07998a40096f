// Where the text of one visual line is drawn. Line layout keeps text order; on a visual line
// whose runs are not all left to right the pieces (the parts of its runs and inline elements that
// lie on it) are put in visual order by their bidirectional levels, and a right-to-left piece is
// drawn mirrored within its own extent. Painting, carets, hit tests and selection highlights all
// ask here, so that they agree with what is drawn; a line that does not reorder is laid out
// left to right in text order, as it always was.
//
// Offsets are byte offsets into the hard line; x is measured from the visual line's left edge,
// before alignment. A caret at an offset stands at the leading edge of the character there (its
// left for left-to-right text, its right for right-to-left text); at the end of the visual line,
// at the trailing edge of its last character.
#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "dore/text/line_box_state.h"

namespace dore {

struct VisualPiece {
  std::size_t item_ix = 0;
  // The piece's glyphs within its run; both 0 for an inline element.
  std::size_t first_glyph = 0;
  std::size_t end_glyph = 0;
  // Its text-order extent in the line, as wrapping measures it.
  Pixels start{};
  Pixels end{};
  // Its left edge on the visual line.
  Pixels x{};
  bool rtl = false;

  Pixels width() const { return end - start; }
  // Where a text-order x within the piece lies on the visual line.
  Pixels place(Pixels text_x) const { return rtl ? x + (end - text_x) : x + (text_x - start); }
};

class VisualLine {
 public:
  VisualLine(const LineBoxState& state, std::size_t segment_ix);

  // Left to right.
  const std::vector<VisualPiece>& pieces() const { return pieces_; }
  // The x at which `glyph` (of `piece`'s run) is drawn.
  static Pixels glyph_x(const VisualPiece& piece, const Glyph& glyph);

  // The x of a caret at `utf8_ix` (an offset inside a cluster counts as the cluster's start).
  Pixels caret_x(std::size_t utf8_ix) const;
  // The offset of the glyph under `x` (an element's own offset for an element); left of the
  // line, what lies at its left edge, and right of it, what lies at its right edge.
  std::size_t index_at(Pixels x) const;
  // The offset on this visual line whose caret is nearest to `x`.
  std::size_t nearest_index(Pixels x) const;
  // The horizontal extents covered by the clusters of [start, end), left to right and merged
  // where they touch.
  std::vector<std::pair<Pixels, Pixels>> extents(std::size_t start, std::size_t end) const;

 private:
  // Every cluster start of the line with its caret x, and the end of the line.
  template <typename F>
  void for_each_caret(F&& visit) const;
  const GlyphRun* run_of(const VisualPiece& piece) const;
  // The offset where a piece starts and where it ends, in text order.
  std::size_t start_offset(const VisualPiece& piece) const;
  std::size_t end_offset(std::size_t text_order_ix) const;

  const LineBoxState& state_;
  std::size_t utf8_ix_ = 0;
  std::size_t end_ = 0;
  // In text order, the text-order index of each piece from the left, and the pieces from the
  // left.
  std::vector<VisualPiece> text_order_;
  std::vector<std::size_t> visual_order_;
  std::vector<VisualPiece> pieces_;
};

// Whether a line box's text is drawn in another order than its text order anywhere.
inline bool reorders(const LineBoxState& state) { return state.line().reorders; }

}  // namespace dore
