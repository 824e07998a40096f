// A tree of small numbers for the tests: summaries count, add and take the maximum, and the
// dimensions Count and Sum seek by item index and by running total.
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sum_tree/sum_tree/sum_tree.h"

namespace sum_tree::testing {

struct Number {
  std::uint32_t value = 0;

  struct Summary {
    std::size_t count = 0;
    std::uint64_t sum = 0;
    std::uint32_t max = 0;
    void add_summary(const Summary& other) {
      count += other.count;
      sum += other.sum;
      max = std::max(max, other.max);
    }
    bool operator==(const Summary&) const = default;
  };
  Summary summary() const { return {1, value, value}; }
  bool operator==(const Number&) const = default;
};

struct Count {
  std::size_t value = 0;
  void add_summary(const Number::Summary& summary) { value += summary.count; }
  auto operator<=>(const Count&) const = default;
};

struct Sum {
  std::uint64_t value = 0;
  void add_summary(const Number::Summary& summary) { value += summary.sum; }
  auto operator<=>(const Sum&) const = default;
};

using NumberTree = SumTree<Number>;

inline NumberTree tree_of(const std::vector<std::uint32_t>& values) {
  std::vector<Number> items;
  for (std::uint32_t value : values) items.push_back({value});
  return NumberTree::from_iter(items);
}

inline std::vector<std::uint32_t> values_of(const NumberTree& tree) {
  std::vector<std::uint32_t> values;
  for (const Number& item : tree.iter()) values.push_back(item.value);
  return values;
}

}  // namespace sum_tree::testing
