/*
 * Exercises the event stream from raw bytes to decoded items with a small two-way event type. Most
 * tests go through decode(), which feeds a body cut at chosen offsets, ends it and returns each
 * item as a short string, so one expected list serves for every way of cutting the same body.
 * Others drive the stream by hand to watch a failed read, a half-received line and the log output.
 * The last test covers the truncation helper that the log lines rely on.
 */
#include "ai/xresponse/sse_event_stream.h"

#include <gtest/gtest.h>

#include "vara/text/text.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "ai/test_support/log_lines.h"
#include "xlog/log/log.h"

namespace sse_test {
struct Delta {
  std::string text;
};
struct Done {};
// A type of its own rather than an alias, so that Describe can be specialised for it; the
// inherited constructors keep it usable as a plain variant.
struct Event : std::variant<Delta, Done> {
  using variant::variant;
};
}  // namespace sse_test

template <>
struct xjson::Describe<sse_test::Delta> {
  static auto description() { return record<sse_test::Delta>("Delta", field("text", &sse_test::Delta::text)); }
};
template <>
struct xjson::Describe<sse_test::Done> {
  static auto description() { return record<sse_test::Done>("Done"); }
};
template <>
struct xjson::Describe<sse_test::Event> {
  // The tags stand in the order of the variant's alternatives: "delta" selects Delta and "done"
  // selects Done.
  static auto description() { return tagged_union<sse_test::Event>("Event", "type", {"delta", "done"}); }
};

