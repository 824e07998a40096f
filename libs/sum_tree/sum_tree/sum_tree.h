// SumTree: a persistent ordered sequence of items, a B-tree whose nodes cache the summary of
// their subtree.
//
// Trees are values: copying one takes one more reference to its root, and an operation that
// changes a tree first copies the nodes on its path that another tree shares, so every earlier
// copy stays as it was. Appending shares whole subtrees. Cursors (cursor.h) seek by any
// dimension of the summary and skip whole subtrees, so seeks, slices and appends are
// logarithmic. Node reference counts are atomic; a tree is changed by one thread at a time.
// Nothing is rebalanced beyond what appending does: the bulk build leaves its last nodes short.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "sum_tree/cursor/cursor.h"
#include "sum_tree/sum_tree/node.h"
#include "sum_tree/sum_tree/node_ref.h"
#include "sum_tree/sum_tree/streamed_copy.h"

namespace sum_tree {

// The leaf bytes from which a bulk build writes its leaves around the cache: past what a core's
// cache keeps, the first leaves are gone from it before the build ends.
inline constexpr std::size_t kStreamedBuildBytes = std::size_t{2} << 20;

template <Item T>
class SumTree {
 public:
  using Summary = typename T::Summary;
  class Iter;

  // The empty tree: a leaf without items.
  SumTree() : root_(new LeafNode<T>()) {}

  static SumTree from_item(T item) {
    auto* leaf = new LeafNode<T>();
    SumTree tree{NodeRef<T>(leaf)};
    Summary summary = item.summary();
    leaf->summary.add_summary(summary);
    leaf->push(std::move(item), std::move(summary));
    return tree;
  }

  // Bulk build: leaves of 12 items, then levels of 12 children; the last node of a level takes
  // what is left. When the number of items is known, the nodes are placed in blocks and each
  // node over leaves is made as soon as its leaves are filled, while they are still in the cache.
  template <std::input_iterator It, std::sentinel_for<It> End>
  static SumTree from_iter(It first, End last) {
    std::vector<SumTree> level;
    // The summaries of the trees in `level`, so that building a level above reads no node.
    std::vector<Summary> summaries;
    std::uint8_t height = 0;
    // Where the internal nodes come from when their number is known.
    std::optional<InternalNodeCutter<T>> cutter;
    if constexpr (std::sized_sentinel_for<End, It>) {
      const auto count = static_cast<std::size_t>(last - first);
      const std::size_t leaves = (count + kNodeCapacity - 1) / kNodeCapacity;
      if (leaves <= 1) {
        if (leaves == 0) return SumTree();
        auto* leaf = new LeafNode<T>();
        SumTree tree{NodeRef<T>(leaf)};
        fill_leaf(*leaf, first, last);
        return tree;
      }
      const std::size_t parents = (leaves + kNodeCapacity - 1) / kNodeCapacity;
      level.reserve(parents);
      summaries.reserve(parents);
      std::size_t internal_count = 0;
      for (std::size_t below = leaves; below > 1; below = (below + kNodeCapacity - 1) / kNodeCapacity) {
        internal_count += (below + kNodeCapacity - 1) / kNodeCapacity;
      }
      cutter.emplace(internal_count);
      // Leaves that would not stay in the cache anyway are written around it.
      const bool stream = kCanStreamLeaves<It> && leaves * sizeof(LeafNode<T>) >= kStreamedBuildBytes;
      // Where a streamed leaf is filled.
      [[maybe_unused]] alignas(LeafNode<T>) std::byte staging[sizeof(LeafNode<T>)];
      InternalNode<T>* parent = nullptr;
      Summary parent_total{};
      LeafBlock<T>* block = nullptr;
      // The block after `block`, taken from the heap one block early: the heap then reads its
      // record of the memory that follows while that record is still in the cache, before the
      // leaves written next to it push it out.
      LeafBlock<T>* ahead = nullptr;
      std::uint32_t in_block = 0;
      std::uint32_t next_slot = 0;
      for (std::size_t filled = 0; filled < leaves; ++filled) {
        if (next_slot == in_block) {
          in_block = static_cast<std::uint32_t>(std::min(kLeavesPerBlock, leaves - filled));
          block = ahead != nullptr ? ahead : LeafBlock<T>::allocate(in_block);
          const std::size_t after = leaves - filled - in_block;
          ahead = after > 0 ? LeafBlock<T>::allocate(static_cast<std::uint32_t>(std::min(kLeavesPerBlock, after)))
                            : nullptr;
          next_slot = 0;
        }
        if (parent == nullptr) {
          parent = cutter->make(1);
          level.push_back(SumTree(NodeRef<T>(parent)));
          parent_total = Summary{};
        }
        void* slot = block->slot(next_slot++);
        Summary summary;
        LeafNode<T>* leaf = nullptr;
        if constexpr (kCanStreamLeaves<It>) {
          if (stream) {
            // Filled where it stays in the cache, then written out in whole lines.
            LeafNode<T>* staged = ::new (staging) LeafNode<T>();
            staged->slot = static_cast<std::uint8_t>(next_slot - 1);
            summary = stream_leaf(*staged, slot, first, last);
            leaf = std::launder(static_cast<LeafNode<T>*>(slot));
          }
        }
        if (!stream) {
          leaf = ::new (slot) LeafNode<T>();
          leaf->slot = static_cast<std::uint8_t>(next_slot - 1);
          summary = fill_leaf(*leaf, first, last);
        }
        parent->child_trees.push_back(SumTree(NodeRef<T>(leaf)));
        parent_total.add_summary(summary);
        parent->child_summaries.push_back(std::move(summary));
        if (parent->child_trees.full() || filled + 1 == leaves) {
          parent->summary = parent_total;
          summaries.push_back(std::move(parent_total));
          parent = nullptr;
        }
      }
      if (stream) streamed_fence();
      height = 1;
    } else {
      while (first != last) {
        auto* leaf = new LeafNode<T>();
        level.push_back(SumTree(NodeRef<T>(leaf)));
        summaries.push_back(fill_leaf(*leaf, first, last));
      }
    }
    while (level.size() > 1) {
      ++height;
      std::vector<SumTree> parents;
      std::vector<Summary> parent_summaries;
      parents.reserve(level.size() / kNodeCapacity + 1);
      parent_summaries.reserve(level.size() / kNodeCapacity + 1);
      for (std::size_t start = 0; start < level.size(); start += kNodeCapacity) {
        const std::size_t end = std::min(start + kNodeCapacity, level.size());
        auto* internal = cutter ? cutter->make(height) : new InternalNode<T>(height);
        parents.push_back(SumTree(NodeRef<T>(internal)));
        Summary total{};
        for (std::size_t i = start; i < end; ++i) {
          total.add_summary(summaries[i]);
          internal->child_summaries.push_back(summaries[i]);
          internal->child_trees.push_back(std::move(level[i]));
        }
        internal->summary = total;
        parent_summaries.push_back(std::move(total));
      }
      level = std::move(parents);
      summaries = std::move(parent_summaries);
    }
    return level.empty() ? SumTree() : std::move(level.front());
  }
  template <typename Range>
  static SumTree from_iter(Range&& items) {
    return from_iter(std::begin(items), std::end(items));
  }

