#include "bpe-tokenizer/vocabulary/vocabulary.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace bpe_tokenizer {

namespace {

constexpr Rank kMaxRank = (1u << 24) - 1;

// Tokens are a few bytes long: read them eight at a time and mix well enough that the top bits
// spread.
std::uint64_t hash_bytes(std::string_view bytes) {
  std::uint64_t h = 0x9e3779b97f4a7c15ull ^ bytes.size();
  const char* at = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    std::uint64_t word = 0;
    std::size_t n = left < 8 ? left : 8;
    std::memcpy(&word, at, n);
    h = (h ^ word) * 0xbf58476d1ce4e5b9ull;
    h ^= h >> 31;
    at += n;
    left -= n;
  }
  return h * 0x94d049bb133111ebull;
}

}  // namespace

vara::Result<Vocabulary> Vocabulary::build(const RankTable& table) {
  Vocabulary out(table);
  std::size_t count = table.token_count();
  // At most half full, so a probe run stays short.
  int bits = std::max(1, static_cast<int>(std::bit_width(count * 2)));
  out.slots_.assign(std::size_t{1} << bits, 0);
  out.slot_shift_ = 64 - bits;
  out.index_of_rank_.clear();

  for (std::size_t i = 0; i < count; ++i) {
    Rank rank = table.rank(i);
    if (rank > kMaxRank) return vara::fail("rank {} is out of range", rank);
    if (rank >= out.index_of_rank_.size()) out.index_of_rank_.resize(std::size_t{rank} + 1, kNoIndex);
    if (out.index_of_rank_[rank] != kNoIndex) return vara::fail("rank {} is given twice", rank);
    out.index_of_rank_[rank] = static_cast<std::uint32_t>(i);
    // The table holds each byte string once, so the slot found is free.
    out.slots_[out.slot_of(table.token(i))] = static_cast<std::uint32_t>(i + 1);
  }
  for (int byte = 0; byte < 256; ++byte) {
    char c = static_cast<char>(byte);
    auto rank = out.rank_of(std::string_view(&c, 1));
    if (!rank) return vara::fail("the vocabulary lacks the byte 0x{:02x}", byte);
    out.byte_ranks_[static_cast<std::size_t>(byte)] = *rank;
  }
  return out;
}

std::size_t Vocabulary::slot_of(std::string_view bytes) const {
  std::size_t mask = slots_.size() - 1;
  std::size_t slot = static_cast<std::size_t>(hash_bytes(bytes) >> slot_shift_);
  while (slots_[slot] != 0 && table_.token(slots_[slot] - 1) != bytes) slot = (slot + 1) & mask;
  return slot;
}

std::optional<Rank> Vocabulary::rank_of(std::string_view bytes) const {
  std::uint32_t entry = slots_[slot_of(bytes)];
  if (entry == 0) return std::nullopt;
  return table_.rank(entry - 1);
}

std::optional<std::string_view> Vocabulary::bytes_of(Rank rank) const {
  if (rank >= index_of_rank_.size() || index_of_rank_[rank] == kNoIndex) return std::nullopt;
  return table_.token(index_of_rank_[rank]);
}

}  // namespace bpe_tokenizer
