/*
 * Keeps the laid-out lines of a text in a sum tree whose summaries add up lines, bytes, rows,
 * unshaped lines and heights, so that a line can be sought by whichever of these the caller knows.
 * A full layout replaces the tree through `assign`. An edit instead goes through `edit`, which
 * takes offsets in the text before the change and leaves the touched lines without a state, and
 * then `shape_pending`, which shapes just the lines left so. Both `assign` and `shape_pending`
 * report whether sizes, wraps or the number of lines changed.
 */
#include "headless/text_input/xrenderer/text_layout.h"

#include <compare>
#include <utility>

#include "sum_tree/cursor/cursor.h"

namespace headless::text_input {
namespace {

using Summary = LaidOutLine::Summary;
using Cursor = sum_tree::Cursor<LaidOutLine, Summary>;
using sum_tree::Bias;

// A seek target over one field of the summary.
template <typename T, T Summary::*Field>
struct Target {
  T value;
  // Written as two comparisons because `<=>` on the double height gives a partial ordering, which
  // does not convert to a weak one.
  std::weak_ordering cmp(const Summary& s) const {
    if (value < s.*Field) return std::weak_ordering::less;
    return value > s.*Field ? std::weak_ordering::greater : std::weak_ordering::equivalent;
  }
};
using LineTarget = Target<std::size_t, &Summary::lines>;
using ByteTarget = Target<std::size_t, &Summary::bytes>;
using RowTarget = Target<std::size_t, &Summary::rows>;
using UnshapedTarget = Target<std::size_t, &Summary::unshaped>;
using HeightTarget = Target<double, &Summary::height>;

// The cursor's position sums the lines before the item, which makes it the item's own index, first
// byte, first row and top.
std::optional<TextLayout::LineRef> ref_at(const Cursor& cursor) {
  const LaidOutLine* line = cursor.item();
  if (!line) return std::nullopt;
  const Summary& at = cursor.position();
  return TextLayout::LineRef{line, at.lines, at.bytes, at.rows, dore::Pixels{static_cast<float>(at.height)}};
}

LaidOutLine line_from_box(const dore::LineBox& box) {
  return LaidOutLine{box.state, box.line_style_runs, box.len(), nullptr};
}
// Takes the box's state and style runs instead of copying them.
LaidOutLine line_from_box(dore::LineBox&& box) {
  // Read before the moves below take the box's state away.
  const std::size_t len = box.len();
  return LaidOutLine{std::move(box.state), std::move(box.line_style_runs), len, nullptr};
}

}  // namespace

LaidOutLine::Summary LaidOutLine::summary() const {
  // Until it is shaped, a line counts as one row of no height. The extra byte is the line feed,
  // counted for the last line too: "ab" and "cd" sum to 3 + 3 = 6 for a text of 5 bytes.
  if (!state) return Summary{1, len + 1, 1, 1, 0};
  return Summary{1, len + 1, state->segments.size(), 0, state->size.height.value};
}

// Compares the size and where the rows start, not the characters: other letters with the same size
// and wraps count as no difference.
bool line_differs(const dore::LineBoxState& a, const dore::LineBoxState& b) {
  if (a.size != b.size || a.segments.size() != b.segments.size()) return true;
  for (std::size_t i = 0; i < a.segments.size(); ++i) {
    if (a.segments[i].utf8_ix != b.segments[i].utf8_ix) return true;
  }
  return false;
}

std::optional<TextLayout::LineRef> TextLayout::line(std::size_t index) const {
  Cursor cursor(lines_);
  cursor.seek(LineTarget{index}, Bias::Right);
  return ref_at(cursor);
}

std::optional<TextLayout::LineRef> TextLayout::line_at_offset(std::size_t offset) const {
  Cursor cursor(lines_);
  // With `Bias::Right` an offset on a boundary belongs to the line starting there. For "ab" and
  // "cd", 2 is the end of the first line, 3 the start of the second, 5 its end, and 6 gives none.
  cursor.seek(ByteTarget{offset}, Bias::Right);
  return ref_at(cursor);
}

// Points above the text give the first line and points below it the last; only an empty layout
// gives none.
std::optional<TextLayout::LineRef> TextLayout::line_at_y(dore::Pixels y) const {
  if (is_empty()) return std::nullopt;
  if (y.value < 0) return line(0);
  Cursor cursor(lines_);
  cursor.seek(HeightTarget{y.value}, Bias::Right);
  if (auto found = ref_at(cursor)) return found;
  return line(line_count() - 1);
}

std::optional<TextLayout::LineRef> TextLayout::line_at_row(std::size_t row) const {
  Cursor cursor(lines_);
  cursor.seek(RowTarget{row}, Bias::Right);
  return ref_at(cursor);
}

void TextLayout::for_each_line_from(std::size_t index, const std::function<bool(const LineRef&)>& f) const {
  Cursor cursor(lines_);
  cursor.seek(LineTarget{index}, Bias::Right);
  while (std::optional<LineRef> ref = ref_at(cursor)) {
    if (!f(*ref)) return;
    cursor.next();
  }
}

bool TextLayout::assign(std::vector<dore::LineBox> boxes) {
  bool changed = boxes.size() != line_count();
  if (!changed) {
    std::size_t i = 0;
    for (const LaidOutLine& old : lines_.iter()) {
      // Must run before the boxes are moved from below. An old line still waiting to be shaped
      // counts as changed.
      if (!old.state || line_differs(*old.state, *boxes[i].state)) {
        changed = true;
        break;
      }
      ++i;
    }
  }
  std::vector<LaidOutLine> lines;
  lines.reserve(boxes.size());
  for (dore::LineBox& box : boxes) lines.push_back(line_from_box(std::move(box)));
  lines_ = Tree::from_iter(lines);
  // The count was compared above, so a change noted by an earlier edit must not be reported again
  // by `shape_pending`.
  line_count_changed_ = false;
  return changed;
}

void TextLayout::edit(std::size_t start, std::size_t end, std::string_view text) {
  std::optional<LineRef> first = line_at_offset(start);
  std::optional<LineRef> last = line_at_offset(end);
  if (!first || !last) return;
  std::size_t prefix = start - first->utf8_ix;
  // Bytes kept after the edit. Replacing 1..4 of "ab" and "cd" by "X" gives prefix 1 and suffix 3
  // + 2 - 4 = 1, so one line of 1 + 1 + 1 = 3 bytes remains.
  std::size_t suffix = last->utf8_ix + last->len() - end;
  if (first->index == last->index && text.find('\n') == std::string_view::npos) {
    // Within one line, as typing is: the line is changed where it stands.
    lines_.update_item<Summary>(LineTarget{first->index}, Bias::Right, [&](LaidOutLine& line, const Summary&) {
      // A line edited twice before shaping has no state any more, only `previous`; passing that on
      // keeps the last shaped form for comparison.
      std::shared_ptr<const dore::LineBoxState> old = line.state ? std::move(line.state) : std::move(line.previous);
      line = LaidOutLine{nullptr, {}, prefix + text.size() + suffix, std::move(old)};
    });
    return;
  }

  // The lines of prefix + text + suffix, each paired with the old line in its place when the
  // number of lines stays.
  std::vector<LaidOutLine> replaced;
  Cursor cursor(lines_);
  Tree result = cursor.slice(LineTarget{first->index}, Bias::Right);
  std::vector<std::shared_ptr<const dore::LineBoxState>> old_states;
  for (std::size_t i = first->index; i <= last->index; ++i) {
    const LaidOutLine* old = cursor.item();
    old_states.push_back(old->state ? old->state : old->previous);
    cursor.next();
  }
  std::size_t len = prefix;
  for (char c : text) {
    if (c != '\n') {
      ++len;
      continue;
    }
    replaced.push_back(LaidOutLine{nullptr, {}, len, nullptr});
    len = 0;
  }
  replaced.push_back(LaidOutLine{nullptr, {}, len + suffix, nullptr});
  if (replaced.size() == old_states.size()) {
    for (std::size_t i = 0; i < replaced.size(); ++i) replaced[i].previous = old_states[i];
  } else {
    line_count_changed_ = true;
  }
  for (LaidOutLine& line : replaced) result.push(std::move(line));
  result.append(cursor.suffix());
  lines_ = std::move(result);
}

bool TextLayout::shape_pending(const ShapeLine& shape) {
  bool changed = std::exchange(line_count_changed_, false);
  while (has_unshaped()) {
    // Shaped with the layout as it stands, then put in the pending line's place.
    Cursor cursor(lines_);
    // `Bias::Left` stops at the line that brings the unshaped count to 1, the first pending one;
    // `Bias::Right` would go past it. Shaping it lowers the count, which ends the loop.
    cursor.seek(UnshapedTarget{1}, Bias::Left);
    const LaidOutLine& pending = *cursor.item();
    dore::LineBox box = shape(cursor.position().bytes, pending.len);
    // A line with no earlier state to compare with counts as changed.
    if (!pending.previous || line_differs(*pending.previous, *box.state)) changed = true;
    lines_.update_item<Summary>(UnshapedTarget{1}, Bias::Left,
                                [&](LaidOutLine& line, const Summary&) { line = line_from_box(box); });
  }
  return changed;
}

}  // namespace headless::text_input
