// The output of tessellation: vertices and 32-bit indices, three per triangle, and the checks
// every tessellation entry point applies to its inputs.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "tessellator/path/path.h"
#include "vara/error/error.h"

namespace tessellator {

struct Geometry {
  std::vector<Point> vertices;
  std::vector<uint32_t> indices;
};

namespace detail {

// Collects triangles, sharing vertices with equal coordinates.
class GeometryBuilder {
 public:
  void triangle(Point a, Point b, Point c);
  // The two triangles (a, b, c) and (a, c, d), their corners looked up once.
  void quad(Point a, Point b, Point c, Point d);
  // Room for about `triangles` triangles over `vertices` vertices.
  void reserve(std::size_t triangles, std::size_t vertices);
  vara::Result<Geometry> finish() &&;

 private:
  uint32_t vertex(Point p);
  void grow();
  Geometry geometry_;
  // Open addressing from a point's bits to its vertex; empty slots hold kEmpty.
  static constexpr uint32_t kEmpty = UINT32_MAX;
  std::vector<uint64_t> keys_;
  std::vector<uint32_t> slots_;
  // The corners of the last quad: a sweep's next quad mostly starts where the last one ended.
  std::array<std::pair<uint64_t, uint32_t>, 4> recent_{};
  std::size_t recent_count_ = 0;
};

vara::Result<void> check_tolerance(float tolerance);
vara::Result<void> check_points(const Path& path);

}  // namespace detail
}  // namespace tessellator
