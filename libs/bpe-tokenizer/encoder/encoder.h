// A byte-pair encoder: a vocabulary of ranked byte strings, its special tokens and its
// pre-tokenisation pattern, read from a rank table (table/rank_table.h).
//
// Encoding allows the special tokens: each occurrence of one in the text is that one token; the
// text between them is split into pieces by the pattern, a piece that is a token as a whole is
// that token, and any other is merged pair by pair (merge/byte_pair_merge.h). Any byte string
// encodes, valid UTF-8 or not, and decoding the tokens gives back exactly its bytes.
//
// An encoder is read-only once built: any number of threads may encode with one at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bpe-tokenizer/pretokenizer/pretokenizer.h"
#include "bpe-tokenizer/table/rank_table.h"
#include "bpe-tokenizer/vocabulary/vocabulary.h"
#include "vara/error/error.h"

namespace bpe_tokenizer {

class Encoder {
 public:
  // `table` must outlive the encoder: the tokens are read from it in place.
  static vara::Result<Encoder> build(std::span<const std::uint8_t> table);

  std::vector<Rank> encode(std::string_view text) const;
  std::size_t count(std::string_view text) const { return encode(text).size(); }

  // The bytes the tokens stand for; none when one of them is not a rank of this encoder.
  std::optional<std::string> decode(std::span<const Rank> tokens) const;

  const Vocabulary& vocabulary() const { return vocabulary_; }
  const std::vector<SpecialToken>& special_tokens() const { return special_tokens_; }

 private:
  Encoder(Vocabulary vocabulary, Pretokenizer pretokenizer, std::vector<SpecialToken> special_tokens)
      : vocabulary_(std::move(vocabulary)),
        pretokenizer_(std::move(pretokenizer)),
        special_tokens_(std::move(special_tokens)) {}

  // `pieces` is scratch room, kept by the caller from one stretch of text to the next.
  void encode_ordinary(std::string_view text, std::vector<std::string_view>& pieces, std::vector<Rank>& out) const;

  Vocabulary vocabulary_;
  Pretokenizer pretokenizer_;
  std::vector<SpecialToken> special_tokens_;
};

}  // namespace bpe_tokenizer
