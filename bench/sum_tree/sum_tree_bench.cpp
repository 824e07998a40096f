// The sum tree on one million items: bulk build, seek by running total and slice, each against
// a plain vector doing the same job (the items copied and their summaries summed into a prefix
// array for the build; a prefix-sum array with std::lower_bound for the seek).
// Prints each ratio to its baseline, measured in the same run.
#include <benchmark/benchmark.h>

#include <fmt/format.h>
#include "common/bench_ratio.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "sum_tree/sum_tree/sum_tree.h"

namespace {

struct Item {
  std::uint32_t height = 0;
  struct Summary {
    std::uint64_t count = 0;
    std::uint64_t height = 0;
    void add_summary(const Summary& other) {
      count += other.count;
      height += other.height;
    }
  };
  Summary summary() const { return {1, height}; }
};

struct Height {
  std::uint64_t value = 0;
  void add_summary(const Item::Summary& summary) { value += summary.height; }
  auto operator<=>(const Height&) const = default;
};

struct Count {
  std::uint64_t value = 0;
  void add_summary(const Item::Summary& summary) { value += summary.count; }
  auto operator<=>(const Count&) const = default;
};

constexpr std::size_t kItems = 1'000'000;

const std::vector<Item>& items() {
  static const std::vector<Item> values = [] {
    std::mt19937 random(1);
    std::vector<Item> result(kItems);
    for (Item& item : result) item.height = 1 + random() % 40;
    return result;
  }();
  return values;
}

std::vector<std::uint64_t> prefix_sums(const std::vector<Item>& values) {
  std::vector<std::uint64_t> ends;
  ends.reserve(values.size());
  std::uint64_t total = 0;
  for (const Item& item : values) ends.push_back(total += item.height);
  return ends;
}

const sum_tree::SumTree<Item>& tree() {
  static const auto built = sum_tree::SumTree<Item>::from_iter(items());
  return built;
}

std::vector<std::uint64_t> seek_targets(std::uint64_t total) {
  std::mt19937_64 random(2);
  std::vector<std::uint64_t> targets(4096);
  for (auto& target : targets) target = random() % total;
  return targets;
}

void BM_build_sum_tree(benchmark::State& state) {
  for (auto _ : state) {
    auto built = sum_tree::SumTree<Item>::from_iter(items());
    benchmark::DoNotOptimize(built.summary().height);
  }
}
// The same summaries the tree computes (count and height of every item), kept as running totals.
std::vector<Item::Summary> summary_prefixes(const std::vector<Item>& values) {
  std::vector<Item::Summary> ends;
  ends.reserve(values.size());
  Item::Summary total;
  for (const Item& item : values) {
    total.add_summary(item.summary());
    ends.push_back(total);
  }
  return ends;
}

void BM_build_vector(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<Item> copy = items();
    std::vector<Item::Summary> ends = summary_prefixes(copy);
    benchmark::DoNotOptimize(ends.back().height);
  }
}

void BM_seek_sum_tree(benchmark::State& state) {
  const auto& built = tree();
  auto targets = seek_targets(built.summary().height);
  std::size_t next = 0;
  for (auto _ : state) {
    auto cursor = built.cursor<Height>();
    cursor.seek(Height{targets[next++ % targets.size()]}, sum_tree::Bias::Right);
    benchmark::DoNotOptimize(cursor.item());
  }
}
void BM_seek_vector(benchmark::State& state) {
  static const std::vector<std::uint64_t> ends = prefix_sums(items());
  auto targets = seek_targets(ends.back());
  std::size_t next = 0;
  for (auto _ : state) {
    // The same answer as a right-biased seek: the first item ending after the target.
    auto found = std::upper_bound(ends.begin(), ends.end(), targets[next++ % targets.size()]);
    benchmark::DoNotOptimize(found);
  }
}

// Cut at the middle and join the halves again: what an edit in the middle of a list does.
void BM_slice_sum_tree(benchmark::State& state) {
  const auto& built = tree();
  for (auto _ : state) {
    auto cursor = built.cursor<Count>();
    auto prefix = cursor.slice(Count{kItems / 2}, sum_tree::Bias::Right);
    prefix.push(Item{7});
    prefix.append(cursor.suffix());
    benchmark::DoNotOptimize(prefix.summary().count);
  }
}
void BM_slice_vector(benchmark::State& state) {
  const auto& values = items();
  for (auto _ : state) {
    std::vector<Item> edited(values.begin(), values.begin() + kItems / 2);
    edited.push_back(Item{7});
    edited.insert(edited.end(), values.begin() + kItems / 2, values.end());
    benchmark::DoNotOptimize(edited.data());
  }
}

BENCHMARK(BM_build_sum_tree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_build_vector)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_seek_sum_tree);
BENCHMARK(BM_seek_vector);
BENCHMARK(BM_slice_sum_tree)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_slice_vector)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::run_with_ratios(argc, argv,
                                        {{"build sum tree / vector", "BM_build_sum_tree", "BM_build_vector"},
                                         {"seek sum tree / vector", "BM_seek_sum_tree", "BM_seek_vector"},
                                         {"slice sum tree / vector", "BM_slice_sum_tree", "BM_slice_vector"}});
}
