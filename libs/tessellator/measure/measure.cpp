/*
 * Flattens a path and walks its segments in order, either summing their lengths or copying out the
 * stretch between two distances. Both functions check tolerance and points before flattening and
 * share one segment walk, so for the same tolerance they agree on where a distance falls.
 */
#include "tessellator/measure/measure.h"

#include <algorithm>
#include <cmath>

#include "tessellator/path/geometry.h"

namespace tessellator {

namespace {

float distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }
Point lerp(Point a, Point b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Calls f(a, b) for every segment of every sub-path, closing segments included; f is told
// whether the segment begins a sub-path.
template <typename F>
void for_each_segment(const std::vector<Polyline>& lines, F&& f) {
  for (const Polyline& line : lines) {
    const auto& p = line.points;
    const std::size_t n = p.size();
    // A closed line of n points has n segments, the last one wrapping to point 0; fewer than two
    // points give none.
    const std::size_t segments = n < 2 ? 0 : line.closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) f(p[i], p[(i + 1) % n], i == 0);
  }
}

}  // namespace

vara::Result<float> path_length(const Path& path, float tolerance) {
  TRY(detail::check_tolerance(tolerance));
  TRY(detail::check_points(path));
  float total = 0;
  for_each_segment(flatten(path, tolerance), [&](Point a, Point b, bool) { total += distance(a, b); });
  return total;
}

vara::Result<Path> cut_path(const Path& path, float start, float end, float tolerance) {
  TRY(detail::check_tolerance(tolerance));
  TRY(detail::check_points(path));
  Path out;
  // Phrased so that a NaN bound also gives the empty path.
  if (!(end > start)) return out;
  float at = 0;
  bool drawing = false;
  for_each_segment(flatten(path, tolerance), [&](Point a, Point b, bool first) {
    const float len = distance(a, b);
    const float s0 = at, s1 = at + len;
    at = s1;
    if (first) drawing = false;  // pieces never jump between sub-paths
    // A zero length must leave before the divisions by `len` below; it keeps `drawing`, so the
    // piece goes on after it.
    if (s1 <= start || s0 >= end || len == 0) {
      if (s0 >= end) drawing = false;
      return;
    }
    float t0 = std::max(0.0f, (start - s0) / len), t1 = std::min(1.0f, (end - s0) / len);
    // With `start` 8, a segment covering 0 to 10 has t0 = 0.8 and opens a piece; the next has t0 =
    // 0 and extends it without a move.
    if (!drawing || t0 > 0) out.move_to(lerp(a, b, t0));
    out.line_to(lerp(a, b, t1));
    drawing = t1 >= 1.0f;
  });
  return out;
}

}  // namespace tessellator
