/*
 * Checks the checksum and the frame decoder against fixed bytes, hand-built frames and damaged
 * ones. The decode helper feeds a body in two pieces, polls after each piece and again after
 * finish, and turns what comes out into strings. Comparing whole lists therefore checks the order
 * and number of frames and errors as well as their contents.
 */
#include "ai/provider/amazon_bedrock/language_model/response/event_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/test_support/event_stream_frame.h"

namespace ai::provider::amazon_bedrock::language_model::response {
namespace {

using test::encode_frame;

// Each frame as "<:event-type>=<payload>" or "error:<message>".
std::vector<std::string> decode(const std::string& bytes, std::size_t cut = std::string::npos) {
  EventStreamDecoder decoder;
  std::vector<std::string> out;
  auto drain = [&] {
    // Pending and end both stop the loop, so it can run after a piece that completes no frame.
    for (auto frame = decoder.next(); frame.is_ready(); frame = decoder.next()) {
      if (!frame.value()) {
        out.push_back("error:" + frame.value().error().message());
      } else {
        const std::string* type = frame.value()->header(":event-type");
        out.push_back((type ? *type : "?") + "=" + frame.value()->payload);
      }
    }
  };
  // Without a cut the second piece is empty, which also exercises feeding nothing.
  if (cut == std::string::npos) cut = bytes.size();
  std::string first = bytes.substr(0, cut);
  std::string second = bytes.substr(cut);
  decoder.feed(first);
  drain();
  decoder.feed(second);
  drain();
  decoder.finish();
  // Truncation shows up in this round: before finish, a partial frame with a sound prelude is
  // merely pending.
  drain();
  EXPECT_TRUE(decoder.next().is_end());
  return out;
}

TEST(EventStreamCrc, IsTheStandardCrc32) {
  EXPECT_EQ(crc32(""), 0u);
  EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
  // The checksum of a text taken in two parts must equal that of the whole.
  EXPECT_EQ(crc32("56789", crc32("1234")), 0xCBF43926u);
}

TEST(EventStreamDecoder, ReadsFramesOfThePublishedEncoding) {
  // An empty message and one with a payload and no headers, checksums as zlib computes them.
  const std::string empty("\x00\x00\x00\x10\x00\x00\x00\x00\x05\xc2\x48\xeb\x7d\x98\xc8\xff", 16);
  // The explicit sizes keep the zero bytes inside the literals. The total 0x1d is 29: 12 for the
  // prelude, 13 of payload and 4 for the checksum.
  const std::string payload = std::string("\x00\x00\x00\x1d\x00\x00\x00\x00\xfd\x52\x8c\x5a", 12) + "{'foo':'bar'}" +
                              std::string("\xc3\x65\x39\x36", 4);
  EXPECT_EQ(decode(empty + payload), (std::vector<std::string>{"?=", "?={'foo':'bar'}"}));
}

TEST(EventStreamDecoder, ReadsFramesSplitAtEveryByte) {
  // A frame with no headers and no payload is the shortest there is.
  const std::string bytes = test::event_frame("messageStart", R"({"role":"assistant"})") + encode_frame({}, "") +
                            encode_frame({{":event-type", "contentBlockDelta"}, {":message-type", "event"}},
                                         R"({"contentBlockIndex":0,"delta":{"text":"\u00e0"}})");
  const std::vector<std::string> expected = {R"(messageStart={"role":"assistant"})", "?=",
                                             R"(contentBlockDelta={"contentBlockIndex":0,"delta":{"text":"\u00e0"}})"};
  // Both ends are included, so either piece may be empty, and the cuts between them fall inside
  // preludes, headers, payloads and checksums alike.
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) ASSERT_EQ(decode(bytes, cut), expected) << "cut at " << cut;
}

TEST(EventStreamDecoder, HeadersOfEveryKindAreReadPast) {
  std::string headers;
  // Writes a header up to its type byte; the value, if the type has one, is appended by the
  // caller.
  auto name = [&](std::string_view n, char type) {
    headers.push_back(static_cast<char>(n.size()));
    headers += n;
    headers.push_back(type);
  };
  name("t", 0);
  name("f", 1);
  // A value width misjudged by the decoder would put the start of the following header in the
  // wrong place, so the ":event-type" written last is found only if the widths before it are
  // right.
  name("b", 2), headers += std::string(1, '\x01');
  name("s", 3), headers += std::string(2, '\x01');
  name("i", 4), headers += std::string(4, '\x01');
  name("l", 5), headers += std::string(8, '\x01');
  name("ts", 8), headers += std::string(8, '\x01');
  name("u", 9), headers += std::string(16, '\x01');
  name("bytes", 6), headers += std::string("\x00\x02hi", 4);
  name(":event-type", 7), headers += std::string("\x00\x01x", 3);
  std::string frame;
  // 16 bytes of framing, the headers, and 2 for the payload "{}".
  test::put_u32(frame, static_cast<std::uint32_t>(16 + headers.size() + 2));
  test::put_u32(frame, static_cast<std::uint32_t>(headers.size()));
  // Covers the 8 bytes written so far, since the argument is computed before the checksum is
  // appended. The closing checksum below likewise covers all that precedes it.
  test::put_u32(frame, crc32(frame));
  frame += headers + "{}";
  test::put_u32(frame, crc32(frame));
  EXPECT_EQ(decode(frame), std::vector<std::string>{"x={}"});
}

TEST(EventStreamDecoder, BrokenFramesAreErrors) {
  const std::string good = test::event_frame("messageStop", R"({"stopReason":"end_turn"})");
  const std::string stop = R"(messageStop={"stopReason":"end_turn"})";
  const std::string prefix = "error:Unexpected error: Invalid event stream: ";

  std::string bad_message = good;
  // The last 4 bytes are the checksum and the one before them is the closing brace, so this alters
  // the quote in front of it. The prelude stays sound, which is why the next frame can still be
  // found.
  bad_message[bad_message.size() - 6] ^= 0x20;  // a payload byte
  EXPECT_EQ(decode(bad_message + good), (std::vector<std::string>{prefix + "message checksum mismatch", stop}));

  std::string bad_prelude = good;
  bad_prelude[3] ^= 0x01;  // the total length
  // The good frame behind the damaged prelude must not appear, as its start can no longer be
  // known.
  EXPECT_EQ(decode(good + bad_prelude + good), (std::vector<std::string>{stop, prefix + "prelude checksum mismatch"}));

  EXPECT_EQ(decode(good + good.substr(0, good.size() - 1)),
            (std::vector<std::string>{stop, prefix + "truncated frame"}));
  // Five bytes are less than a prelude, so this takes a different path to the same error than the
  // frame above that lacks its last byte.
  EXPECT_EQ(decode(good.substr(0, 5)), std::vector<std::string>{prefix + "truncated frame"});

  std::string huge;
  // One past the limit of 16777216. The 12 bytes of prelude are enough for the refusal; no body
  // has to arrive.
  test::put_u32(huge, kMaxFrameLength + 1);
  test::put_u32(huge, 0);
  test::put_u32(huge, crc32(huge));
  EXPECT_EQ(decode(huge), std::vector<std::string>{prefix + "frame length 16777217 out of range"});

  std::string headers_past_end;
  test::put_u32(headers_past_end, 16);
  test::put_u32(headers_past_end, 1);
  test::put_u32(headers_past_end, crc32(headers_past_end));
  test::put_u32(headers_past_end, crc32(headers_past_end));
  EXPECT_EQ(decode(headers_past_end), std::vector<std::string>{prefix + "frame length 16 out of range"});

  // A header of an unknown kind: the frame is dropped, the next one still read.
  std::string odd;
  // A one-byte name, "x", and the type 11, which the header parser has no case for.
  std::string header = std::string("\x01x\x0b", 3);
  test::put_u32(odd, static_cast<std::uint32_t>(16 + header.size()));
  test::put_u32(odd, static_cast<std::uint32_t>(header.size()));
  test::put_u32(odd, crc32(odd));
  odd += header;
  test::put_u32(odd, crc32(odd));
  EXPECT_EQ(decode(odd + good), (std::vector<std::string>{prefix + "malformed headers", stop}));
}

}  // namespace
}  // namespace ai::provider::amazon_bedrock::language_model::response
