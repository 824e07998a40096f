// The compact form in which a byte-pair vocabulary is built into the program: the build step
// (tools/bpe-ranks) writes it with `write_rank_table`, the encoder reads it in place with
// `read_rank_table`, without copying a byte.
//
// Layout, every number a little-endian 32-bit unsigned integer:
//
//   "BPERANK1"                       magic, 8 bytes
//   token_count, pattern_size, special_count, bytes_size
//   pattern                          pattern_size bytes (the pre-tokenisation pattern, UTF-8)
//   special_count times: rank, size, then size bytes of text
//   token_count + 1 offsets          into the token bytes, ascending; the last is bytes_size
//   token_count ranks                the rank of each token
//   token bytes                      bytes_size bytes, the tokens one after the other
//
// The tokens are sorted by their bytes (unsigned, shorter first on a common prefix), so a table
// holds each byte string once. Reading checks the sizes, the offsets and the order; the ranks are
// checked by the vocabulary that indexes them, the pattern by the regex engine that compiles it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vara/error/error.h"

namespace bpe_tokenizer {

using Rank = std::uint32_t;

struct SpecialToken {
  std::string_view text;
  Rank rank = 0;
};

struct OwnedToken {
  std::string bytes;
  Rank rank = 0;
};

struct OwnedSpecialToken {
  std::string text;
  Rank rank = 0;
};

// A view into the bytes it was read from, which must outlive it.
class RankTable {
 public:
  std::string_view pattern() const { return pattern_; }
  const std::vector<SpecialToken>& special_tokens() const { return special_tokens_; }

  std::size_t token_count() const { return token_count_; }
  // The `index`-th token in byte order, and its rank.
  std::string_view token(std::size_t index) const;
  Rank rank(std::size_t index) const;

 private:
  friend vara::Result<RankTable> read_rank_table(std::span<const std::uint8_t> table);

  std::string_view pattern_;
  std::vector<SpecialToken> special_tokens_;
  std::size_t token_count_ = 0;
  const std::uint8_t* offsets_ = nullptr;
  const std::uint8_t* ranks_ = nullptr;
  const std::uint8_t* bytes_ = nullptr;
};

vara::Result<RankTable> read_rank_table(std::span<const std::uint8_t> table);

// Sorts `tokens` by their bytes and writes the table; fails when two tokens have the same bytes,
// a token is empty or two tokens (special ones included) share a rank.
vara::Result<std::string> write_rank_table(std::string_view pattern, std::vector<OwnedSpecialToken> special_tokens,
                                           std::vector<OwnedToken> tokens);

}  // namespace bpe_tokenizer