namespace ai::xresponse {
namespace {

using sse_test::Delta;
using sse_test::Event;

// Flattens an item to text, so that whole runs compare as vectors of strings and a failure prints
// readably.
std::string describe(const vara::Result<Event>& item) {
  if (!item) return "error:" + item.error().message();
  if (auto* delta = std::get_if<Delta>(&*item)) return "delta:" + delta->text;
  return "done";
}

// Stops at the first answer that is not ready, which may be pending or the end; callers that care
// ask next() again.
void drain(SseEventStream<Event>& stream, std::vector<std::string>& out) {
  for (auto item = stream.next(); item.is_ready(); item = stream.next()) out.push_back(describe(item.value()));
}

// Feeds `body` cut at the given offsets, then ends it.
std::vector<std::string> decode(std::string_view body, const std::vector<std::size_t>& cuts) {
  SseEventStream<Event> stream;
  std::vector<std::string> out;
  std::size_t at = 0;
  // The cuts must be in ascending order, since each chunk runs from the previous cut to the next.
  // Equal cuts give an empty chunk.
  std::vector<std::size_t> ends = cuts;
  ends.push_back(body.size());
  for (std::size_t end : ends) {
    // The buffer dies at the end of each turn, so it is drained within the turn, and a line left
    // unfinished must have been kept by the stream itself.
    std::string chunk(body.substr(at, end - at));  // a fresh buffer per chunk, as a client's read buffer
    stream.feed(chunk);
    drain(stream, out);
    at = end;
  }
  stream.finish();
  drain(stream, out);
  // Asked twice because the end must be given again on later calls, not just once.
  EXPECT_TRUE(stream.next().is_end());
  EXPECT_TRUE(stream.next().is_end());
  return out;
}

// Mixes both line endings and the lines that must give no item: a comment, other fields, "Data:"
// with a capital, "[DONE]" and empty data. The last line has no line feed, so it comes out only
// after finish().
const std::string kRecorded =
    ": keep-alive\r\n"
    "event: response.output_text.delta\r\n"
    "data: {\"type\":\"delta\",\"text\":\"Hel\"}\r\n"
    "\r\n"
    "id: 7\n"
    "retry: 100\n"
    "data: {\"text\":\"lo w\xc3\xb6rld \\ud83d\\ude00\",\"type\":\"delta\"}\n"
    "\n"
    "data:{\"type\":\"delta\",\"text\":\"no space\"}\n"
    "Data: {\"type\":\"delta\",\"text\":\"capital\"}\n"
    "data: [DONE]\n"
    "data: {\"type\":\"delta\",\"text\":\"after done\"}\n"
    "data: not json\n"
    "data: \n"
    "data:\n"
    "data:  {\"type\":\"delta\",\"text\":\"blank before\"} \n"
    "data: {\"type\":\"done\"}";

const std::vector<std::string> kExpected = {
    "delta:Hel",
    "delta:lo w\xc3\xb6rld \xf0\x9f\x98\x80",
    "delta:no space",
    "delta:after done",
    "error:Unexpected error: Invalid response format",
    "delta:blank before",
    "done",
};

TEST(SseEventStream, DecodesARecordedStreamWhole) { EXPECT_EQ(decode(kRecorded, {}), kExpected); }

// Every single cut is tried, including those inside a multi-byte character or between \r and \n.
// The second cut starts at the first, giving an empty middle chunk, and then moves in steps of 7
// to limit the number of pairs.
TEST(SseEventStream, DecodesTheSameAtEverySplitPoint) {
  for (std::size_t i = 0; i <= kRecorded.size(); ++i) {
    ASSERT_EQ(decode(kRecorded, {i}), kExpected) << "cut at " << i;
    for (std::size_t j = i; j <= kRecorded.size(); j += 7)
      ASSERT_EQ(decode(kRecorded, {i, j}), kExpected) << i << "," << j;
  }
}

TEST(SseEventStream, DecodesFedOneByteAtATime) {
  std::vector<std::size_t> cuts;
  // Stops short of the full size because decode() adds that last cut itself; each chunk is then
  // exactly one byte.
  for (std::size_t i = 1; i < kRecorded.size(); ++i) cuts.push_back(i);
  EXPECT_EQ(decode(kRecorded, cuts), kExpected);
}

TEST(SseEventStream, CrLfLineDecodesLikeLfLine) {
  EXPECT_EQ(decode("data: {\"type\":\"delta\",\"text\":\"a\"}\r\n", {}),
            decode("data: {\"type\":\"delta\",\"text\":\"a\"}\n", {}));
  // A carriage return not followed by a line feed stays in the line (here: JSON whitespace).
  EXPECT_EQ(decode("data: {\"type\":\"done\"}\r", {}), std::vector<std::string>{"done"});
}

TEST(SseEventStream, InvalidUtf8LineIsAnErrorItemAndReadingGoesOn) {
  EXPECT_EQ(decode("data: {\"type\":\"delta\",\"text\":\"\xff\"}\ndata: {\"type\":\"done\"}\n", {}),
            (std::vector<std::string>{"error:Unexpected error", "done"}));
  // Only the bad line fails, wherever the chunks cut the body (a cut may split the é), with
  // short lines and with lines long enough for the vectorised check.
  for (const std::string& text :
       {std::string("\xc3\xa9"), std::string(70, 'x') + "\xe2\x82\xac\xc3\xa9" + std::string(70, 'y')}) {
    // The second data line holds \xc3 followed by a quote, a two-byte character missing its second
    // byte. The long text puts its multi-byte characters after 70 plain bytes, well inside the
    // line.
    const std::string body = "data: {\"type\":\"delta\",\"text\":\"" + text +
                             "\"}\n"
                             "data: {\"type\":\"delta\",\"text\":\"\xc3\"}\n"
                             "data: {\"type\":\"delta\",\"text\":\"" +
                             text +
                             "\"}\n"
                             "data: {\"type\":\"done\"}\n";
    const std::vector<std::string> expected = {"delta:" + text, "error:Unexpected error", "delta:" + text, "done"};
    for (std::size_t i = 0; i <= body.size(); ++i) ASSERT_EQ(decode(body, {i}), expected) << "cut at " << i;
  }
}

TEST(SseEventStream, BodyFailureYieldsItsInnermostCause) {
  SseEventStream<Event> stream;
  std::vector<std::string> out;
  std::string chunk = "data: {\"type\":\"done\"}\ndata: {\"type\":\"del";
  stream.feed(chunk);
  drain(stream, out);
  // Each context() wraps the error before it, so "timed out" is the innermost cause and the one
  // reported. The half line `data: {"type":"del` gives no item of its own.
  stream.fail(vara::Error("timed out").context("connection reset").context("error reading a body"));
  drain(stream, out);
  EXPECT_TRUE(stream.next().is_end());
  EXPECT_EQ(out, (std::vector<std::string>{"done", "error:Unexpected error: timed out"}));

  SseEventStream<Event> bare;
  // An error without any context has no causes, so the item is the bare text and "broken" does not
  // appear in it.
  bare.fail(vara::Error("broken"));
  out.clear();
  drain(bare, out);
  EXPECT_EQ(out, std::vector<std::string>{"error:Unexpected error"});
}

TEST(SseEventStream, PendingUntilALineIsComplete) {
  SseEventStream<Event> stream;
  std::string first = "data: {\"type\":";
  stream.feed(first);
  EXPECT_TRUE(stream.next().is_pending());
  std::string second = "\"done\"}\n";
  stream.feed(second);
  auto item = stream.next();
  ASSERT_TRUE(item.is_ready());
  EXPECT_EQ(describe(item.value()), "done");
  // Pending rather than the end: all lines are used up, but finish() has not been called.
  EXPECT_TRUE(stream.next().is_pending());
}

TEST(SseEventStream, LogsAnUndecodablePayloadCutTo512Characters) {
  auto sink = std::make_shared<test::LogLines>();
  xlog::install_for_test(sink);
  std::string payload(600, 'x');
  std::string body = "data: " + payload + "\ndata: {\"type\":\"done\"}\n";
  auto items = decode(body, {});
  xlog::uninstall_for_test();
  EXPECT_EQ(items, (std::vector<std::string>{"error:Unexpected error: Invalid response format", "done"}));
  // One line for two payloads: only the one that failed to decode is logged, which also needs
  // debug logging to be off here.
  ASSERT_EQ(sink->lines.size(), 1u);
  const std::string& line = sink->lines[0];
  EXPECT_NE(line.find("Invalid response format, error=\"expected value at line 1 column 1\""), std::string::npos)
      << line;
  EXPECT_NE(line.find(", string=\"" + std::string(512, 'x') + "...\""), std::string::npos) << line;
  // A run of 513 would show that the cut came too late; the check above alone proves only that 512
  // characters precede the dots.
  EXPECT_EQ(line.find(std::string(513, 'x')), std::string::npos);
}

// A text exactly at the limit stays as it is and gets no dots. Three é with a limit of 2 keep two
// characters, which are four bytes.
TEST(TruncateChars, CountsCharactersNotBytes) {
  EXPECT_EQ(vara::truncate_with_ellipsis("abc", 3), "abc");
  EXPECT_EQ(vara::truncate_with_ellipsis("abcd", 3), "abc...");
  EXPECT_EQ(vara::truncate_with_ellipsis("\xc3\xa9\xc3\xa9\xc3\xa9", 2), "\xc3\xa9\xc3\xa9...");
  EXPECT_EQ(vara::truncate_with_ellipsis("", 0), "");
}

}  // namespace
}  // namespace ai::xresponse
