/*
 * Builds the rounded shape drawn behind selected text from the bounds of its rows. Data passes
 * through four stages: rows become rectangles, connected rectangles are grouped into runs, each
 * run becomes one closed outline, and each outline becomes lines and arcs. Later stages rely on
 * the order set by earlier ones: rows are expected from top to bottom, and an outline goes
 * clockwise on screen from the middle of its top edge.
 */
#include "text/text_selection/selection_path.h"

#include <algorithm>
#include <cmath>

namespace text {
namespace {

constexpr float kMinWidth = 6;
constexpr float kMaxRadius = 3;

// The upper bound is excluded so that a y on the border of two stacked rows belongs to the lower
// one alone. Horizontally both ends count, since a selection may start or end exactly at a row's
// right edge.
bool within(dore::Pixels v, dore::Pixels lo, dore::Pixels hi_exclusive) { return v >= lo && v < hi_exclusive; }
bool within_closed(dore::Pixels v, dore::Pixels lo, dore::Pixels hi) { return v >= lo && v <= hi; }

float left(const SelectionRect& r) { return r.top_left.x.value; }
float right(const SelectionRect& r) { return r.top_right.x.value; }
float top(const SelectionRect& r) { return r.top_left.y.value; }
float bottom(const SelectionRect& r) { return r.bottom_left.y.value; }

}  // namespace

std::vector<SelectionRect> selection_rects(const std::vector<dore::Bounds<dore::Pixels>>& rows, Point start, Point end,
                                           dore::TextAlign align, bool cut) {
  std::vector<SelectionRect> rects;
  rects.reserve(rows.size());
  for (const auto& row : rows) {
    dore::Pixels x = row.origin.x, y = row.origin.y, w = row.size.width, h = row.size.height;
    // Only the row containing the point's y is cut, and only if the x lies within it; otherwise
    // the row keeps its full edge. For a row from 0 to 100 holding both a start at 40 and an end
    // at 70, the result spans 40 to 70.
    dore::Pixels l = cut && within(start.y, y, y + h) && within_closed(start.x, x, x + w) ? start.x : x;
    dore::Pixels r = cut && within(end.y, y, y + h) && within_closed(end.x, x, x + w) ? end.x : x + w;
    // A row without width would be invisible, so it gets a 6-pixel stub growing away from its
    // aligned edge: at x = 40 it covers 40 to 46, or 34 to 40 when right-aligned.
    if (r == l) {
      if (align == dore::TextAlign::Right) {
        l = r - dore::px(kMinWidth);
      } else {
        r = l + dore::px(kMinWidth);
      }
    }
    rects.push_back({{l, y}, {r, y}, {r, y + h}, {l, y + h}});
  }
  return rects;
}

std::vector<std::vector<SelectionRect>> selection_runs(const std::vector<SelectionRect>& rects) {
  std::vector<std::vector<SelectionRect>> runs;
  for (const SelectionRect& n : rects) {
    if (!runs.empty()) {
      const SelectionRect& p = runs.back().back();
      bool apart_on_one_row = top(n) == top(p) && bottom(n) == bottom(p) && left(n) > right(p);
      // The comparisons are strict, so rectangles that merely touch stay connected: a row starting
      // at y = 20 joins one ending at 20. Each rectangle is compared only with the last one of the
      // current run.
      if (!apart_on_one_row && !(right(n) < left(p)) && !(top(n) > bottom(p))) {
        runs.back().push_back(n);
        continue;
      }
    }
    runs.push_back({n});
  }
  return runs;
}

std::vector<Point> selection_outline(const std::vector<SelectionRect>& run) {
  std::vector<Point> points;
  if (run.empty()) return points;
  const SelectionRect& first = run.front();
  // Starting in the middle of the top edge leaves both top corners as ordinary points with
  // neighbours on either side, so both can be rounded.
  points.push_back({(first.top_left.x + first.top_right.x) / 2.0f, first.top_left.y});
  for (const SelectionRect& r : run) {
    points.push_back(r.top_right);
    points.push_back(r.bottom_right);
  }
  points.push_back(run.back().bottom_left);
  // The left side is walked from the bottom row up, and extra points are added where neighbouring
  // rows start at different x. With an upper row from 40 to 100 and a lower one from 0 to 60,
  // meeting at y = 20, the walk goes (0,40), (0,20), (40,20), (40,0).
  for (std::size_t k = run.size(); k-- > 0;) {
    if (k + 1 < run.size() && left(run[k]) < left(run[k + 1])) points.push_back(run[k].bottom_left);
    points.push_back(run[k].top_left);
    if (k > 0 && left(run[k - 1]) > left(run[k])) points.push_back({run[k - 1].top_left.x, run[k].top_left.y});
  }
  return points;
}

std::vector<OutlineStep> rounded_outline(const std::vector<Point>& outline) {
  std::vector<OutlineStep> steps;
  // Point 0 is skipped because the caller moves there first; it still serves as the successor of
  // the last point through the modulo.
  for (std::size_t i = 1; i < outline.size(); ++i) {
    Point q = outline[i];
    Point b = outline[i - 1];
    Point f = outline[(i + 1) % outline.size()];
    float in_x = (q.x - b.x).value, in_y = (q.y - b.y).value;
    float out_x = (f.x - q.x).value, out_y = (f.y - q.y).value;
    bool in_h = in_y == 0 && in_x != 0, in_v = in_x == 0 && in_y != 0;
    bool out_h = out_y == 0 && out_x != 0, out_v = out_x == 0 && out_y != 0;
    // Only a horizontal edge meeting a vertical one is rounded. Repeated or collinear points
    // become plain lines, which also keeps zero lengths out of the divisions below.
    if (!((in_h && out_v) || (in_v && out_h))) {
      steps.push_back({OutlineStep::Kind::Line, q});
      continue;
    }
    float in_len = std::hypot(in_x, in_y), out_len = std::hypot(out_x, out_y);
    // Half of each edge is the most one corner may use, so the arcs at both ends of an edge can't
    // overlap: an edge 4 long allows a radius of 2.
    float r = std::min({kMaxRadius, in_len / 2, out_len / 2});
    Point before{q.x - dore::px(r * in_x / in_len), q.y - dore::px(r * in_y / in_len)};
    Point after{q.x + dore::px(r * out_x / out_len), q.y + dore::px(r * out_y / out_len)};
    steps.push_back({OutlineStep::Kind::Line, before});
    // The cross product tells outer corners from inner ones. Arriving at (100,0) from (70,0) and
    // leaving for (100,20) gives 600, so the sweep is true and the arc runs from (97,0) to
    // (100,3); an inner corner gives a negative value and bends the other way.
    steps.push_back({OutlineStep::Kind::Arc, after, r, in_x * out_y > in_y * out_x});
  }
  return steps;
}

dore::PathBuilder selection_path(const std::vector<dore::Bounds<dore::Pixels>>& rows, Point start, Point end,
                                 dore::TextAlign align, bool cut) {
  dore::PathBuilder builder;
  for (const auto& run : selection_runs(selection_rects(rows, start, end, align, cut))) {
    std::vector<Point> outline = selection_outline(run);
    // A run holds at least one rectangle, so the outline has a first point. Without rows the loop
    // doesn't run and the builder is returned empty.
    builder.move_to(outline.front());
    for (const OutlineStep& step : rounded_outline(outline)) {
      if (step.kind == OutlineStep::Kind::Line) {
        builder.line_to(step.to);
      } else {
        builder.arc_to({dore::px(step.radius), dore::px(step.radius)}, dore::Radians{0}, false, step.sweep, step.to);
      }
    }
    // Closing draws the remaining half of the top edge, from the last arc back to the starting
    // point.
    builder.close();
  }
  return builder;
}

}  // namespace text