  // An internal node one level above `left`, over the two trees.
  static SumTree from_child_trees(SumTree left, SumTree right) {
    auto* internal = new InternalNode<T>(static_cast<std::uint8_t>(left.height() + 1));
    SumTree tree{NodeRef<T>(internal)};
    internal->summary.add_summary(left.summary());
    internal->summary.add_summary(right.summary());
    internal->child_summaries.push_back(left.summary());
    internal->child_summaries.push_back(right.summary());
    internal->child_trees.push_back(std::move(left));
    internal->child_trees.push_back(std::move(right));
    return tree;
  }

  void push(T item) { append(from_item(std::move(item))); }

  // Appends every item of `other` behind this tree's items, sharing `other`'s subtrees.
  void append(SumTree other) {
    if (is_empty()) {
      *this = std::move(other);
      return;
    }
    if (other.is_empty()) return;
    if (height() < other.height()) {
      for (const SumTree& child : other.root_->child_trees()) append(child);
      return;
    }
    if (std::optional<SumTree> split = push_tree_recursive(std::move(other))) {
      *this = from_child_trees(std::move(*this), std::move(*split));
    }
  }

  // For trees ordered by `T::Key`, a dimension of the summary: puts `item` at its key's place and
  // hands back the item with an equal key that it replaced.
  std::optional<T> insert_or_replace(T item) requires requires(const T& t) {
    typename T::Key;
    { t.key() } -> std::convertible_to<typename T::Key>;
  }
  {
    using Key = typename T::Key;
    std::optional<T> replaced;
    SumTree result;
    {
      Cursor<T, Key> cursor(*this);
      Key key = item.key();
      result = cursor.slice(key, Bias::Left);
      if (const T* current = cursor.item(); current != nullptr && seek_compare(key, Key(current->key())) == 0) {
        replaced = *current;
        cursor.next();
      }
      result.push(std::move(item));
      result.append(cursor.suffix());
    }
    *this = std::move(result);
    return replaced;
  }

