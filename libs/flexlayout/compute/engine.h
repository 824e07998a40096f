// Internals of the layout algorithms: the node record, the measurement cache, the recursive
// entry that dispatches on display, and the helpers the block, flexbox and grid algorithms share.
// Sizes passed around are border-box sizes; available space is offered to a child's margin box.
#pragma once

#include <new>
#include <type_traits>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "flexlayout/tree/tree.h"

namespace flexlayout::detail {

using OptSize = Size<std::optional<float>>;

enum class RunMode : uint8_t { PerformLayout, ComputeSize };

struct LayoutInput {
  RunMode mode = RunMode::ComputeSize;
  OptSize known;        // border-box dimensions the caller already fixed
  OptSize parent_size;  // what percentages resolve against
  Size<AvailableSpace> available;
};

struct CacheEntry {
  OptSize known;
  OptSize parent_size;
  Size<AvailableSpace> available;
  Size<float> result;
  // The space offered on an axis whose size is already known does not change the result;
  // neither does fixing a size to what the node chose for itself.
  bool matches(const LayoutInput& in, bool uses_percentages) const {
    if (uses_percentages && parent_size != in.parent_size) return false;
    auto axis = [](std::optional<float> k, AvailableSpace a, std::optional<float> ek, AvailableSpace ea, float result) {
      if (k) return (ek && *ek == *k) || (!ek && *k == result && a == ea);
      return !ek && a == ea;
    };
    return axis(in.known.width, in.available.width, known.width, available.width, result.width) &&
           axis(in.known.height, in.available.height, known.height, available.height, result.height);
  }
};

// A few sizing answers and the last full layout of a node, valid for one compute_layout. The
// entries' room is not initialised: an entry is written before it is read, and a node made
// for a layout need not fill a few hundred bytes it may never use.
struct LayoutCache {
  static constexpr int kEntries = 8;
  uint8_t size_count = 0;
  uint8_t next = 0;
  bool has_final = false;

  // Entry k < size_count.
  const CacheEntry& size(int k) const { return entry(k); }
  // Valid while has_final.
  const CacheEntry& final_layout() const { return entry(kEntries); }
  void put_size(const CacheEntry& e) {
    ::new (static_cast<void*>(room_ + next * sizeof(CacheEntry))) CacheEntry(e);
    next = static_cast<uint8_t>((next + 1) % kEntries);
    if (size_count < kEntries) ++size_count;
  }
  void put_final(const CacheEntry& e) {
    ::new (static_cast<void*>(room_ + kEntries * sizeof(CacheEntry))) CacheEntry(e);
    has_final = true;
  }
  void clear() {
    size_count = 0;
    next = 0;
    has_final = false;
  }

 private:
  static_assert(std::is_trivially_copyable_v<CacheEntry> && std::is_trivially_destructible_v<CacheEntry>);
  const CacheEntry& entry(int k) const {
    return *std::launder(reinterpret_cast<const CacheEntry*>(room_ + k * sizeof(CacheEntry)));
  }
  alignas(CacheEntry) unsigned char room_[(kEntries + 1) * sizeof(CacheEntry)];
};

inline constexpr uint32_t kNoParent = UINT32_MAX;

// What a style's lengths come to against its parent's size; a node whose style has no
// percentages keeps them from its creation on, since no size can change them.
struct ResolvedLengths {
  Edges<float> padding_border;
  OptSize size;
  OptSize min_size;
  OptSize max_size;
};
ResolvedLengths resolve_lengths(const Style& style, const OptSize& parent_size);

struct Node {
  // Provided, so that a new node is not zeroed whole before its members are set.
  Node() {}
  Style style;
  std::optional<ResolvedLengths> fixed_lengths;
  uint32_t first_child = 0;
  uint32_t child_count = 0;
  uint32_t parent = kNoParent;
  bool measured = false;
  bool uses_percentages = false;  // of its parent's size: only then does that size change it
  // A measured leaf's content box at its last full layout, where its baseline is asked for.
  float content_top = 0;
  Size<float> content_size;
  Layout unrounded;
  Layout rounded;
  LayoutCache cache;
};

// A stack of scratch records whose addresses never move, so that nested layouts can claim
// their own ranges while outer ones keep references into theirs.
template <typename T>
class ScratchStack {
 public:
  struct Mark {
    std::size_t block;
    std::size_t used;
  };
  Mark mark() const { return {current_, used_}; }
  void release(Mark m) {
    current_ = m.block;
    used_ = m.used;
  }
  T* claim(std::size_t n) {
    if (n == 0) return nullptr;
    if (current_ >= blocks_.size() || used_ + n > sizes_[current_]) {
      std::size_t next = (current_ < blocks_.size() && used_ > 0) ? current_ + 1 : current_;
      if (next >= blocks_.size() || sizes_[next] < n) {
        std::size_t size = std::max<std::size_t>(n, blocks_.empty() ? 64 : 2 * sizes_.back());
        blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(next), std::make_unique<T[]>(size));
        sizes_.insert(sizes_.begin() + static_cast<std::ptrdiff_t>(next), size);
      }
      current_ = next;
      used_ = 0;
    }
    T* out = blocks_[current_].get() + used_;
    used_ += n;
    for (std::size_t i = 0; i < n; ++i) out[i] = T{};
    return out;
  }

