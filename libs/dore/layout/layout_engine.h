// LayoutEngine: the window's layer over the flexbox and grid engine (flexlayout).
//
// Elements request one node per frame, with its style already in the engine's form (device
// pixels, see style_conversion.h) and the ids of its children, or a measured leaf whose content
// size comes from a callback in logical pixels. The window computes roots against the space
// available to them; elements then read their bounds in logical pixels, memoised per frame and
// relative to the root's origin. Ids are valid until `clear`, which the frame routine calls after
// paint; a stale or foreign id is a fatal error of the node table. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

#include "dore/geometry/geometry.h"
#include "dore/subscription/unique_function.h"
#include "flexlayout/tree/tree.h"

namespace dore {

class App;
class Window;

struct LayoutNodeId {
  std::uint32_t slot = 0;
  std::uint32_t version = 0;
  bool operator==(const LayoutNodeId&) const = default;
};

// The space offered on one axis: an exact amount of logical pixels, or a request for the min- or
// max-content size.
struct LayoutSpace {
  enum class Kind : std::uint8_t { Exact = 0, MinContent = 1, MaxContent = 2 };
  Kind kind = Kind::MaxContent;
  Pixels value{};

  static constexpr LayoutSpace exact(Pixels value) { return {Kind::Exact, value}; }
  static constexpr LayoutSpace min_content() { return {Kind::MinContent, {}}; }
  static constexpr LayoutSpace max_content() { return {Kind::MaxContent, {}}; }
  constexpr bool is_exact() const { return kind == Kind::Exact; }
  // Differs in kind, or both exact with unequal amounts; NaN always differs.
  friend bool space_differs(const LayoutSpace& a, const LayoutSpace& b) {
    if (a.kind != b.kind) return true;
    return a.is_exact() && !(a.value.value == b.value.value);
  }
};

inline bool space_differs(const Size<LayoutSpace>& a, const Size<LayoutSpace>& b) {
  return space_differs(a.width, b.width) || space_differs(a.height, b.height);
}

// What a measured leaf answers: its content size and, when its content is text, the distance
// from the content's top to its first baseline (baseline alignment lines it up; without one the
// leaf's bottom edge stands in). A bare size converts.
struct LayoutMeasurement {
  Size<Pixels> size;
  std::optional<Pixels> first_baseline;
  LayoutMeasurement(Size<Pixels> content_size, std::optional<Pixels> baseline = std::nullopt)  // NOLINT: implicit
      : size(content_size), first_baseline(baseline) {}
};

// Known dimensions and available space in, content measurement out; all in logical pixels.
using LayoutMeasureFunction =
    UniqueFunction<LayoutMeasurement(Size<std::optional<Pixels>> known, Size<LayoutSpace> available, Window&, App&)>;

class LayoutEngine {
 public:
  LayoutEngine();

  LayoutNodeId request_layout(const flexlayout::Style& style, std::span<const LayoutNodeId> children);
  LayoutNodeId request_measured_layout(const flexlayout::Style& style, LayoutMeasureFunction measure);
  // Lays out the tree below `id`; the window is passed to measure functions (its engine is out).
  void compute_layout(LayoutNodeId id, Size<LayoutSpace> available, float scale_factor, Window& window, App& app);
  // Logical pixels, relative to the origin of the root the node was computed under.
  Bounds<Pixels> layout_bounds(LayoutNodeId id, float scale_factor);
  void clear();

  std::size_t node_count() const { return tree_.node_count(); }

 private:
  struct IdHash {
    std::size_t operator()(const LayoutNodeId& id) const noexcept {
      return (std::size_t{id.version} << 32 | id.slot) * 0x9e3779b97f4a7c15ull;
    }
  };
  struct StoredMeasure {
    std::uint32_t version = 0;
    LayoutMeasureFunction measure;
  };

  // A node's bounds relative to its root, by slot; an entry holds only while its id and
  // generation are the current ones, so that clearing the frame forgets every entry at once.
  struct AbsoluteBounds {
    LayoutNodeId id;
    std::uint64_t generation = 0;
    Bounds<Pixels> bounds;
  };
  const Bounds<Pixels>* known_bounds(LayoutNodeId id) const;
  void forget_bounds(LayoutNodeId id);

  flexlayout::LayoutTree tree_;
  std::vector<StoredMeasure> measure_functions_;
  std::unordered_set<LayoutNodeId, IdHash> computed_layouts_;
  std::vector<AbsoluteBounds> absolute_layout_bounds_;
  // Entries of earlier frames carry a smaller generation; 0 marks an entry never written.
  std::uint64_t bounds_generation_ = 1;
  std::vector<LayoutNodeId> work_stack_;
  std::vector<flexlayout::NodeId> children_scratch_;
};

}  // namespace dore
