#include "tessellator/path/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tessellator::detail {

namespace {

uint64_t key_of(Point p) {
  uint32_t bx, by;
  std::memcpy(&bx, &p.x, 4);
  std::memcpy(&by, &p.y, 4);
  return (uint64_t{bx} << 32) | by;
}

std::size_t hash_of(uint64_t key, std::size_t mask) {
  return static_cast<std::size_t>((key * 0x9e3779b97f4a7c15ull) >> 17) & mask;
}

}  // namespace

uint32_t GeometryBuilder::vertex(Point p) {
  if (2 * (geometry_.vertices.size() + 1) > slots_.size()) grow();
  const uint64_t key = key_of(p);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash_of(key, mask);; i = (i + 1) & mask) {
    if (slots_[i] == kEmpty) {
      slots_[i] = static_cast<uint32_t>(geometry_.vertices.size());
      keys_[i] = key;
      geometry_.vertices.push_back(p);
      return slots_[i];
    }
    if (keys_[i] == key) return slots_[i];
  }
}

void GeometryBuilder::grow() {
  const std::size_t size = std::max<std::size_t>(64, slots_.size() * 2);
  keys_.assign(size, 0);
  slots_.assign(size, kEmpty);
  for (uint32_t v = 0; v < geometry_.vertices.size(); ++v) {
    const uint64_t key = key_of(geometry_.vertices[v]);
    std::size_t i = hash_of(key, size - 1);
    while (slots_[i] != kEmpty) i = (i + 1) & (size - 1);
    slots_[i] = v;
    keys_[i] = key;
  }
}

void GeometryBuilder::triangle(Point a, Point b, Point c) {
  float area2 = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  if (area2 == 0.0f) return;  // slivers cover nothing
  uint32_t ia = vertex(a), ib = vertex(b), ic = vertex(c);
  geometry_.indices.push_back(ia);
  geometry_.indices.push_back(ib);
  geometry_.indices.push_back(ic);
}

vara::Result<Geometry> GeometryBuilder::finish() && { return std::move(geometry_); }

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
