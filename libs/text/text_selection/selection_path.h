// The geometry of a selection highlight: the covered rows become rectangles cut at the two ends,
// neighbouring rectangles that touch form one outline, and every corner of an outline where a
// horizontal edge meets a vertical one is rounded with a radius of at most 3 pixels.
#pragma once

#include <vector>

#include "dore/geometry/geometry.h"
#include "dore/path/path_builder.h"
#include "dore/text_style/text_style.h"

namespace text {

using Point = dore::Point<dore::Pixels>;

// Corners in order: top left, top right, bottom right, bottom left.
struct SelectionRect {
  Point top_left, top_right, bottom_right, bottom_left;
  bool operator==(const SelectionRect&) const = default;
};

// One rectangle per row (window coordinates), from `start` (the first row's left cut) to `end`
// (the last row's right cut), unless the rows are taken as they are (`cut` false); a rectangle
// that would be empty is 6 pixels wide.
std::vector<SelectionRect> selection_rects(const std::vector<dore::Bounds<dore::Pixels>>& rows, Point start, Point end,
                                           dore::TextAlign align, bool cut = true);
// The rectangles gathered into touching runs, in row order.
std::vector<std::vector<SelectionRect>> selection_runs(const std::vector<SelectionRect>& rects);
// The closed outline of one run, starting at the midpoint of the first rectangle's top edge.
std::vector<Point> selection_outline(const std::vector<SelectionRect>& run);

// One step of a rounded outline: a line to `to`, or an arc of `radius` to `to`.
struct OutlineStep {
  enum class Kind { Line, Arc } kind = Kind::Line;
  Point to;
  float radius = 0;
  bool sweep = false;
  bool operator==(const OutlineStep&) const = default;
};
// The steps after the start point (the outline's first point); the sub-path is closed after them.
std::vector<OutlineStep> rounded_outline(const std::vector<Point>& outline);

// Every run's rounded outline as a sub-path of one fill path.
dore::PathBuilder selection_path(const std::vector<dore::Bounds<dore::Pixels>>& rows, Point start, Point end,
                                 dore::TextAlign align, bool cut = true);

}  // namespace text
