/*
 * Records a path as a list of verbs and a parallel list of points, and turns it into polylines.
 * Each verb owns a fixed number of points: one for a move, line or close, two for a quadratic,
 * three for a cubic. Flattening reads both lists in step, so whatever appends a verb must append
 * exactly its points. Every sub-path starts with a move, even one begun implicitly, which is why
 * flattening can always add to the last polyline.
 */
#include "tessellator/path/path.h"

#include <algorithm>
#include <cmath>

namespace tessellator {

// On false the caller drops its whole segment, control points included, because only `to` was
// recorded, as a move.
bool Path::begin_segment(Point to) {
  if (!open_ && points_.empty()) {
    move_to(to);
    return false;
  }
  // After a close the next segment starts where the closed sub-path began.
  if (!open_) move_to(points_.back());
  return true;
}

void Path::move_to(Point p) {
  start_ = points_.size();
  verbs_.push_back(Verb::MoveTo);
  points_.push_back(p);
  open_ = true;
}

void Path::line_to(Point p) {
  if (!begin_segment(p)) return;
  verbs_.push_back(Verb::LineTo);
  points_.push_back(p);
}

void Path::quad_to(Point control, Point to) {
  if (!begin_segment(to)) return;
  verbs_.push_back(Verb::QuadTo);
  points_.push_back(control);
  points_.push_back(to);
}

void Path::cubic_to(Point control1, Point control2, Point to) {
  if (!begin_segment(to)) return;
  verbs_.push_back(Verb::CubicTo);
  points_.push_back(control1);
  points_.push_back(control2);
  points_.push_back(to);
}

void Path::close() {
  if (!open_) return;
  verbs_.push_back(Verb::Close);
  // The point after a close is the sub-path's first point, so that later segments start there.
  points_.push_back(points_[start_]);
  open_ = false;
}

void Path::transform(float a, float b, float c, float d, float tx, float ty) {
  // The points stored by closes are mapped too, so a segment added later still starts at the moved
  // first point. Both coordinates are computed before p is assigned.
  for (Point& p : points_) p = {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

namespace {

float length(Point p) { return std::sqrt(p.x * p.x + p.y * p.y); }

// Compares with the last point kept, so a run of equal points leaves one.
void push(Polyline& line, Point p) {
  if (line.points.empty() || !(line.points.back() == p)) line.points.push_back(p);
}

// Chord count for a curve whose second derivative never exceeds `max_second`: a chord over a
// parameter step h strays at most h^2 * max_second / 8 from the curve.
int chords(float max_second, float tolerance) {
  // Solves that bound for the count, with h = 1 / n. For max_second 80 and tolerance 0.1, sqrt(80
  // / 0.8) gives 10 chords.
  float n = std::ceil(std::sqrt(max_second / (8.0f * tolerance)));
  // Catches a straight, evenly spaced curve (n = 0) as well as NaN.
  if (!(n >= 1.0f)) return 1;
  // Capped while still a float, because converting one too large for int is undefined.
  return static_cast<int>(std::min(n, 4096.0f));
}

}  // namespace

std::vector<Polyline> flatten(const Path& path, float tolerance) {
  std::vector<Polyline> out;
  std::span<const Point> pts = path.points();
  std::size_t i = 0;
  Point current;
  for (Verb verb : path.verbs()) {
    switch (verb) {
      case Verb::MoveTo:
        current = pts[i++];
        out.push_back({});
        push(out.back(), current);
        break;
      case Verb::LineTo:
        current = pts[i++];
        push(out.back(), current);
        break;
      case Verb::QuadTo: {
        Point p0 = current, p1 = pts[i], p2 = pts[i + 1];
        i += 2;
        // Twice this vector is the quadratic's second derivative, the same along the whole curve.
        Point dd{p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y};
        int n = chords(2.0f * length(dd), tolerance);
        for (int k = 1; k <= n; ++k) {
          float t = static_cast<float>(k) / static_cast<float>(n), u = 1 - t;
          push(out.back(),
               {u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x, u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
        }
        push(out.back(), p2);
        current = p2;
        break;
      }
      case Verb::CubicTo: {
        Point p0 = current, p1 = pts[i], p2 = pts[i + 1], p3 = pts[i + 2];
        i += 3;
        Point d1{p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y};
        Point d2{p1.x - 2 * p2.x + p3.x, p1.y - 2 * p2.y + p3.y};
        // A cubic's second derivative runs linearly from 6 * d1 to 6 * d2, so its greatest length
        // is at one of the ends.
        int n = chords(6.0f * std::max(length(d1), length(d2)), tolerance);
        for (int k = 1; k <= n; ++k) {
          float t = static_cast<float>(k) / static_cast<float>(n), u = 1 - t;
          float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
          push(out.back(), {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
        }
        push(out.back(), p3);
        current = p3;
        break;
      }
      case Verb::Close:
        out.back().closed = true;
        current = pts[i++];
        // The closing segment already returns to the front point, so an explicit return to it
        // would add a zero-length segment. A lone point is kept.
        if (out.back().points.size() > 1 && out.back().points.back() == out.back().points.front())
          out.back().points.pop_back();
        break;
    }
  }
  return out;
}

}  // namespace tessellator
