/*
 * Builds rank tables in memory for tests, from a token list to the written bytes.
 */
#include "bpe-tokenizer/test_support/small_table.h"

#include <gtest/gtest.h>

namespace bpe_tokenizer::test {

std::vector<OwnedToken> bytes_and(const std::vector<std::string>& merged) {
  std::vector<OwnedToken> tokens;
  // The counter is an int because an unsigned char would wrap after 255 and never end the loop.
  for (int byte = 0; byte < 256; ++byte) tokens.push_back({std::string(1, static_cast<char>(byte)), Rank(byte)});
  // The size is taken before the push, so the first gets 256.
  for (const std::string& token : merged) tokens.push_back({token, Rank(tokens.size())});
  return tokens;
}

std::string small_table(std::string_view pattern, const std::vector<std::string>& merged,
                        std::vector<OwnedSpecialToken> special_tokens) {
  auto table = write_rank_table(pattern, std::move(special_tokens), bytes_and(merged));
  if (!table) {
    ADD_FAILURE() << table.error().chain();
    return {};
  }
  return *table;
}

}  // namespace bpe_tokenizer::test