 private:
  std::vector<std::unique_ptr<T[]>> blocks_;
  std::vector<std::size_t> sizes_;
  std::size_t current_ = 0;
  std::size_t used_ = 0;
};

// A range of a ScratchStack held for one scope: claimed on construction, given back (with
// everything claimed after it) on destruction, so that no exit path can leak the range.
template <typename T>
class ScratchSpan {
 public:
  ScratchSpan(ScratchStack<T>& stack, std::size_t n)
      : stack_(stack), mark_(stack.mark()), data_(stack.claim(n)), size_(n) {}
  ~ScratchSpan() { stack_.release(mark_); }
  ScratchSpan(const ScratchSpan&) = delete;
  ScratchSpan& operator=(const ScratchSpan&) = delete;

  T* data() const { return data_; }
  std::size_t size() const { return size_; }
  T& operator[](std::size_t i) const { return data_[i]; }
  T* begin() const { return data_; }
  T* end() const { return data_ + size_; }

 private:
  ScratchStack<T>& stack_;
  typename ScratchStack<T>::Mark mark_;
  T* data_;
  std::size_t size_;
};

// ---- shared helpers --------------------------------------------------------------------------

inline std::optional<float> opt_add(std::optional<float> a, float b) {
  return a ? std::optional<float>(*a + b) : std::nullopt;
}
inline std::optional<float> opt_sub(std::optional<float> a, float b) {
  return a ? std::optional<float>(*a - b) : std::nullopt;
}
inline float clamp_opt(float v, std::optional<float> lo, std::optional<float> hi) {
  // min wins over max, as in CSS
  if (hi && v > *hi) v = *hi;
  if (lo && v < *lo) v = *lo;
  return v;
}
inline std::optional<float> clamp_opt(std::optional<float> v, std::optional<float> lo, std::optional<float> hi) {
  return v ? std::optional<float>(clamp_opt(*v, lo, hi)) : std::nullopt;
}
inline OptSize resolve_size(const Size<Dimension>& s, const OptSize& basis) {
  return {s.width.resolve(basis.width), s.height.resolve(basis.height)};
}
// Fills in a missing dimension from the other one through the aspect ratio (width / height).
inline OptSize apply_aspect_ratio(OptSize s, std::optional<float> ratio) {
  if (!ratio || *ratio <= 0.0f) return s;
  if (s.width && !s.height) s.height = *s.width / *ratio;
  else if (s.height && !s.width) s.width = *s.height * *ratio;
  return s;
}
inline Edges<float> resolve_edges(const Edges<LengthPercentage>& e, std::optional<float> basis) {
  return {e.left.resolve(basis), e.right.resolve(basis), e.top.resolve(basis), e.bottom.resolve(basis)};
}
inline Edges<float> resolve_margin(const Edges<Dimension>& e, std::optional<float> basis) {
  return {e.left.resolve(basis).value_or(0.0f), e.right.resolve(basis).value_or(0.0f),
          e.top.resolve(basis).value_or(0.0f), e.bottom.resolve(basis).value_or(0.0f)};
}
inline Edges<float> add_edges(const Edges<float>& a, const Edges<float>& b) {
  return {a.left + b.left, a.right + b.right, a.top + b.top, a.bottom + b.bottom};
}
inline float horizontal(const Edges<float>& e) { return e.left + e.right; }
inline float vertical(const Edges<float>& e) { return e.top + e.bottom; }

inline AvailableSpace space_minus(AvailableSpace a, float v) {
  if (a.is_definite()) return AvailableSpace::definite(std::max(0.0f, a.value - v));
  return a;
}
inline bool is_scroll_container(Overflow o) { return o == Overflow::Hidden || o == Overflow::Scroll; }

// The size a node gives itself from its style before looking at content: known dimensions
// first, then its own size, then clamped by min/max and floored at padding plus border.
struct BoxSizes {
  Edges<float> padding_border;
  OptSize node_size;  // border box
  OptSize min_size;
  OptSize max_size;
  // A border-box dimension the node takes for itself: clamped by min/max, floored at padding
  // plus border.
  float clamp_width(float w) const {
    return std::max(clamp_opt(w, min_size.width, max_size.width), horizontal(padding_border));
  }
  float clamp_height(float h) const {
    return std::max(clamp_opt(h, min_size.height, max_size.height), vertical(padding_border));
  }
  // The content box inside the known border-box dimensions, never negative.
  OptSize inner_size() const {
    auto inside = [](std::optional<float> v, float pb) {
      return v ? std::optional<float>(std::max(0.0f, *v - pb)) : std::nullopt;
    };
    return {inside(node_size.width, horizontal(padding_border)), inside(node_size.height, vertical(padding_border))};
  }
};
BoxSizes box_sizes(const Style& style, const LayoutInput& in);
// The same for a node of the tree, from its lengths resolved once where it has them.
BoxSizes box_sizes(const Node& node, const LayoutInput& in);
bool uses_percentages(const Style& style);

