#include "tessellator/path/geometry.h"

#include <cmath>
#include <cstring>

namespace tessellator::detail {

uint32_t GeometryBuilder::vertex(Point p) {
  uint32_t bx, by;
  std::memcpy(&bx, &p.x, 4);
  std::memcpy(&by, &p.y, 4);
  uint64_t key = (uint64_t{bx} << 32) | by;
  auto [it, inserted] = index_.try_emplace(key, static_cast<uint32_t>(geometry_.vertices.size()));
  if (inserted) geometry_.vertices.push_back(p);
  return it->second;
}

void GeometryBuilder::triangle(Point a, Point b, Point c) {
  float area2 = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  if (area2 == 0.0f || overflow_) return;  // slivers cover nothing
  uint32_t ia = vertex(a), ib = vertex(b), ic = vertex(c);
  if (geometry_.vertices.size() > 65536) {
    overflow_ = true;
    return;
  }
  geometry_.indices.push_back(static_cast<uint16_t>(ia));
  geometry_.indices.push_back(static_cast<uint16_t>(ib));
  geometry_.indices.push_back(static_cast<uint16_t>(ic));
}

vara::Result<Geometry> GeometryBuilder::finish() && {
  if (overflow_) return vara::fail("path needs more than 65536 vertices");
  return std::move(geometry_);
}

vara::Result<void> check_tolerance(float tolerance) {
  if (!(tolerance > 0.0f) || !std::isfinite(tolerance))
    return vara::fail("tolerance must be a positive number, not {}", tolerance);
  return {};
}

vara::Result<void> check_points(const Path& path) {
  for (Point p : path.points())
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return vara::fail("path has a point that is not a finite number");
  return {};
}

}  // namespace tessellator::detail
