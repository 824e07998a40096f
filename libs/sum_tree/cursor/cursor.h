// Cursor: walks a SumTree and seeks to a position in one dimension of its summary.
//
// A cursor borrows its tree and must not outlive it. Its position is the dimension's value before
// the current item. Seeks go forward only ("cannot seek backward"); `seek` resets first. Reading
// the item of a cursor that was never moved stops the program. The stack is a fixed array of 16
// entries: moving allocates nothing, and a slice allocates only the nodes it builds.
#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>

#include "sum_tree/sum_tree/node.h"

namespace sum_tree {

// With left bias a seek stops on the first item whose end reaches the target; with right bias it
// passes the items that end exactly at the target.
enum class Bias : std::uint8_t { Left, Right };

// The seek target past everything.
struct End {};

// How a seek target compares with a position: its own `cmp`, else `<=>`.
template <typename Target, typename D>
std::weak_ordering seek_compare(const Target& target, const D& position) {
  if constexpr (std::is_same_v<Target, End>) {
    return std::weak_ordering::greater;
  } else if constexpr (requires {
                         { target.cmp(position) } -> std::convertible_to<std::weak_ordering>;
                       }) {
    return target.cmp(position);
  } else {
    return target <=> position;
  }
}

// Whether a seek passes an item or subtree whose end compares `order` with the target.
inline bool seek_passes(std::weak_ordering order, Bias bias) {
  return order > 0 || (order == 0 && bias == Bias::Right);
}

[[noreturn]] void panic_seek_backward();
[[noreturn]] void panic_cursor_not_moved();

template <Item T, typename D>
requires Dimension<D, typename T::Summary>
class Cursor {
 public:
  using Summary = typename T::Summary;

  explicit Cursor(const SumTree<T>& tree) : root_(&tree.root()) { reset(); }

  // Back before the start, not yet moved.
  void reset() {
    stack_.clear();
    position_ = D{};
    did_seek_ = false;
    at_end_ = root_->is_leaf() && root_->len() == 0;
  }

  // Resets, then seeks forward; answers whether the target equals the position reached.
  template <typename Target>
  bool seek(const Target& target, Bias bias) {
    reset();
    return seek_forward(target, bias);
  }

  template <typename Target>
  bool seek_forward(const Target& target, Bias bias) {
    NoAggregate none;
    return seek_internal(target, bias, none);
  }

  // Seeks forward and returns everything passed on the way as a tree.
  template <typename Target>
  SumTree<T> slice(const Target& target, Bias bias) {
    SliceAggregate slice;
    seek_internal(target, bias, slice);
    return std::move(slice.tree);
  }

  // Everything from the current item to the end.
  SumTree<T> suffix() { return slice(End{}, Bias::Right); }

  void next() {
    if (!did_seek_ || (stack_.empty() && !at_end_)) {
      did_seek_ = true;
      at_end_ = false;
      stack_.clear();
      position_ = D{};
      stack_.push_back({root_, 0, D{}});
      descend_to_first();
      return;
    }
    if (stack_.empty()) return;
    Entry& top = stack_.back();
    position_.add_summary(top.node->item_summaries()[top.index]);
    ++top.index;
    top.position = position_;
    descend_to_first();
  }

  void prev() {
    if (!did_seek_ || at_end_) {
      did_seek_ = true;
      at_end_ = false;
      stack_.clear();
      D total{};
      total.add_summary(root_->summary);
      stack_.push_back({root_, root_->len(), std::move(total)});
    } else if (stack_.empty()) {
      return;
    }
    while (!stack_.empty()) {
      Entry& entry = stack_.back();
      if (entry.index == 0) {
        stack_.pop_back();
        continue;
      }
      --entry.index;
      D start = stack_.size() >= 2 ? stack_[stack_.size() - 2].position : D{};
      for (std::size_t i = 0; i < entry.index; ++i) start.add_summary(entry.node->entry_summary(i));
      entry.position = start;
      position_ = start;
      if (entry.node->is_leaf()) return;
      const Node<T>* child = &entry.node->child_trees()[entry.index].root();
      stack_.push_back({child, child->len(), std::move(start)});
    }
    position_ = D{};
  }

  // The current item: null before the start or at the end.
  const T* item() const {
    const Entry* entry = current_entry();
    return entry ? &entry->node->items()[entry->index] : nullptr;
  }
  const Summary* item_summary() const {
    const Entry* entry = current_entry();
    return entry ? &entry->node->item_summaries()[entry->index] : nullptr;
  }

  // The position before the current item.
  const D& position() const { return position_; }

