/*
 * Builds an encoder from the bytes of a rank table, then turns text into ranks and ranks back into
 * bytes. Building stops at the first failure: reading the table, indexing its tokens, checking the
 * special tokens, compiling the pattern. Encoding cuts the text at special tokens and sends each
 * stretch between them through the pre-tokeniser, then to whole-piece lookup or merging. Ranks are
 * appended in text order, so decoding is plain concatenation.
 */
#include "bpe-tokenizer/encoder/encoder.h"

#include <algorithm>

#include "bpe-tokenizer/merge/byte_pair_merge.h"

namespace bpe_tokenizer {

vara::Result<Encoder> Encoder::build(std::span<const std::uint8_t> table) {
  RankTable ranks = TRY(read_rank_table(table));
  Vocabulary vocabulary = TRY(Vocabulary::build(ranks));
  std::vector<SpecialToken> special_tokens = ranks.special_tokens();
  for (std::size_t i = 0; i < special_tokens.size(); ++i) {
    const SpecialToken& special = special_tokens[i];
    // decode asks the vocabulary first, so a special token sharing an ordinary token's rank would
    // decode to the wrong bytes.
    if (vocabulary.bytes_of(special.rank)) return vara::fail("rank {} is given twice", special.rank);
    for (std::size_t j = 0; j < i; ++j) {
      if (special_tokens[j].rank == special.rank) return vara::fail("rank {} is given twice", special.rank);
      if (special_tokens[j].text == special.text) return vara::fail("special token {} is given twice", special.text);
    }
  }
  Pretokenizer pretokenizer = TRY(Pretokenizer::compile(ranks.pattern()));
  return Encoder(std::move(vocabulary), std::move(pretokenizer), std::move(special_tokens));
}

std::vector<Rank> Encoder::encode(std::string_view text) const {
  std::vector<Rank> out;
  std::vector<std::string_view> pieces;
  // The next occurrence of each special token at or after `at`, searched again only once passed.
  std::vector<std::size_t> next;
  for (const SpecialToken& special : special_tokens_) next.push_back(text.find(special.text));
  std::size_t at = 0;
  while (true) {
    const SpecialToken* special = nullptr;
    std::size_t found = std::string_view::npos;
    for (std::size_t i = 0; i < special_tokens_.size(); ++i) {
      // An occurrence can be passed without being taken: in "<a>>" both "<a>" and "<a>>" start at
      // 0, the longer wins, and "<a>" is searched again from 4.
      if (next[i] != std::string_view::npos && next[i] < at) next[i] = text.find(special_tokens_[i].text, at);
      if (next[i] == std::string_view::npos) continue;
      // The earliest, and of two at one place the longer.
      if (!special || next[i] < found || (next[i] == found && special_tokens_[i].text.size() > special->text.size())) {
        special = &special_tokens_[i];
        found = next[i];
      }
    }
    if (!special) break;
    encode_ordinary(text.substr(at, found - at), pieces, out);
    out.push_back(special->rank);
    // read_rank_table refuses empty special tokens, so this moves forward each round and the loop
    // ends.
    at = found + special->text.size();
  }
  encode_ordinary(text.substr(at), pieces, out);
  return out;
}

void Encoder::encode_ordinary(std::string_view text, std::vector<std::string_view>& pieces,
                              std::vector<Rank>& out) const {
  if (text.empty()) return;
  // split appends, so the pieces of the previous stretch must go first; the capacity stays.
  pieces.clear();
  pretokenizer_.split(text, pieces);
  for (std::string_view piece : pieces) {
    // The whole piece must be tried before merging, which may not reach it: with "bc", "ab" and
    // "abcd" ranked in that order, "abcd" merges only to "a", "bc", "d".
    if (auto whole = vocabulary_.rank_of(piece)) {
      out.push_back(*whole);
    } else {
      byte_pair_merge(vocabulary_, piece, out);
    }
  }
}

std::optional<std::string> Encoder::decode(std::span<const Rank> tokens) const {
  std::string out;
  for (Rank token : tokens) {
    if (auto bytes = vocabulary_.bytes_of(token)) {
      out.append(*bytes);
      continue;
    }
    auto special = std::find_if(special_tokens_.begin(), special_tokens_.end(),
                                [token](const SpecialToken& s) { return s.rank == token; });
    // One unknown rank discards everything decoded so far.
    if (special == special_tokens_.end()) return std::nullopt;
    out.append(special->text);
  }
  return out;
}

}  // namespace bpe_tokenizer
