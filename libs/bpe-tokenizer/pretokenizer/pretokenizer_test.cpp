/*
 * Checks how text is cut into pieces, both by the pattern packed with the o200k_base table and by
 * small patterns that leave gaps or match nothing. The common thread is coverage: joined together,
 * the expected pieces give back the input byte for byte, whatever the pattern skips.
 */
#include "bpe-tokenizer/pretokenizer/pretokenizer.h"

#include <gtest/gtest.h>

#include "assets/sets/bpe_ranks.h"
#include "bpe-tokenizer/table/rank_table.h"

namespace bpe_tokenizer {
namespace {

// The pattern built into the program.
std::string_view o200k_pattern() {
  // The pattern is a view into the packed table's bytes, not into the local RankTable, so it can
  // be returned.
  auto table = read_rank_table(*assets::sets::bpe_ranks().find("o200k_base.bpe"));
  EXPECT_TRUE(table);
  return table ? table->pattern() : "";
}

std::vector<std::string> split(const Pretokenizer& pretokenizer, std::string_view text) {
  std::vector<std::string_view> pieces;
  pretokenizer.split(text, pieces);
  return {pieces.begin(), pieces.end()};
}

TEST(Pretokenizer, SplitsByTheO200kPattern) {
  auto pretokenizer = Pretokenizer::compile(o200k_pattern());
  ASSERT_TRUE(pretokenizer) << pretokenizer.error().chain();
  struct Case {
    std::string text;
    std::vector<std::string> pieces;
  };
  // Several cases fix who gets a blank: of two spaces before "two" the first stands alone and the
  // second joins the word, while the two at the end of "end  " stay together.
  for (const auto& c : std::vector<Case>{
           {"Hello, world!", {"Hello", ",", " world", "!"}},
           {"don't stop", {"don't", " stop"}},
           {"DON'T", {"DON'T"}},
           {"HTTPServer", {"HTTPServer"}},
           {"1234567", {"123", "456", "7"}},
           {"  two leading spaces", {" ", " two", " leading", " spaces"}},
           {"line one\n\n\nline four", {"line", " one", "\n\n\n", "line", " four"}},
           {"naïve café", {"naïve", " café"}},
           {"a  \n b", {"a", "  \n", " b"}},
           {"path/to\n", {"path", "/to", "\n"}},
           {"x = (1+2);\n", {"x", " =", " (", "1", "+", "2", ");\n"}},
           {"日本語のテキスト", {"日本語のテキスト"}},
           {"a\u00a0b", {"a", "\u00a0b"}},
           {"end  ", {"end", "  "}},
       }) {
    EXPECT_EQ(split(*pretokenizer, c.text), c.pieces) << c.text;
  }
}

TEST(Pretokenizer, BytesThatAreNotUtf8StandBetweenTheMatches) {
  auto pretokenizer = Pretokenizer::compile(o200k_pattern());
  ASSERT_TRUE(pretokenizer);
  // Everything between two matches is one piece, so "\xff\xfe" is not cut in two; after " cd"
  // nothing matches any more and the rest, "\xc3", is the last piece.
  EXPECT_EQ(split(*pretokenizer, "ab\xff\xfe cd\xc3"), (std::vector<std::string>{"ab", "\xff\xfe", " cd", "\xc3"}));
}

TEST(Pretokenizer, PiecesCoverTheTextWhenThePatternMatchesNothingOrLittle) {
  auto pretokenizer = Pretokenizer::compile("x*");
  ASSERT_TRUE(pretokenizer);
  // "x*" matches emptily at "a", "b" and "é", so split takes one character each time; for "é" that
  // is two bytes, never half of it.
  EXPECT_EQ(split(*pretokenizer, "abxxé"), (std::vector<std::string>{"a", "b", "xx", "é"}));
  auto digits = Pretokenizer::compile("[0-9]+");
  ASSERT_TRUE(digits);
  EXPECT_EQ(split(*digits, "ab12c3"), (std::vector<std::string>{"ab", "12", "c", "3"}));
}

TEST(Pretokenizer, APatternThatDoesNotCompileIsAnError) {
  auto pretokenizer = Pretokenizer::compile("(?i:'s|");
  ASSERT_FALSE(pretokenizer);
  // The group is still open when the pattern ends, so the error lies at its length, 7 bytes.
  EXPECT_NE(pretokenizer.error().message().find("does not compile at offset 7"), std::string::npos)
      << pretokenizer.error().message();
}

}  // namespace
}  // namespace bpe_tokenizer