// Scratch records of one flexbox layout.
struct FlexItem {
  uint32_t node = 0;
  OptSize size, min_size, max_size;
  Edges<float> margin;
  Edges<bool> margin_auto;
  Edges<float> pb;
  AlignItems align = AlignItems::Stretch;
  float grow = 0, shrink = 0;
  float flex_basis = 0, inner_flex_basis = 0;
  float min_main = 0;
  std::optional<float> max_main;
  float hypo_main = 0, target_main = 0;
  float max_content_main = 0;  // what it asks of a container sized by its content
  float floor_main = 0;        // and the least it lets such a container give it
  float hypo_cross = 0, target_cross = 0;
  float baseline = 0;
  float violation = 0;
  bool frozen = false;
  bool min_pending = false;  // automatic minimum not measured yet
  float offset_main = 0, offset_cross = 0;
};

struct FlexLine {
  uint32_t start = 0, end = 0;
  float cross = 0;
  float offset = 0;
  float max_baseline = 0;
};

// Scratch space kept by the tree between computations, so that laying out allocates nothing
// once the stacks have grown to the tree's shape.
struct Scratch {
  ScratchStack<FlexItem> flex_items;
  ScratchStack<FlexLine> flex_lines;
  ScratchStack<float> floats;
  std::vector<uint32_t> work;
  std::vector<Point<float>> origins;  // parent origins while rounding
};

class Engine {
 public:
  Engine(LayoutTree& tree, MeasureFunction measure, Scratch& scratch)
      : tree_(tree), measure_(measure), scratch_(scratch) {}

  // The border-box size of `node` for `in`; in PerformLayout mode also lays out its children.
  Size<float> compute(uint32_t node, const LayoutInput& in);

  Node& node(uint32_t i) { return tree_.nodes_[i]; }
  uint32_t child(uint32_t parent, uint32_t k) const {
    return tree_.children_[tree_.nodes_[parent].first_child + k].slot;
  }
  uint32_t child_count(uint32_t parent) const { return tree_.nodes_[parent].child_count; }

  // Zeroes the layout of a node and everything below it (display none).
  void hide(uint32_t node);
  // Calls `f(child)` for every in-flow child of `parent` in order: neither hidden nor absolutely
  // positioned. In a full layout the hidden ones are laid out as hidden on the way.
  template <typename F>
  void for_each_in_flow_child(uint32_t parent, RunMode mode, F&& f) {
    for (uint32_t k = 0; k < child_count(parent); ++k) {
      uint32_t c = child(parent, k);
      const Style& s = node(c).style;
      if (s.display == Display::None) {
        if (mode == RunMode::PerformLayout) hide(c);
        continue;
      }
      if (s.position != Position::Absolute) f(c);
    }
  }
  // Where an absolutely positioned box sits on an axis with neither inset set: aligned by
  // `align` (0 start, 0.5 centre, 1 end) inside `area` at `origin`, all in the container's box.
  struct StaticPosition {
    Point<float> origin;
    Size<float> area;
    Point<float> align;
  };
  // Sizes and places an absolutely positioned child against the padding box of its container.
  void layout_absolute(uint32_t child, Size<float> container, const Edges<float>& border,
                       const StaticPosition& static_position);
  // The shrink-to-fit width of a box laid out with `in` whose width is auto and not fixed by two
  // insets: its max-content width, or `space` when that is less, but never below its min-content
  // width. A block or a grid would fill the definite width it is offered.
  float shrink_to_fit_width(uint32_t node, LayoutInput in, float space);
  // The distance from the top of a laid-out node's border box to its first baseline: a measured
  // leaf's as its measure callback reports it at its laid-out size, a container's that of its
  // first in-flow child; a node without one has it at its bottom edge, `height`.
  float first_baseline(uint32_t node, float height);
  void set_layout(uint32_t child, Point<float> location, Size<float> size) {
    node(child).unrounded = Layout{location, size};
  }

 private:
  Size<float> leaf(uint32_t node, const LayoutInput& in);
  Size<float> block(uint32_t node, const LayoutInput& in);
  Size<float> flexbox(uint32_t node, const LayoutInput& in);
  Size<float> grid(uint32_t node, const LayoutInput& in);

  LayoutTree& tree_;
  MeasureFunction measure_;

 public:
  ScratchStack<FlexItem>& flex_items() { return scratch_.flex_items; }
  ScratchStack<FlexLine>& flex_lines() { return scratch_.flex_lines; }
  ScratchStack<float>& floats() { return scratch_.floats; }

 private:
  Scratch& scratch_;
};

// Relative offset from the insets of a relatively positioned box.
inline Point<float> relative_offset(const Style& s, const OptSize& basis) {
  Point<float> p;
  if (auto l = s.inset.left.resolve(basis.width)) p.x = *l;
  else if (auto r = s.inset.right.resolve(basis.width)) p.x = -*r;
  if (auto t = s.inset.top.resolve(basis.height)) p.y = *t;
  else if (auto b = s.inset.bottom.resolve(basis.height)) p.y = -*b;
  return p;
}

}  // namespace flexlayout::detail
