#include "ai/xresponse/line_splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/test_support/decode.h"
#include "vara/text/utf8.h"

namespace ai::xresponse {
namespace {

// The lines of `body` fed in chunks of `chunk` bytes, a failed line as "error:" and its message.
std::vector<std::string> split(const std::string& body, std::size_t chunk) {
  return test::decode_in_pieces<LineSplitter>(body, chunk, [](const LineSplitter::Line& line) {
    return line ? std::string(*line) : "error:" + line.error().message();
  });
}

// The same cut made line by line.
std::vector<std::string> reference(std::string_view body) {
  std::vector<std::string> lines;
  while (!body.empty()) {
    std::size_t end = body.find('\n');
    std::string_view line = body.substr(0, end);
    if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(vara::is_valid_utf8(line) ? std::string(line) : "error:stream did not contain valid UTF-8");
    body.remove_prefix(end == std::string_view::npos ? body.size() : end + 1);
  }
  return lines;
}

// Lines from empty to longer than the splitter's 8192-byte window, some CR LF, some with a
// character of two, three or four bytes, and a few with bytes that are not UTF-8.
std::string mixed_body() {
  std::string body;
  const std::vector<std::size_t> lengths = {0, 1, 63, 64, 65, 200, 8191, 8192, 8193, 20000, 3, 0, 127};
  for (std::size_t i = 0; i < 60; ++i) {
    std::string line(lengths[i % lengths.size()], static_cast<char>('a' + i % 26));
    if (line.size() > 8) {
      const char* characters[] = {"\xf0\x9f\x98\x80", "\xc3\xa9\xc3\xa9", "\xe2\x82\xac!"};
      line.replace(line.size() / 2, 4, characters[i % 3]);
    }
    if (i % 11 == 5 && !line.empty()) line[line.size() / 3] = '\xff';
    body += line + (i % 4 == 1 ? "\r\n" : "\n");
  }
  return body + "last line\r";
}

TEST(LineSplitter, CutsLikeALineByLineSplitWhateverTheChunkSize) {
  const std::string body = mixed_body();
  const std::vector<std::string> expected = reference(body);
  ASSERT_GT(expected.size(), 60u);
  for (std::size_t chunk : {1, 2, 3, 5, 63, 64, 65, 1000, 8191, 8192, 8193, 16384, 40000, 1 << 20})
    EXPECT_EQ(split(body, chunk), expected) << "chunk " << chunk;
}

TEST(LineSplitter, InvalidUtf8CutAtEveryByteFailsOnlyItsLine) {
  // A line with a character cut short, between valid lines that hold characters the chunk ends
  // may cut.
  const std::string body = "caf\xc3\xa9 \xe2\x82\xac\n\xe2\x82\n\xf0\x9f\x98\x80 ok\n\xc3\xa9";
  const std::vector<std::string> expected = {"caf\xc3\xa9 \xe2\x82\xac", "error:stream did not contain valid UTF-8",
                                             "\xf0\x9f\x98\x80 ok", "\xc3\xa9"};
  ASSERT_EQ(reference(body), expected);
  for (std::size_t chunk = 1; chunk <= body.size(); ++chunk) EXPECT_EQ(split(body, chunk), expected) << chunk;
}

TEST(LineSplitter, ALineStaysValidUntilTheNextCallWhenItsChunkIsGone) {
  LineSplitter splitter;
  std::string chunk = "first ha";
  splitter.feed(chunk);
  ASSERT_TRUE(splitter.next().is_pending());
  chunk = "lf\nsecond\n";
  splitter.feed(chunk);
  auto joined = splitter.next();
  ASSERT_TRUE(joined.is_ready());
  EXPECT_EQ(*joined.value(), "first half");
  auto second = splitter.next();
  ASSERT_TRUE(second.is_ready());
  EXPECT_EQ(*second.value(), "second");
  EXPECT_TRUE(splitter.next().is_pending());
}

TEST(LineSplitter, FailureDropsThePartialLineAndEndsAfterTheError) {
  LineSplitter splitter;
  std::string chunk = "whole\npart";
  splitter.feed(chunk);
  ASSERT_EQ(*splitter.next().value(), "whole");
  ASSERT_TRUE(splitter.next().is_pending());
  splitter.fail(vara::Error("reset"));
  auto error = splitter.next();
  ASSERT_TRUE(error.is_ready());
  EXPECT_EQ(error.value().error().message(), "reset");
  EXPECT_TRUE(splitter.next().is_end());
}

// A line longer than the limit fails the body, wherever the chunks cut it; one at the limit passes.
TEST(LineSplitter, ALineLongerThanTheLimitFailsTheBodyAndEndsIt) {
  const std::string at_limit(16, 'a');
  const std::string past_limit(17, 'b');
  const std::string too_long = "error:reading the reply";
  struct Case {
    std::string body;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {at_limit + "\n" + past_limit + "\nnever read\n", {at_limit, too_long}},
      {"short\n" + past_limit, {"short", too_long}},
      {at_limit + "\r\nok\n", {too_long}},  // the carriage return counts until the line feed removes it
  };
  for (const auto& c : cases) {
    for (std::size_t chunk : {1, 3, 16, 17, 100}) {
      std::vector<std::string> lines;
      LineSplitter splitter(16);
      std::vector<std::string> pieces;
      for (std::size_t at = 0; at < c.body.size(); at += chunk) pieces.push_back(c.body.substr(at, chunk));
      bool ended = false;
      for (std::size_t i = 0; i <= pieces.size() && !ended; ++i) {
        if (i < pieces.size()) {
          splitter.feed(pieces[i]);
        } else {
          splitter.finish();
        }
        for (auto line = splitter.next(); !line.is_pending(); line = splitter.next()) {
          if (line.is_end()) {
            ended = true;
            break;
          }
          lines.push_back(line.value() ? std::string(*line.value()) : "error:" + line.value().error().message());
          if (!line.value()) {
            EXPECT_TRUE(splitter.body_failed());
          }
        }
      }
      EXPECT_TRUE(ended) << "the body ends after its error";
      EXPECT_EQ(lines, c.lines) << c.body << " in chunks of " << chunk;
    }
  }
  LineSplitter splitter(16);
  std::string chunk = past_limit + "\n";
  splitter.feed(chunk);
  auto failed = splitter.next();
  ASSERT_TRUE(failed.is_ready());
  EXPECT_EQ(failed.value().error().causes(), std::vector<std::string>{"a line of the reply is longer than 16 bytes"});
}

}  // namespace
}  // namespace ai::xresponse
