// Byte-pair merging of one piece of text: start from its single bytes and, while two neighbouring
// parts together form a token, join the pair of lowest rank (the leftmost of equal ranks). The
// candidate pairs wait in a binary heap and the parts form a linked list over the piece's byte
// positions, so a piece of n bytes takes O(n log n) time however long it is (a word of 100,000
// letters, a base64 blob) and O(n) memory, reused by the next piece on the same thread.
#pragma once

#include <string_view>
#include <vector>

#include "bpe-tokenizer/table/rank_table.h"
#include "bpe-tokenizer/vocabulary/vocabulary.h"

namespace bpe_tokenizer {

// Appends the ranks of the parts `piece` merges into. An empty piece appends nothing.
void byte_pair_merge(const Vocabulary& vocabulary, std::string_view piece, std::vector<Rank>& out);

}  // namespace bpe_tokenizer
