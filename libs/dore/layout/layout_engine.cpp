/*
 * Translates between logical pixels and the engine's device pixels: lengths are multiplied by the
 * scale factor on the way in and divided by it on the way out. Nodes are requested children first,
 * a root is computed, and bounds are then read by adding up parent origins. Measure functions and
 * memoised bounds live in vectors indexed by node slot. Since slots are reused, each entry also
 * records whose it is and is checked before use.
 */
#include "dore/layout/layout_engine.h"

#include "dore/element/stack_growth.h"

namespace dore {
namespace {

flexlayout::NodeId to_engine(LayoutNodeId id) { return {id.slot, id.version}; }
LayoutNodeId from_engine(flexlayout::NodeId id) { return {id.slot, id.version}; }

// An exact 100 at scale 2 becomes a definite 200; the content kinds carry no amount, so scale does
// not touch them.
flexlayout::AvailableSpace to_engine(LayoutSpace space, float scale_factor) {
  switch (space.kind) {
    case LayoutSpace::Kind::Exact: return flexlayout::AvailableSpace::definite(space.value.value * scale_factor);
    case LayoutSpace::Kind::MinContent: return flexlayout::AvailableSpace::min_content();
    case LayoutSpace::Kind::MaxContent: break;
  }
  return flexlayout::AvailableSpace::max_content();
}

LayoutSpace from_engine(flexlayout::AvailableSpace space, float scale_factor) {
  switch (space.kind) {
    case flexlayout::AvailableSpace::Kind::Definite: return LayoutSpace::exact(Pixels{space.value / scale_factor});
    case flexlayout::AvailableSpace::Kind::MinContent: return LayoutSpace::min_content();
    case flexlayout::AvailableSpace::Kind::MaxContent: break;
  }
  return LayoutSpace::max_content();
}

// An empty value means the engine has not fixed that dimension, and it must stay empty rather than
// become zero.
std::optional<Pixels> unscale(std::optional<float> value, float scale_factor) {
  if (!value) return std::nullopt;
  return Pixels{*value / scale_factor};
}

}  // namespace

LayoutEngine::LayoutEngine() { measure_functions_.reserve(16); }

LayoutNodeId LayoutEngine::request_layout(const flexlayout::Style& style, std::span<const LayoutNodeId> children) {
  if (children.empty()) return from_engine(tree_.new_leaf(style));
  // The scratch vector keeps its capacity between calls, so converting ids seldom allocates.
  children_scratch_.clear();
  for (LayoutNodeId child : children) children_scratch_.push_back(to_engine(child));
  return from_engine(tree_.new_node(style, children_scratch_));
}

LayoutNodeId LayoutEngine::request_measured_layout(const flexlayout::Style& style, LayoutMeasureFunction measure) {
  LayoutNodeId id = from_engine(tree_.new_measured_leaf(style));
  // Slot 20 grows the vector to 21 entries. Widening before the addition keeps the largest 32-bit
  // slot from wrapping to 0.
  if (measure_functions_.size() <= id.slot) measure_functions_.resize(std::size_t{id.slot} + 1);
  // The function an earlier node left in this slot goes now.
  measure_functions_[id.slot] = StoredMeasure{id.version, std::move(measure)};
  return id;
}

void LayoutEngine::compute_layout(LayoutNodeId id, Size<LayoutSpace> available, float scale_factor, Window& window,
                                  App& app) {
  ensure_sufficient_stack([&] {
    // insert reports false when this root was already computed since the last clear; only then is
    // the subtree walked.
    if (!computed_layouts_.insert(id).second) {
      // The same root again this frame: no bounds of the first computation may survive.
      work_stack_.clear();
      work_stack_.push_back(id);
      // Every descendant is visited because each memoised entry includes its ancestors' origins.
      // Dropping the root's entry alone would leave the old positions below it.
      while (!work_stack_.empty()) {
        LayoutNodeId next = work_stack_.back();
        work_stack_.pop_back();
        forget_bounds(next);
        for (flexlayout::NodeId child : tree_.children(to_engine(next))) work_stack_.push_back(from_engine(child));
      }
    }
    auto measure = [&](flexlayout::NodeId node, flexlayout::Size<std::optional<float>> known,
                       flexlayout::Size<flexlayout::AvailableSpace> space) -> flexlayout::Measurement {
      // A version mismatch means the function belongs to an earlier node of this slot. Such a
      // leaf, or one without a function, measures as zero.
      if (node.slot >= measure_functions_.size() || measure_functions_[node.slot].version != node.version ||
          !measure_functions_[node.slot].measure) {
        return flexlayout::Size<float>{0.0f, 0.0f};
      }
      LayoutMeasurement m = measure_functions_[node.slot].measure(
          Size<std::optional<Pixels>>{unscale(known.width, scale_factor), unscale(known.height, scale_factor)},
          Size<LayoutSpace>{from_engine(space.width, scale_factor), from_engine(space.height, scale_factor)}, window,
          app);
      std::optional<float> baseline;
      if (m.first_baseline) baseline = m.first_baseline->value * scale_factor;
      return {{m.size.width.value * scale_factor, m.size.height.value * scale_factor}, baseline};
    };
    tree_.compute_layout(
        to_engine(id), {to_engine(available.width, scale_factor), to_engine(available.height, scale_factor)}, measure);
  });
}

// The pointer goes into the vector, so it holds only until layout_bounds next grows it.
const Bounds<Pixels>* LayoutEngine::known_bounds(LayoutNodeId id) const {
  if (id.slot >= absolute_layout_bounds_.size()) return nullptr;
  const AbsoluteBounds& entry = absolute_layout_bounds_[id.slot];
  if (entry.generation != bounds_generation_ || entry.id != id) return nullptr;
  return &entry.bounds;
}

void LayoutEngine::forget_bounds(LayoutNodeId id) {
  // The generation counter starts at 1 and only goes up, so 0 never matches.
  if (known_bounds(id)) absolute_layout_bounds_[id.slot].generation = 0;
}

// The memo is not keyed by scale_factor, so callers must pass the same one until clear.
Bounds<Pixels> LayoutEngine::layout_bounds(LayoutNodeId id, float scale_factor) {
  if (const Bounds<Pixels>* known = known_bounds(id)) return *known;
  flexlayout::NodeId node = to_engine(id);
  const flexlayout::Layout& layout = tree_.layout(node);
  Bounds<Pixels> bounds{{Pixels{layout.location.x / scale_factor}, Pixels{layout.location.y / scale_factor}},
                        {Pixels{layout.size.width / scale_factor}, Pixels{layout.size.height / scale_factor}}};
  // Engine locations are relative to the parent. At scale 2, a child at 30 in a parent at 20 under
  // a root at 0 gets 15 + 10 = 25. The recursion memoises the ancestors too, so siblings stop at
  // their parent.
  if (auto parent = tree_.parent(node))
    bounds.origin = bounds.origin + layout_bounds(from_engine(*parent), scale_factor).origin;
  if (absolute_layout_bounds_.size() <= id.slot) absolute_layout_bounds_.resize(std::size_t{id.slot} + 1);
  absolute_layout_bounds_[id.slot] = AbsoluteBounds{id, bounds_generation_, bounds};
  return bounds;
}

// Bumping the generation outdates the bounds entries without touching them. Measure functions
// stay, with whatever they captured, until a later node takes their slot.
void LayoutEngine::clear() {
  tree_.clear();
  computed_layouts_.clear();
  ++bounds_generation_;
}

}  // namespace dore
