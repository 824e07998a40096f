// The output of tessellation: vertices and 16-bit indices, three per triangle, and the checks
// every tessellation entry point applies to its inputs.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "tessellator/path/path.h"
#include "vara/error/error.h"

namespace tessellator {

struct Geometry {
  std::vector<Point> vertices;
  std::vector<uint16_t> indices;
};

namespace detail {

// Collects triangles, sharing vertices with equal coordinates, and fails once more vertices
// than 16-bit indices can address are needed.
class GeometryBuilder {
 public:
  void triangle(Point a, Point b, Point c);
  vara::Result<Geometry> finish() &&;

 private:
  uint32_t vertex(Point p);
  Geometry geometry_;
  std::unordered_map<uint64_t, uint32_t> index_;
  bool overflow_ = false;
};

vara::Result<void> check_tolerance(float tolerance);
vara::Result<void> check_points(const Path& path);

}  // namespace detail
}  // namespace tessellator