  // Calls `f(item, position)` on the item where a cursor in dimension D stops seeking `target`
  // with `bias` (its position the dimension's value before it), then brings the summaries above
  // it up to date. Only the nodes on its path that another tree shares are copied, and nothing
  // is sliced or joined: changing one item costs the tree's height. Answers whether the seek
  // stopped on an item; `f` is not called when it went past the end.
  template <typename D, typename Target, typename F>
  requires Dimension<D, Summary>
  bool update_item(const Target& target, Bias bias, F&& f) {
    D position{};
    return update_item_recursive(position, target, bias, f);
  }

  const T* first() const {
    const Node<T>* node = root_.get();
    while (!node->is_leaf()) node = node->child_trees().front().root_.get();
    const auto& items = node->items();
    return items.empty() ? nullptr : &items.front();
  }
  const T* last() const {
    const Node<T>* node = root_.get();
    while (!node->is_leaf()) node = node->child_trees().back().root_.get();
    const auto& items = node->items();
    return items.empty() ? nullptr : &items.back();
  }

  const Summary& summary() const { return root_->summary; }
  bool is_empty() const { return root_->is_leaf() && root_->len() == 0; }
  std::uint8_t height() const { return root_->height(); }
  // The whole tree measured in dimension D.
  template <typename D>
  requires Dimension<D, Summary> D extent()
  const {
    D value{};
    value.add_summary(summary());
    return value;
  }

  // All items in order, without a dimension or a seek.
  Iter iter() const { return Iter(*this); }

  // A cursor in dimension D before the start, not yet moved. It borrows this tree.
  template <typename D>
  requires Dimension<D, Summary> Cursor<T, D> cursor()
  const { return Cursor<T, D>(*this); }

  const Node<T>& root() const { return *root_; }
  // Whether both trees are the same shared root.
  bool shares_root_with(const SumTree& other) const { return root_ == other.root_; }

 private:
  // Frees a node's leaves in one go when the node goes.
  friend class NodeRef<T>;

  explicit SumTree(NodeRef<T> root) : root_(std::move(root)) {}

  // Whether a bulk build from `It` may fill its leaves apart and copy their bytes into place.
  template <typename It>
  static constexpr bool kCanStreamLeaves = (kHasStreamedStores && std::contiguous_iterator<It> &&
                                            std::is_trivially_copyable_v<T> && std::is_trivially_copyable_v<Summary>);

  // The bytes of a leaf before its item summaries, which end it: they are its last member, and
  // as aligned as the leaf, so no padding follows them.
  static constexpr std::size_t kLeafHeadBytes = sizeof(LeafNode<T>) - kNodeCapacity * sizeof(Summary);
  // Whether a streamed bulk build from `It` may write a full leaf's summaries straight into place
  // in 8-byte units, and the bytes before them from a staged copy.
  template <typename It>
  static constexpr bool kCanStreamSummaries = kCanStreamLeaves<It> && alignof(LeafNode<T>) == alignof(Summary) &&
                                              sizeof(Summary) % 8 == 0 && kLeafHeadBytes % 8 == 0;

  // Fills the staged empty leaf `staged` with up to 12 items from `first` and writes it to `slot`
  // with streamed stores; returns the leaf's summary.
  template <typename It, typename End>
  static Summary stream_leaf(LeafNode<T>& staged, void* slot, It& first, const End& last) {
    if constexpr (kCanStreamSummaries<It>) {
      if (last - first >= static_cast<std::ptrdiff_t>(kNodeCapacity)) {
        // A full leaf's summaries go straight to their place as they are made; only the leaf's
        // first bytes, up to them, are filled apart.
        Summary summary = stream_full_leaf_summaries(staged, slot, first);
        streamed_copy<kLeafHeadBytes>(slot, &staged);
        return summary;
      }
    }
    Summary summary = fill_leaf(staged, first, last);
    streamed_copy<sizeof(LeafNode<T>)>(slot, &staged);
    return summary;
  }

  // Fills the staged empty leaf `staged` with the next 12 items from `first`, and writes their
  // summaries with streamed stores where they go in the leaf at `slot`, not in `staged`: the caller
  // copies the rest of `staged` there. Returns the leaf's summary.
  template <typename It>
  static Summary stream_full_leaf_summaries(LeafNode<T>& staged, void* slot, It& first) {
    const T* source = std::to_address(first);
    auto* out = static_cast<std::byte*>(slot) + kLeafHeadBytes;
    Summary total{};
    for (std::size_t i = 0; i < kNodeCapacity; ++i) {
      const Summary summary = source[i].summary();
      total.add_summary(summary);
      streamed_store(out + i * sizeof(Summary), summary);
    }
    staged.copy_full_items_only(source);
    first += static_cast<std::ptrdiff_t>(kNodeCapacity);
    staged.summary = total;
    return total;
  }

