// A vector path: sub-paths of lines and quadratic and cubic Bézier curves, each closed or left
// open, and its flattening into polylines within a tolerance (the largest distance between the
// curve and the chords that replace it). Plain data; no validation happens until tessellation.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tessellator {

struct Point {
  float x = 0;
  float y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

enum class Verb : uint8_t { MoveTo, LineTo, QuadTo, CubicTo, Close };

class Path {
 public:
  // Begins a sub-path; an open sub-path before it stays open.
  void move_to(Point p);
  // Segments from the current point; without a current point the first one begins a sub-path.
  void line_to(Point p);
  void quad_to(Point control, Point to);
  void cubic_to(Point control1, Point control2, Point to);
  // Closes the current sub-path back to its first point; nothing happens without one.
  void close();
  // Maps every point through x' = a x + c y + tx, y' = b x + d y + ty.
  void transform(float a, float b, float c, float d, float tx, float ty);

  bool empty() const { return verbs_.empty(); }
  std::span<const Verb> verbs() const { return verbs_; }
  std::span<const Point> points() const { return points_; }

 private:
  // Gives a segment ending at `to` a current point; false when the path was empty and `to`
  // became its first move instead.
  bool begin_segment(Point to);
  std::vector<Verb> verbs_;
  std::vector<Point> points_;
  std::size_t start_ = 0;  // index of the current sub-path's first point
  bool open_ = false;
};

// One flattened sub-path: its points in order; a closed one returns to points.front().
struct Polyline {
  std::vector<Point> points;
  bool closed = false;
};

// The sub-paths of `path` as polylines, curves split into chords no farther than `tolerance`
// from them. Consecutive duplicate points are dropped.
std::vector<Polyline> flatten(const Path& path, float tolerance);

}  // namespace tessellator
