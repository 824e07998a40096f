#include "bpe-tokenizer/vocabulary/vocabulary.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace bpe_tokenizer {

namespace {

constexpr Rank kMaxRank = (1u << 24) - 1;
constexpr std::size_t kMaxTokenSize = 255;
constexpr std::size_t kMaxBytes = std::size_t{1} << 24;

std::uint64_t tag_of(std::uint64_t hash) { return (hash >> 24) & 0xff; }

std::uint64_t slot_value(std::uint64_t hash, std::size_t size, std::size_t offset, Rank rank) {
  return tag_of(hash) << 56 | std::uint64_t{size} << 48 | std::uint64_t{offset} << 24 | rank;
}

std::uint64_t load_u64(const char* at) {
  std::uint64_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

std::uint64_t load_u32(const char* at) {
  std::uint32_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// Up to eight bytes as one word, read with whole loads (overlapping where the size is not a power
// of two): assembling a word byte by byte stalls the load that follows.
std::uint64_t load_short(const char* at, std::size_t size) {
  if (size == 8) return load_u64(at);
  if (size >= 4) return load_u32(at) | load_u32(at + size - 4) << 32;
  auto byte = [&](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(at[i])}; };
  return byte(0) << 16 | byte(size / 2) << 8 | byte(size - 1);
}

// Tokens are a few bytes long: mix them eight at a time, well enough that the top bits spread.
// The size goes in first, so words read over the same bytes from different sizes differ.
std::uint64_t hash_bytes(std::string_view bytes) {
  std::uint64_t h = 0x9e3779b97f4a7c15ull ^ bytes.size();
  const char* at = bytes.data();
  std::size_t left = bytes.size();
  for (; left > 8; at += 8, left -= 8) {
    h = (h ^ load_u64(at)) * 0xbf58476d1ce4e5b9ull;
    h ^= h >> 31;
  }
  if (left > 0) {
    h = (h ^ load_short(at, left)) * 0xbf58476d1ce4e5b9ull;
    h ^= h >> 31;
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
  out.token_bytes_ = count > 0 ? table.token(0).data() : nullptr;

  for (std::size_t i = 0; i < count; ++i) {
    Rank rank = table.rank(i);
    std::string_view token = table.token(i);
    auto offset = static_cast<std::size_t>(token.data() - out.token_bytes_);
    if (rank > kMaxRank) return vara::fail("rank {} is out of range", rank);
    if (token.size() > kMaxTokenSize)
      return vara::fail("the token of rank {} is longer than {} bytes", rank, kMaxTokenSize);
    if (offset + token.size() > kMaxBytes) return vara::fail("the tokens take more than {} bytes", kMaxBytes);
    if (rank >= out.index_of_rank_.size()) out.index_of_rank_.resize(std::size_t{rank} + 1, kNoIndex);
    if (out.index_of_rank_[rank] != kNoIndex) return vara::fail("rank {} is given twice", rank);
    out.index_of_rank_[rank] = static_cast<std::uint32_t>(i);
    out.longest_ = std::max(out.longest_, token.size());
    // The table holds each byte string once, so the slot found is free.
    out.slots_[out.slot_of(token)] = slot_value(hash_bytes(token), token.size(), offset, rank);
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
  std::uint64_t hash = hash_bytes(bytes);
  // The tag and size a slot must carry to hold `bytes`.
  std::uint64_t wanted = tag_of(hash) << 56 | std::uint64_t{bytes.size()} << 48;
  std::size_t mask = slots_.size() - 1;
  for (auto slot = static_cast<std::size_t>(hash >> slot_shift_);; slot = (slot + 1) & mask) {
    std::uint64_t value = slots_[slot];
    if (value == 0) return slot;
    if ((value & 0xffff'0000'0000'0000ull) == wanted &&
        std::memcmp(token_bytes_ + ((value >> 24) & 0xff'ffff), bytes.data(), bytes.size()) == 0) {
      return slot;
    }
  }
}

std::optional<Rank> Vocabulary::rank_of(std::string_view bytes) const {
  if (bytes.size() > longest_ || bytes.empty()) return std::nullopt;
  std::uint64_t value = slots_[slot_of(bytes)];
  if (value == 0) return std::nullopt;
  return static_cast<Rank>(value & 0xff'ffff);
}

std::optional<std::string_view> Vocabulary::bytes_of(Rank rank) const {
  if (rank >= index_of_rank_.size() || index_of_rank_[rank] == kNoIndex) return std::nullopt;
  return table_.token(index_of_rank_[rank]);
}

}  // namespace bpe_tokenizer