  // Moves up to 12 items from `first` into an empty leaf and computes their summaries; returns
  // the leaf's summary.
  template <typename It, typename End>
  static Summary fill_leaf(LeafNode<T>& leaf, It& first, const End& last) {
    Summary total{};
    if constexpr (std::contiguous_iterator<It>) {
      // Items stored in one run of memory are copied to the leaf in one go, and their summaries
      // are taken from that run rather than read back from the leaf.
      const auto count = std::min<std::size_t>(kNodeCapacity, static_cast<std::size_t>(last - first));
      const T* source = std::to_address(first);
      const auto summarise = [&](std::size_t i) {
        Summary summary = source[i].summary();
        total.add_summary(summary);
        return summary;
      };
      // A full leaf, the common case, is a copy and a run of summaries of known length.
      if (count == kNodeCapacity) {
        leaf.append_copies(source, kNodeCapacity, summarise);
      } else {
        leaf.append_copies(source, count, summarise);
      }
      first += static_cast<std::ptrdiff_t>(count);
    } else {
      while (first != last && !leaf.full()) {
        T item(*first);
        ++first;
        Summary summary = item.summary();
        total.add_summary(summary);
        leaf.push(std::move(item), std::move(summary));
      }
    }
    leaf.summary = total;
    return total;
  }

  // Copies the root when another tree shares it.
  Node<T>& make_mut() {
    if (!root_.unique()) {
      if (root_->is_leaf()) {
        root_ = NodeRef<T>(new LeafNode<T>(root_->leaf()));
      } else {
        root_ = NodeRef<T>(new InternalNode<T>(root_->internal()));
      }
    }
    return *root_;
  }

  template <typename D, typename Target, typename F>
  bool update_item_recursive(D& position, const Target& target, Bias bias, F& f) {
    if (is_empty()) return false;
    Node<T>& node = make_mut();
    if (node.is_leaf()) {
      auto& leaf = node.leaf();
      const std::span<T> items = leaf.items();
      const std::span<Summary> summaries = leaf.item_summaries();
      for (std::size_t i = 0; i < items.size(); ++i) {
        D end = position;
        end.add_summary(summaries[i]);
        if (seek_passes(seek_compare(target, end), bias)) {
          position = std::move(end);
          continue;
        }
        f(items[i], static_cast<const D&>(position));
        summaries[i] = items[i].summary();
        node.summary = Summary{};
        for (const Summary& summary : summaries) node.summary.add_summary(summary);
        return true;
      }
      return false;
    }
    auto& internal = node.internal();
    for (std::size_t i = 0; i < internal.child_trees.size(); ++i) {
      D end = position;
      end.add_summary(internal.child_summaries[i]);
      if (seek_passes(seek_compare(target, end), bias)) {
        position = std::move(end);
        continue;
      }
      if (!internal.child_trees[i].update_item_recursive(position, target, bias, f)) return false;
      internal.child_summaries[i] = internal.child_trees[i].summary();
      node.summary = Summary{};
      for (const Summary& summary : internal.child_summaries) node.summary.add_summary(summary);
      return true;
    }
    return false;
  }

  static std::size_t split_point(std::size_t count) { return (count + count % 2) / 2; }

