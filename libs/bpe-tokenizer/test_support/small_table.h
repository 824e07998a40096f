// Small rank tables for tests: every single byte as a token (rank = the byte's value), then the
// given multi-byte tokens ranked 256, 257, ... in the order given.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bpe-tokenizer/table/rank_table.h"

namespace bpe_tokenizer::test {

std::vector<OwnedToken> bytes_and(const std::vector<std::string>& merged);

// The table's bytes; the test fails when the table cannot be written.
std::string small_table(std::string_view pattern, const std::vector<std::string>& merged,
                        std::vector<OwnedSpecialToken> special_tokens = {});

inline std::span<const std::uint8_t> as_bytes(const std::string& table) {
  return {reinterpret_cast<const std::uint8_t*>(table.data()), table.size()};
}

}  // namespace bpe_tokenizer::test
