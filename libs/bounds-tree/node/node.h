// The rectangles and nodes of a bounds tree.
//
// Coordinates are 32-bit floats in the scene's units. Comparisons use the total order of floats
// (sign-folded bit patterns), which agrees with the usual order for ordinary numbers and gives
// NaN and negative zero a fixed place. Rectangles that only share an edge do not intersect.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace bounds_tree {

inline constexpr std::size_t kMaxChildren = 12;

// Total order of 32-bit floats: negative zero below positive zero, NaNs ordered by their bits.
inline std::int32_t total_order_key(float value) {
  auto bits = std::bit_cast<std::int32_t>(value);
  return bits ^ static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 31) >> 1);
}
inline bool total_less(float a, float b) { return total_order_key(a) < total_order_key(b); }
inline float total_min(float a, float b) { return total_less(b, a) ? b : a; }
inline float total_max(float a, float b) { return total_less(a, b) ? b : a; }

struct Bounds {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  float right() const { return x + width; }
  float bottom() const { return y + height; }

  // Strict on every side: touching rectangles do not intersect.
  bool intersects(const Bounds& other) const {
    return total_less(x, other.right()) && total_less(other.x, right()) && total_less(y, other.bottom()) &&
           total_less(other.y, bottom());
  }
  // The smallest rectangle holding both.
  Bounds union_with(const Bounds& other) const {
    float left = total_min(x, other.x);
    float top = total_min(y, other.y);
    return {left, top, total_max(right(), other.right()) - left, total_max(bottom(), other.bottom()) - top};
  }
  float half_perimeter() const { return width + height; }
  bool operator==(const Bounds&) const = default;
};

using NodeIndex = std::uint32_t;

// A leaf holds one inserted rectangle and its order; an internal node up to 12 children, the last
// of which holds the node's highest order.
struct Node {
  Bounds bounds;
  std::uint32_t max_order = 0;
  bool is_leaf = true;
  // Leaf: the order handed out for `bounds` (equal to `max_order`).
  std::uint32_t order = 0;
  // Internal node.
  std::array<NodeIndex, kMaxChildren> children{};
  std::uint8_t child_count = 0;
};

}  // namespace bounds_tree
