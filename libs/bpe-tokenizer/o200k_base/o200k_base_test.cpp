/*
 * Checks the built-in o200k_base encoder as a whole: known token ids and counts, the extent of its
 * vocabulary, special tokens, arbitrary bytes, very long runs and concurrent first use. The tests
 * share the one encoder that o200k_base() returns. Where no ids or counts are known, a test
 * encodes and decodes again, which shows that no byte is lost but not that the cuts are the
 * expected ones.
 */
#include "bpe-tokenizer/o200k_base/o200k_base.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace bpe_tokenizer {
namespace {

using ::testing::ElementsAreArray;

const Encoder& encoder() {
  const auto& built = o200k_base();
  if (!built) ADD_FAILURE() << built.error().chain();
  return *built;
}

// Token ids as the package's own encoder gives them, where they are known; otherwise the count.
struct Case {
  std::string text;
  std::size_t count;
  // Left empty when only the count is known; the empty text also has no ids, and its count of 0
  // says all there is to check.
  std::vector<Rank> ids;
};

// "<|endoftext" lacks its closing "|>", so it is five ordinary tokens, while the complete text is
// the single rank 199999. In "a<|endoftext|>b" the letters on either side keep their own ranks, 64
// and 65.
const std::vector<Case>& published_cases() {
  static const std::vector<Case> cases = {
      {"", 0, {}},
      {"hello world", 2, {24912, 2375}},
      {"<|endoftext|>", 1, {199999}},
      {"<|endofprompt|>", 1, {200018}},
      {"a<|endoftext|>b", 3, {64, 199999, 65}},
      {"<|endoftext", 5, {27, 91, 419, 1440, 919}},
      {"Hello, world!", 4, {13225, 11, 2375, 0}},
      {"don't stop", 2, {91418, 5666}},
      {"DON'T", 2, {134882, 51532}},
      {"1234567", 3, {7633, 19354, 22}},
      {"  two leading spaces", 4, {220, 1920, 8117, 18608}},
      {"line one\n\n\nline four", 5, {1137, 1001, 2499, 1137, 4242}},
      {"naïve café", 4, {1503, 9954, 737, 30469}},
      {"日本語のテキスト", 6, {}},
      {"👋🏽 hi", 5, {}},
      {"fn main() {\n    println!(\"hi\");\n}\n", 10, {}},
      {std::string(1000, 'x'), 125, {}},
  };
  return cases;
}

TEST(O200kBase, EncodesAsThePublishedEncoder) {
  for (const Case& c : published_cases()) {
    std::vector<Rank> tokens = encoder().encode(c.text);
    EXPECT_EQ(tokens.size(), c.count) << c.text;
    EXPECT_EQ(encoder().count(c.text), c.count) << c.text;
    if (!c.ids.empty()) {
      EXPECT_THAT(tokens, ElementsAreArray(c.ids)) << c.text;
    }
    // This covers the cases without ids too, where a right count alone could hide wrong tokens.
    EXPECT_EQ(encoder().decode(tokens), c.text);
  }
}

TEST(O200kBase, HoldsTheWholeVocabularyAndBothSpecialTokens) {
  EXPECT_EQ(encoder().vocabulary().size(), 199998u);
  EXPECT_EQ(encoder().vocabulary().bytes_of(24912), "hello");
  EXPECT_EQ(encoder().vocabulary().bytes_of(199997).has_value(), true);
  // Ordinary ranks end at 199997 and the first special token is 199999, so 199998 belongs to
  // nothing. The last test on arbitrary bytes relies on the same gap to make decode fail.
  EXPECT_EQ(encoder().vocabulary().bytes_of(199998), std::nullopt);
  std::vector<std::pair<std::string, Rank>> specials;
  for (const SpecialToken& special : encoder().special_tokens()) specials.emplace_back(special.text, special.rank);
  // The order in which the table lists its special tokens is not part of the check.
  EXPECT_THAT(specials, ::testing::UnorderedElementsAre(std::pair<std::string, Rank>("<|endoftext|>", 199999),
                                                        std::pair<std::string, Rank>("<|endofprompt|>", 200018)));
}

TEST(O200kBase, SpecialTokensCountOnceWhereverTheyStand) {
  // The stretches between adjacent special tokens are empty and must add no tokens of their own.
  EXPECT_THAT(encoder().encode("<|endoftext|><|endofprompt|><|endoftext|>"),
              ElementsAreArray({199999u, 200018u, 199999u}));
  // The text on either side is encoded on its own, as if the special token were not there.
  std::vector<Rank> expected = encoder().encode("hello world");
  expected.push_back(199999);
  // The leading space belongs to the text after the special token, so " again" is encoded with it.
  for (Rank r : encoder().encode(" again")) expected.push_back(r);
  EXPECT_EQ(encoder().encode("hello world<|endoftext|> again"), expected);
  // A special token broken by another character is ordinary text.
  EXPECT_EQ(encoder().count("<|endof<|endoftext|>text|>"), encoder().count("<|endof") + 1 + encoder().count("text|>"));
}

TEST(O200kBase, AnyBytesEncodeAndDecodeBack) {
  // The explicit lengths keep every byte of the literal: a std::string made from a plain character
  // pointer would end "nul\0inside" after three bytes instead of ten.
  std::vector<std::string> texts = {
      std::string("\xff\xfe invalid \xc3 bytes \x80", 20),
      std::string("nul\0inside", 10),
      "\xe2\x80\xa8line separator\xc2\x85next line\r\n\ttab",
      "mixed عربى Ελληνικά русский 中文 한국어 ∑∫√",
  };
  for (const std::string& text : texts) {
    auto tokens = encoder().encode(text);
    EXPECT_FALSE(tokens.empty());
    EXPECT_EQ(encoder().decode(tokens), text);
  }
  EXPECT_EQ(encoder().decode(std::vector<Rank>{199998}), std::nullopt);
}

TEST(O200kBase, LongUnbrokenRunsEncodeInFull) {
  // One piece each: merged pair by pair like the 1,000 "x" above, into tokens of eight.
  std::string word(100000, 'x');
  // Eight letters to a token: 100,000 / 8 = 12,500, the same ratio as 1,000 letters giving 125.
  EXPECT_EQ(encoder().count(word), 12500u);
  for (std::string run :
       {std::string(100000, 'X'), std::string(100000, '\''), std::string(100000, ' '), std::string(100000, '7')}) {
    auto tokens = encoder().encode(run);
    EXPECT_EQ(encoder().decode(tokens), run);
  }
  std::string blob;
  // The counter runs through 0 to 96 and round again, so the digits between the repeated stretches
  // vary.
  for (int i = 0; blob.size() < 200000; ++i) blob += "QmFzZTY0IGJsb2Igb2YgYnl0ZXM" + std::to_string(i % 97);
  EXPECT_EQ(encoder().decode(encoder().encode(blob)), blob);
}

// Each test runs in a process of its own under ctest, so here the threads race to build it.
TEST(O200kBase, ThreadsBuildAndUseOneEncoder) {
  std::vector<std::thread> threads;
  // Both vectors have their full size before a thread starts, and each thread writes only its own
  // index, so the writes need no lock.
  std::vector<const Encoder*> seen(8);
  std::vector<std::size_t> counts(8);
  for (std::size_t i = 0; i < 8; ++i) {
    threads.emplace_back([&, i] {
      seen[i] = &*o200k_base();
      counts[i] = o200k_base()->count("Hello, world!");
    });
  }
  // The threads hold references to these locals, and joining also makes their writes visible to
  // the checks below.
  for (auto& thread : threads) thread.join();
  for (std::size_t i = 0; i < 8; ++i) {
    // Equal addresses show that one object was shared; equal counts alone would also fit eight
    // separate encoders.
    EXPECT_EQ(seen[i], seen[0]);
    EXPECT_EQ(counts[i], 4u);
  }
}

}  // namespace
}  // namespace bpe_tokenizer