  // Iterating yields the current item, then moves to the next; an unmoved cursor starts at the
  // first item.
  struct Sentinel {};
  class iterator {
   public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    explicit iterator(Cursor* cursor) : cursor_(cursor) {}
    const T& operator*() const { return *cursor_->item(); }
    const T* operator->() const { return cursor_->item(); }
    iterator& operator++() {
      cursor_->next();
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(Sentinel) const { return cursor_->item() == nullptr; }

   private:
    Cursor* cursor_ = nullptr;
  };
  iterator begin() {
    if (!did_seek_) next();
    return iterator(this);
  }
  Sentinel end() const { return {}; }

 private:
  struct Entry {
    const Node<T>* node;
    std::size_t index;
    // The position at the start of the node's current child or item.
    D position;
  };

  struct NoAggregate {
    void push_tree(const SumTree<T>&, const Summary&) {}
    void push_item(const T&, const Summary&) {}
    void end_leaf() {}
  };

  // Collects what a seek passes: whole subtrees shared, items of a leaf copied into a new leaf.
  struct SliceAggregate {
    SumTree<T> tree;
    SumTree<T> leaf;
    bool has_leaf = false;

    void push_tree(const SumTree<T>& subtree, const Summary&) { tree.append(subtree); }
    void push_item(const T& item, const Summary&) {
      leaf.push(item);
      has_leaf = true;
    }
    void end_leaf() {
      if (!has_leaf) return;
      tree.append(std::move(leaf));
      leaf = SumTree<T>();
      has_leaf = false;
    }
  };

  const Entry* current_entry() const {
    if (!did_seek_) panic_cursor_not_moved();
    if (stack_.empty()) return nullptr;
    const Entry& entry = stack_.back();
    if (entry.index >= entry.node->items().size()) return nullptr;
    return &entry;
  }

  // From the top entry down to the first item at or after its index; pops exhausted nodes and
  // ends past the last item.
  void descend_to_first() {
    while (!stack_.empty()) {
      Entry& entry = stack_.back();
      if (entry.index < entry.node->len()) {
        if (entry.node->is_leaf()) return;
        stack_.push_back({&entry.node->child_trees()[entry.index].root(), 0, position_});
        continue;
      }
      stack_.pop_back();
      if (stack_.empty()) break;
      Entry& parent = stack_.back();
      ++parent.index;
      parent.position = position_;
    }
    at_end_ = true;
  }

  static bool passes(std::weak_ordering order, Bias bias) { return seek_passes(order, bias); }

  template <typename Target, typename Aggregate>
  bool seek_internal(const Target& target, Bias bias, Aggregate& aggregate) {
    if (seek_compare(target, position_) < 0) panic_seek_backward();
    if (!did_seek_) {
      did_seek_ = true;
      stack_.push_back({root_, 0, D{}});
    } else if (stack_.empty() && !at_end_) {
      // Moved back before the first item.
      stack_.push_back({root_, 0, D{}});
    }

    bool ascending = false;
    while (!stack_.empty()) {
      Entry& entry = stack_.back();
      if (ascending) {
        ++entry.index;
        entry.position = position_;
      }
      ascending = false;
      const Node<T>& node = *entry.node;
      if (!node.is_leaf()) {
        const auto& internal = node.internal();
        bool descended = false;
        while (entry.index < internal.child_trees.size()) {
          D child_end = position_;
          child_end.add_summary(internal.child_summaries[entry.index]);
          if (passes(seek_compare(target, child_end), bias)) {
            aggregate.push_tree(internal.child_trees[entry.index], internal.child_summaries[entry.index]);
            position_ = std::move(child_end);
            ++entry.index;
            entry.position = position_;
          } else {
            stack_.push_back({&internal.child_trees[entry.index].root(), 0, position_});
            descended = true;
            break;
          }
        }
        if (descended) continue;
      } else {
        const auto& leaf = node.leaf();
        bool stopped = false;
        const std::span<const T> items = leaf.items();
        const std::span<const Summary> summaries = leaf.item_summaries();
        while (entry.index < items.size()) {
          D item_end = position_;
          item_end.add_summary(summaries[entry.index]);
          if (passes(seek_compare(target, item_end), bias)) {
            aggregate.push_item(items[entry.index], summaries[entry.index]);
            position_ = std::move(item_end);
            ++entry.index;
            entry.position = position_;
          } else {
            stopped = true;
            break;
          }
        }
        aggregate.end_leaf();
        if (stopped) break;
      }
      stack_.pop_back();
      ascending = true;
    }
    at_end_ = stack_.empty();

    if (bias == Bias::Left) {
      D end = position_;
      if (const Summary* summary = item_summary()) end.add_summary(*summary);
      return seek_compare(target, end) == 0;
    }
    return seek_compare(target, position_) == 0;
  }

  const Node<T>* root_;
  ArrayVec<Entry, kMaxDepth> stack_;
  D position_{};
  bool did_seek_ = false;
  bool at_end_ = false;
};

}  // namespace sum_tree

#include "sum_tree/sum_tree/sum_tree.h"
