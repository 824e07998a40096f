#include "ai/xresponse/line_feed_bits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ai::xresponse {
namespace {

std::vector<std::uint64_t> expected_bits(std::string_view bytes) {
  std::vector<std::uint64_t> words((bytes.size() + 63) / 64, 0);
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n') words[i / 64] |= std::uint64_t{1} << (i % 64);
  return words;
}

TEST(FindLineFeeds, SetsTheBitOfEveryLineFeedAndNoOther) {
  // Every size around the 64-byte words, line feeds at both ends of each word and in between,
  // bytes that differ from a line feed by one bit, and a line feed just past the end that must
  // not be seen.
  std::string buffer;
  for (std::size_t i = 0; i < 300; ++i)
    buffer += (i % 64 == 0 || i % 64 == 63 || i % 7 == 3) ? '\n' : "\x0b\x8a\x0e"[i % 3];
  for (std::size_t size = 0; size < 260; ++size) {
    std::string bytes = buffer.substr(0, size) + '\n';
    std::vector<std::uint64_t> words((size + 63) / 64, ~std::uint64_t{0});
    find_line_feeds(bytes.data(), size, words.data());
    ASSERT_EQ(words, expected_bits(std::string_view(bytes).substr(0, size))) << "size " << size;
  }
}

TEST(FindLineFeeds, AnUnalignedStartCountsFromItsFirstByte) {
  std::string bytes(200, 'a');
  bytes[1] = bytes[64] = bytes[65] = bytes[199] = '\n';
  for (std::size_t start = 0; start < 8; ++start) {
    std::string_view view = std::string_view(bytes).substr(start);
    std::vector<std::uint64_t> words((view.size() + 63) / 64);
    find_line_feeds(view.data(), view.size(), words.data());
    EXPECT_EQ(words, expected_bits(view)) << "start " << start;
  }
}

}  // namespace
}  // namespace ai::xresponse
