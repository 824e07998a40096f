/*
 * Stores a layout tree in two flat arrays, one of nodes and one of child ids, and runs layout
 * passes over it. Nodes are built bottom-up: new_node takes existing children, so a tree cannot
 * contain a cycle and the walks below need no visited marks. A pass clears the caches under the
 * root, lets the engine fill in the unrounded boxes, then derives the rounded ones from them. Both
 * walks share the work stack in scratch_, one after the other.
 */
#include "flexlayout/tree/tree.h"

#include <atomic>
#include <cmath>

#include "flexlayout/compute/engine.h"
#include "vara/panic/panic.h"

namespace flexlayout {

namespace {

// Every tree generation gets a version no other tree or generation has, so that ids from an
// earlier generation or another tree are caught.
uint32_t fresh_version() {
  static std::atomic<uint32_t> counter{1};
  // Relaxed order is enough, as only the uniqueness of the number matters and no other data is
  // published with it.
  return counter.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

LayoutTree::LayoutTree() : scratch_(std::make_unique<detail::Scratch>()), version_(fresh_version()) {
  nodes_.reserve(16);
  children_.reserve(16);
}
// Defaulted here because destroying or move-assigning the unique_ptr needs detail::Scratch to be a
// complete type.
LayoutTree::~LayoutTree() = default;
LayoutTree::LayoutTree(LayoutTree&&) noexcept = default;
LayoutTree& LayoutTree::operator=(LayoutTree&&) noexcept = default;

uint32_t LayoutTree::index_of(NodeId node) const {
  // The version is checked as well as the range, since after clear() an old slot number may be in
  // range again and name a different node.
  if (node.version != version_ || node.slot >= nodes_.size()) vara::panic("invalid LayoutNodeId key");
  return node.slot;
}

NodeId LayoutTree::new_leaf(const Style& style) { return new_node(style, {}); }

NodeId LayoutTree::new_measured_leaf(const Style& style) {
  NodeId id = new_node(style, {});
  nodes_[id.slot].measured = true;
  return id;
}

NodeId LayoutTree::new_node(const Style& style, std::span<const NodeId> children) {
  auto slot = static_cast<uint32_t>(nodes_.size());
  // All children are checked before anything is added, so a rejected child leaves the arrays
  // untouched. The second loop can then use the slots directly.
  for (NodeId c : children) {
    uint32_t ci = index_of(c);
    if (nodes_[ci].parent != detail::kNoParent) vara::panic("layout node already has a parent");
  }
  detail::Node& n = nodes_.emplace_back();
  n.style = style;
  n.uses_percentages = detail::uses_percentages(style);
  if (!n.uses_percentages) n.fixed_lengths = detail::resolve_lengths(style, {});
  // A node's children occupy one contiguous run of children_. If two ids are already stored, a
  // node with three children gets first_child 2 and owns entries 2 to 4.
  n.first_child = static_cast<uint32_t>(children_.size());
  n.child_count = static_cast<uint32_t>(children.size());
  for (NodeId c : children) {
    nodes_[c.slot].parent = slot;
    children_.push_back(c);
  }
  return NodeId{slot, version_};
}

void LayoutTree::clear() {
  nodes_.clear();
  children_.clear();
  version_ = fresh_version();
}

std::size_t LayoutTree::node_count() const { return nodes_.size(); }

const Style& LayoutTree::style(NodeId node) const { return nodes_[index_of(node)].style; }

// The span points into children_, so adding nodes or clearing the tree can invalidate it.
std::span<const NodeId> LayoutTree::children(NodeId node) const {
  const detail::Node& n = nodes_[index_of(node)];
  return {children_.data() + n.first_child, n.child_count};
}

std::optional<NodeId> LayoutTree::parent(NodeId node) const {
  uint32_t p = nodes_[index_of(node)].parent;
  if (p == detail::kNoParent) return std::nullopt;
  return NodeId{p, version_};
}

bool LayoutTree::is_measured(NodeId node) const { return nodes_[index_of(node)].measured; }

const Layout& LayoutTree::layout(NodeId node) const { return nodes_[index_of(node)].rounded; }

const Layout& LayoutTree::unrounded_layout(NodeId node) const { return nodes_[index_of(node)].unrounded; }

void LayoutTree::compute_layout(NodeId root, Size<AvailableSpace> available, MeasureFunction measure) {
  uint32_t r = index_of(root);
  // Results depend on the measure callback, so nothing cached by an earlier pass is reused.
  std::vector<uint32_t>& stack = scratch_->work;
  stack.assign(1, r);
  while (!stack.empty()) {
    uint32_t i = stack.back();
    stack.pop_back();
    nodes_[i].cache.clear();
    const detail::Node& n = nodes_[i];
    for (uint32_t k = 0; k < n.child_count; ++k) stack.push_back(children_[n.first_child + k].slot);
  }

  detail::Engine engine(*this, measure, *scratch_);
  detail::LayoutInput in;
  in.mode = detail::RunMode::PerformLayout;
  in.parent_size = {available.width.as_definite(), available.height.as_definite()};
  in.available = available;
  const Style& s = nodes_[r].style;
  Size<float> size = engine.compute(r, in);
  Edges<float> margin = detail::resolve_margin(s.margin, in.parent_size.width);
  // The engine returns only the root's size. Its position is its own left and top margin, resolved
  // against the available width.
  nodes_[r].unrounded = Layout{{margin.left, margin.top}, size};
  round_layouts(r);
}

namespace {

// Halves round up, so that snapping does not depend on which side of the origin a box lies.
float snap(float v) { return std::floor(v + 0.5f); }

}  // namespace

void LayoutTree::round_layouts(uint32_t root) {
  // Walks from the root down, handing each child its parent's absolute unrounded origin.
  std::vector<uint32_t>& stack = scratch_->work;
  stack.assign(1, root);
  std::vector<Point<float>>& origin = scratch_->origins;
  if (origin.size() < nodes_.size()) origin.resize(nodes_.size());
  origin[root] = {0.0f, 0.0f};  // parent origin of the root
  while (!stack.empty()) {
    uint32_t i = stack.back();
    stack.pop_back();
    detail::Node& n = nodes_[i];
    const Point<float> parent = origin[i];
    float x = parent.x + n.unrounded.location.x;
    float y = parent.y + n.unrounded.location.y;
    float left = snap(x);
    float top = snap(y);
    n.rounded.location = {left - snap(parent.x), top - snap(parent.y)};
    // Edges are snapped, not sizes, so neighbours still meet. Three columns of 33.33 have edges at
    // 0, 33.33, 66.67 and 100, which become widths of 33, 34 and 33.
    n.rounded.size = {snap(x + n.unrounded.size.width) - left, snap(y + n.unrounded.size.height) - top};
    for (uint32_t k = 0; k < n.child_count; ++k) {
      uint32_t c = children_[n.first_child + k].slot;
      // Passes on the unrounded origin, so rounding errors do not add up with depth.
      origin[c] = {x, y};
      stack.push_back(c);
    }
  }
}

}  // namespace flexlayout