  // Pushes `other` (no taller than this tree) into the rightmost edge; returns the right half
  // when this node had to split.
  std::optional<SumTree> push_tree_recursive(SumTree other) {
    Node<T>& node = make_mut();
    if (node.is_leaf()) {
      auto& leaf = node.leaf();
      const auto& other_leaf = other.root_->leaf();
      const std::span<const T> other_items = other_leaf.items();
      const std::span<const Summary> other_summaries = other_leaf.item_summaries();
      std::size_t combined = leaf.size() + other_leaf.size();
      if (combined <= kNodeCapacity) {
        leaf.append(
            other_items.size(), [&](std::size_t i) -> const T& { return other_items[i]; },
            [&](std::size_t i) -> const Summary& { return other_summaries[i]; });
        node.summary.add_summary(other.summary());
        return std::nullopt;
      }
      ArrayVec<T, 2 * kNodeCapacity> items;
      ArrayVec<Summary, 2 * kNodeCapacity> summaries;
      for (std::size_t i = 0; i < leaf.size(); ++i) {
        items.push_back(std::move(leaf.items()[i]));
        summaries.push_back(std::move(leaf.item_summaries()[i]));
      }
      for (std::size_t i = 0; i < other_items.size(); ++i) {
        items.push_back(other_items[i]);
        summaries.push_back(other_summaries[i]);
      }
      leaf.clear();
      auto* right_node = new LeafNode<T>();
      NodeRef<T> right(right_node);
      auto& right_leaf = *right_node;
      std::size_t mid = split_point(combined);
      node.summary = Summary{};
      for (std::size_t i = 0; i < combined; ++i) {
        Node<T>& target = i < mid ? node : *right;
        auto& target_leaf = i < mid ? leaf : right_leaf;
        target.summary.add_summary(summaries[i]);
        target_leaf.push(std::move(items[i]), std::move(summaries[i]));
      }
      return SumTree(std::move(right));
    }

    auto& internal = node.internal();
    if (internal.child_trees.empty()) panic_internal_without_children();
    node.summary.add_summary(other.summary());
    ArrayVec<SumTree, kNodeCapacity> trees_to_append;
    int height_delta = int(node.height()) - int(other.height());
    if (height_delta == 0) {
      for (const SumTree& child : other.root_->child_trees()) trees_to_append.push_back(child);
    } else if (height_delta == 1 && !other.root_->is_underflowing()) {
      trees_to_append.push_back(std::move(other));
    } else {
      std::optional<SumTree> split = internal.child_trees.back().push_tree_recursive(std::move(other));
      internal.child_summaries.back() = internal.child_trees.back().summary();
      if (split) trees_to_append.push_back(std::move(*split));
    }

    std::size_t combined = internal.child_trees.size() + trees_to_append.size();
    if (combined <= kNodeCapacity) {
      for (SumTree& child : trees_to_append) {
        internal.child_summaries.push_back(child.summary());
        internal.child_trees.push_back(std::move(child));
      }
      return std::nullopt;
    }
    ArrayVec<SumTree, 2 * kNodeCapacity> trees;
    for (SumTree& child : internal.child_trees) trees.push_back(std::move(child));
    for (SumTree& child : trees_to_append) trees.push_back(std::move(child));
    internal.child_trees.clear();
    internal.child_summaries.clear();
    auto* right_node = new InternalNode<T>(node.height());
    NodeRef<T> right(right_node);
    auto& right_internal = *right_node;
    std::size_t mid = split_point(combined);
    node.summary = Summary{};
    for (std::size_t i = 0; i < combined; ++i) {
      Node<T>& target = i < mid ? node : *right;
      auto& target_internal = i < mid ? internal : right_internal;
      target.summary.add_summary(trees[i].summary());
      target_internal.child_summaries.push_back(trees[i].summary());
      target_internal.child_trees.push_back(std::move(trees[i]));
    }
    return SumTree(std::move(right));
  }

  NodeRef<T> root_;
};

// Walks every item once, in order; once finished it yields nothing, however often it is asked.
template <Item T>
class SumTree<T>::Iter {
 public:
  explicit Iter(const SumTree& tree) : tree_(tree) {}

  // The next item, or null once every item has been yielded.
  const T* next() {
    if (!tree_) return nullptr;
    bool descended = false;
    if (stack_.empty()) {
      stack_.push_back({&tree_->root(), 0});
      descended = true;
    }
    while (!stack_.empty()) {
      Entry& entry = stack_.back();
      if (!descended) ++entry.index;
      descended = false;
      if (entry.index >= entry.node->len()) {
        stack_.pop_back();
        continue;
      }
      if (entry.node->is_leaf()) return &entry.node->items()[entry.index];
      stack_.push_back({&entry.node->child_trees()[entry.index].root(), 0});
      descended = true;
    }
    tree_.reset();
    return nullptr;
  }

  struct Sentinel {};
  class iterator {
   public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    iterator(Iter* iter, const T* current) : iter_(iter), current_(current) {}
    const T& operator*() const { return *current_; }
    const T* operator->() const { return current_; }
    iterator& operator++() {
      current_ = iter_->next();
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(Sentinel) const { return current_ == nullptr; }

   private:
    Iter* iter_ = nullptr;
    const T* current_ = nullptr;
  };
  iterator begin() { return iterator(this, next()); }
  Sentinel end() const { return {}; }

 private:
  struct Entry {
    const Node<T>* node;
    std::size_t index;
  };
  std::optional<SumTree> tree_;
  ArrayVec<Entry, kMaxDepth> stack_;
};

}  // namespace sum_tree
