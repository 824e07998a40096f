/*
 * Builds an indexed triangle list in which a corner that comes up again reuses its vertex, and
 * provides the input checks for tolerances and points. Triangles and quads drop zero-area parts
 * first, then turn each remaining corner into an index through a hash table with linear probing.
 * The table stores vertex indices beside their keys, so it must stay in step with the vertex list;
 * quads also try the previous quad's corners before the table.
 */
#include "tessellator/path/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tessellator::detail {

namespace {

// Equality is by bits, so 0.0 and -0.0 make different keys.
uint64_t key_of(Point p) {
  uint32_t bx, by;
  std::memcpy(&bx, &p.x, 4);
  std::memcpy(&by, &p.y, 4);
  return (uint64_t{bx} << 32) | by;
}

// Every bit of the key reaches the slot: points along a line or on a grid differ in few bits.
std::size_t hash_of(uint64_t key, std::size_t mask) {
  key ^= key >> 33;
  key *= 0xff51afd7ed558ccdull;
  key ^= key >> 33;
  return static_cast<std::size_t>(key) & mask;
}

}  // namespace

uint32_t GeometryBuilder::vertex(Point p) {
  // At most half the slots are ever filled, so the probe below is sure to meet an empty one. 64
  // slots take 32 vertices; the next call doubles them. This also creates the table on first use.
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
  // The size stays a power of two, which lets `size - 1` serve as the mask. Slots depend on the
  // mask, so every vertex is placed anew; their keys are distinct, so no comparison is needed.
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
  // Looked up only after the area test, so a dropped triangle leaves no unused vertex behind.
  uint32_t ia = vertex(a), ib = vertex(b), ic = vertex(c);
  geometry_.indices.push_back(ia);
  geometry_.indices.push_back(ib);
  geometry_.indices.push_back(ic);
}

void GeometryBuilder::quad(Point a, Point b, Point c, Point d) {
  auto area2 = [](Point p, Point q, Point r) { return (q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y); };
  bool first = area2(a, b, c) != 0.0f, second = area2(a, c, d) != 0.0f;
  if (!first && !second) return;
  std::array<std::pair<uint64_t, uint32_t>, 4> corners{};
  std::size_t count = 0;
  // A corner of the last quad is found there without hashing.
  auto index = [&](Point p) {
    const uint64_t key = key_of(p);
    uint32_t found = kEmpty;
    for (std::size_t i = 0; i < recent_count_ && found == kEmpty; ++i) {
      if (recent_[i].first == key) found = recent_[i].second;
    }
    if (found == kEmpty) found = vertex(p);
    corners[count++] = {key, found};
    return found;
  };
  // Both triangles use a and c; b and d are looked up only if their own triangle is kept.
  uint32_t ia = index(a), ic = index(c);
  if (first) geometry_.indices.insert(geometry_.indices.end(), {ia, index(b), ic});
  if (second) geometry_.indices.insert(geometry_.indices.end(), {ia, ic, index(d)});
  // Replaced only now, since `index` reads the previous quad's corners until the last lookup.
  // Growing the table does not change vertex indices, so these stay valid.
  recent_ = corners;
  recent_count_ = count;
}

void GeometryBuilder::reserve(std::size_t triangles, std::size_t vertices) {
  geometry_.indices.reserve(triangles * 3);
  geometry_.vertices.reserve(vertices);
  // Replacing the table is possible only while it has no vertices to lose. Room for 100 vertices
  // gives 256 slots, the first doubling of 64 that reaches 200.
  if (geometry_.vertices.empty()) {
    std::size_t size = 64;
    while (size < 2 * vertices) size *= 2;
    keys_.assign(size, 0);
    slots_.assign(size, kEmpty);
  }
}

// The table and recent corners still describe the vertices moved out, so the builder is not for
// further use.
vara::Result<Geometry> GeometryBuilder::finish() && { return std::move(geometry_); }

vara::Result<void> check_tolerance(float tolerance) {
  // The negated comparison also rejects NaN.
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
