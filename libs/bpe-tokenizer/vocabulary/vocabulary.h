// The ordinary tokens of a byte-pair vocabulary, indexed both ways: the rank of a byte string
// (an open-addressing hash over the table's tokens, the lookup every merge step makes) and the
// bytes of a rank. Built once from a rank table, whose bytes it keeps referring to; read-only
// afterwards, so any number of threads may look up at once.
//
// A slot packs a token's rank, place and size with a few bits of its hash, so a lookup reads one
// slot and, only when those bits agree, the token's bytes. Building fails unless the ranks are
// distinct and below 2^24, the tokens at most 255 bytes long and 16 MiB together, and every
// single byte is a token of its own, which is what lets any byte string be encoded.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "bpe-tokenizer/table/rank_table.h"
#include "vara/error/error.h"

namespace bpe_tokenizer {

class Vocabulary {
 public:
  static vara::Result<Vocabulary> build(const RankTable& table);

  std::optional<Rank> rank_of(std::string_view bytes) const;
  // The rank of the one-byte token `byte` (always present).
  Rank byte_rank(unsigned char byte) const { return byte_ranks_[byte]; }
  // The bytes of an ordinary token; none for a rank the vocabulary does not hold.
  std::optional<std::string_view> bytes_of(Rank rank) const;

  std::size_t size() const { return table_.token_count(); }

 private:
  static constexpr std::uint32_t kNoIndex = UINT32_MAX;

  explicit Vocabulary(const RankTable& table) : table_(table) {}
  // The slot holding `bytes`, or the empty slot where they would go.
  std::size_t slot_of(std::string_view bytes) const;

  RankTable table_;
  const char* token_bytes_ = nullptr;  // the table's tokens, one after the other
  // 0 for an empty slot; else hash bits (8), size (8), offset into token_bytes_ (24), rank (24).
  std::vector<std::uint64_t> slots_;
  int slot_shift_ = 0;  // a hash's slot is its top bits
  std::size_t longest_ = 0;
  std::vector<std::uint32_t> index_of_rank_;
  std::array<Rank, 256> byte_ranks_{};
};

}  // namespace bpe_tokenizer
