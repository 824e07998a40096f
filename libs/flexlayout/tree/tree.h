// The layout tree: every node of one layout pass in flat tables (styles, children, parents,
// results, measurement caches), created bottom-up with their children and cleared as a whole.
// compute_layout lays out the subtree below a root against per-axis available space, asking a
// measure callback for the content size of measured leaves, then rounds every box's absolute
// edges to whole units so that adjacent boxes never gap. A NodeId from before the last clear or
// from another tree is a fatal error ("invalid LayoutNodeId key").
// Not thread-safe; nodes cannot be edited once created.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "flexlayout/style/style.h"

namespace flexlayout {

struct NodeId {
  uint32_t slot = 0;
  uint32_t version = 0;
  friend bool operator==(const NodeId&, const NodeId&) = default;
};

// A node's box relative to its parent's border box: location of its border box and its size.
struct Layout {
  Point<float> location;
  Size<float> size;
  friend bool operator==(const Layout&, const Layout&) = default;
};

// What a measured leaf answers: its content size, and the distance from the top of its content
// box to its first baseline when its content has one (text does; an image does not, and its
// bottom edge stands in). A bare size converts.
struct Measurement {
  Size<float> size;
  std::optional<float> first_baseline;
  Measurement(Size<float> content_size, std::optional<float> baseline = std::nullopt)  // NOLINT: implicit
      : size(content_size), first_baseline(baseline) {}
};

// Measures a measured leaf: given the content-box dimensions already fixed and the space
// available to its content, returns its Measurement (or just its content size). A non-owning
// reference to a callable.
class MeasureFunction {
 public:
  MeasureFunction() = default;
  template <typename F>
  requires(!std::is_same_v<std::remove_cv_t<F>, MeasureFunction>)
      MeasureFunction(F& f)  // NOLINT: implicit so that lambdas can be passed directly
      : context_(&f),
        call_([](void* context, NodeId node, Size<std::optional<float>> known,
                 Size<AvailableSpace> available) -> Measurement {
          return (*static_cast<F*>(context))(node, known, available);
        }) {}

  explicit operator bool() const { return call_ != nullptr; }
  Measurement operator()(NodeId node, Size<std::optional<float>> known, Size<AvailableSpace> available) const {
    return call_(context_, node, known, available);
  }

 private:
  void* context_ = nullptr;
  Measurement (*call_)(void*, NodeId, Size<std::optional<float>>, Size<AvailableSpace>) = nullptr;
};

namespace detail {
class Engine;
struct Node;
struct Scratch;
}  // namespace detail

class LayoutTree {
 public:
  LayoutTree();
  ~LayoutTree();
  LayoutTree(LayoutTree&&) noexcept;
  LayoutTree& operator=(LayoutTree&&) noexcept;

  NodeId new_leaf(const Style& style);
  // A leaf whose content size comes from the measure callback of compute_layout.
  NodeId new_measured_leaf(const Style& style);
  // A node over `children`, in order; each child gets the new node as its parent.
  NodeId new_node(const Style& style, std::span<const NodeId> children);
  // Drops every node; every NodeId handed out so far becomes invalid.
  void clear();

  std::size_t node_count() const;
  const Style& style(NodeId node) const;
  std::span<const NodeId> children(NodeId node) const;
  std::optional<NodeId> parent(NodeId node) const;
  bool is_measured(NodeId node) const;

  // Lays out the subtree below `root`; measured leaves without a callback measure as empty.
  void compute_layout(NodeId root, Size<AvailableSpace> available, MeasureFunction measure = {});

  // The rounded layout (whole units at the absolute edges) and the exact one.
  const Layout& layout(NodeId node) const;
  const Layout& unrounded_layout(NodeId node) const;

 private:
  friend class detail::Engine;
  uint32_t index_of(NodeId node) const;
  void round_layouts(uint32_t root);

  std::vector<detail::Node> nodes_;
  std::vector<NodeId> children_;
  std::unique_ptr<detail::Scratch> scratch_;
  uint32_t version_;
};

}  // namespace flexlayout
