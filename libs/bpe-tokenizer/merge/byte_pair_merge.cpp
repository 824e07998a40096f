#include "bpe-tokenizer/merge/byte_pair_merge.h"

#include <algorithm>
#include <cstdint>

#include "vara/panic/panic.h"

namespace bpe_tokenizer {

namespace {

// A pair of neighbouring parts that together form a token: the parts [start, end) of the piece.
// It is stale once either part has changed, which `end` no longer matching tells.
struct Candidate {
  Rank rank;
  std::uint32_t start;
  std::uint32_t end;
};

// The heap's order puts the lowest rank first and, among equal ranks, the leftmost pair.
bool after(const Candidate& a, const Candidate& b) { return a.rank != b.rank ? a.rank > b.rank : a.start > b.start; }

struct Parts {
  // Indexed by byte position; meaningful where a live part starts.
  std::vector<std::uint32_t> end;   // 0 once the part has been joined to its left neighbour
  std::vector<std::uint32_t> prev;  // start of the part on the left, kNone for the first
  std::vector<Rank> rank;
  std::vector<Candidate> heap;
};

constexpr std::uint32_t kNone = UINT32_MAX;
constexpr std::uint32_t kKeptPositions = 1 << 16;

}  // namespace

void byte_pair_merge(const Vocabulary& vocabulary, std::string_view piece, std::vector<Rank>& out) {
  if (piece.empty()) return;
  if (piece.size() >= kNone) vara::panic("a piece of text must be shorter than 4 GiB");
  auto n = static_cast<std::uint32_t>(piece.size());
  auto byte_at = [&](std::uint32_t i) { return static_cast<unsigned char>(piece[i]); };
  if (n == 1) {
    out.push_back(vocabulary.byte_rank(byte_at(0)));
    return;
  }

  thread_local Parts parts;
  parts.end.resize(n);
  parts.prev.resize(n);
  parts.rank.resize(n);
  parts.heap.clear();
  for (std::uint32_t i = 0; i < n; ++i) {
    parts.end[i] = i + 1;
    parts.prev[i] = i == 0 ? kNone : i - 1;
    parts.rank[i] = vocabulary.byte_rank(byte_at(i));
  }

  // Queues the pair of the part at `start` and its right neighbour, when they form a token.
  auto offer = [&](std::uint32_t start) {
    std::uint32_t middle = parts.end[start];
    if (middle >= n) return false;
    std::uint32_t end = parts.end[middle];
    auto rank = vocabulary.rank_of(piece.substr(start, end - start));
    if (rank) parts.heap.push_back({*rank, start, end});
    return rank.has_value();
  };
  auto offer_to_heap = [&](std::uint32_t start) {
    if (offer(start)) std::push_heap(parts.heap.begin(), parts.heap.end(), after);
  };
  for (std::uint32_t i = 0; i + 1 < n; ++i) offer(i);
  std::make_heap(parts.heap.begin(), parts.heap.end(), after);

  while (!parts.heap.empty()) {
    std::pop_heap(parts.heap.begin(), parts.heap.end(), after);
    Candidate pair = parts.heap.back();
    parts.heap.pop_back();
    std::uint32_t middle = parts.end[pair.start];
    if (middle == 0 || middle >= n || parts.end[middle] != pair.end) continue;

    parts.end[pair.start] = pair.end;
    parts.rank[pair.start] = pair.rank;
    parts.end[middle] = 0;
    if (pair.end < n) parts.prev[pair.end] = pair.start;
    if (parts.prev[pair.start] != kNone) offer_to_heap(parts.prev[pair.start]);
    offer_to_heap(pair.start);
  }

  for (std::uint32_t i = 0; i < n; i = parts.end[i]) out.push_back(parts.rank[i]);
  // Ordinary pieces are a few bytes long; the room a rare long one took is given back.
  if (n > kKeptPositions) parts = Parts{};
}

}  // namespace bpe_tokenizer
