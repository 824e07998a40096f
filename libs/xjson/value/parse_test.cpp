/*
 * Pins down what parse() accepts, the exact text and position of its errors, and what survives a
 * trip through to_json_value and the writer. Two helpers carry most cases: error_of gives the
 * message of a refused text, and rewrite gives an accepted one as written back. The other tests
 * look into the Document itself, for repeated keys, number kinds and string contents.
 */
#include "xjson/value/document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xjson/value/json_value.h"
#include "xjson/write/writer.h"

namespace xjson {
namespace {

// An accepted text gives a marker that no error message equals, so a case that wrongly passes
// shows up as a plain mismatch.
std::string error_of(std::string_view text) {
  auto doc = parse(text);
  return doc ? std::string("<accepted>") : doc.error().message();
}

// Goes through a JsonValue, so repeated keys are merged by the time the text is written. No JSON
// starts with "<", so a failure cannot pass for output.
std::string rewrite(std::string_view text) {
  auto doc = parse(text);
  if (!doc) return "<error> " + doc.error().message();
  Writer out;
  write_json_value(to_json_value(doc->root()), out);
  return out.take();
}

struct Rejected {
  std::string text;
  std::string error;
};

// The column is that of the offending byte: in "[1 2]" the 2 is the fourth. Where the text ends
// too soon, it is the count of all bytes. A high surrogate followed by a wrong second escape is
// refused only after both are read, hence column 13.
TEST(Parse, RejectsWithTheFixedTextAndPosition) {
  const Rejected cases[] = {
      {"", "EOF while parsing a value at line 1 column 0"},
      {"[", "EOF while parsing a list at line 1 column 1"},
      {"{", "EOF while parsing an object at line 1 column 1"},
      {"\"abc", "EOF while parsing a string at line 1 column 4"},
      {"{\"a\" 1}", "expected `:` at line 1 column 6"},
      {"[1 2]", "expected `,` or `]` at line 1 column 4"},
      {"{\"a\":1 \"b\":2}", "expected `,` or `}` at line 1 column 8"},
      {"nul", "EOF while parsing a value at line 1 column 3"},
      {"nulx", "expected ident at line 1 column 4"},
      {"tru e", "expected ident at line 1 column 4"},
      {"x", "expected value at line 1 column 1"},
      {"[1,]", "trailing comma at line 1 column 4"},
      {"{\"a\":1,}", "trailing comma at line 1 column 8"},
      {"{1:2}", "key must be a string at line 1 column 2"},
      {"\"\\x\"", "invalid escape at line 1 column 3"},
      {"\"\\u12g4\"", "invalid escape at line 1 column 6"},
      {"\"\\u12", "EOF while parsing a string at line 1 column 5"},
      {"01", "invalid number at line 1 column 2"},
      {"-a", "invalid number at line 1 column 2"},
      {"1.e5", "invalid number at line 1 column 3"},
      {"1e+", "EOF while parsing a value at line 1 column 3"},
      {"1e400", "number out of range at line 1 column 5"},
      {"\"a\tb\"", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
      {"\"\\udc00\"", "lone leading surrogate in hex escape at line 1 column 7"},
      {"\"\\ud800\\u0041\"", "lone leading surrogate in hex escape at line 1 column 13"},
      {"\"\\ud800x\"", "unexpected end of hex escape at line 1 column 8"},
      {"\"\xff\"", "invalid unicode code point at line 1 column 2"},
      {"\"\xed\xa0\x80\"", "invalid unicode code point at line 1 column 2"},
      {"{} {}", "trailing characters at line 1 column 4"},
      {"{\n  \"a\": [1,\n  ]}", "trailing comma at line 3 column 3"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of(c.text), c.error) << c.text;
}

TEST(Parse, TheDocumentKeepsRepeatedKeysAndAJsonValueTheLaterValueInTheFirstPlace) {
  auto doc = parse(R"({"b":1,"a":2,"b":{"c":1,"c":[3]}})");
  ASSERT_TRUE(doc);
  std::vector<std::string> keys;
  for (Value member : doc->root().children()) keys.emplace_back(member.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"b", "a", "b"})) << "records see the repeat and refuse it";
  // A value written back never names a key twice, however many members the object has.
  EXPECT_EQ(rewrite(R"({"b":1,"a":2,"b":{"c":1,"c":[3]}})"), R"({"b":{"c":[3]},"a":2})");
  std::string many = "{";
  // Each of the 20 keys comes twice: k3 is first 3 and then 23, and 23 must be kept in the place
  // of the first. The last comma is then overwritten by the closing brace.
  for (int i = 0; i < 40; ++i) many += "\"k" + std::to_string(i % 20) + "\":" + std::to_string(i) + ",";
  many.back() = '}';
  std::string kept = "{";
  for (int i = 0; i < 20; ++i) kept += "\"k" + std::to_string(i) + "\":" + std::to_string(i + 20) + ",";
  kept.back() = '}';
  EXPECT_EQ(rewrite(many), kept);
}

// Written text may differ from what was read where the value is the same: "1e2" comes back as
// 100.0 and "\/" as a bare slash. Integers beyond 64 bits and -0 come back as floats.
TEST(Parse, AcceptsAndKeepsMembersInOrder) {
  const std::pair<std::string, std::string> cases[] = {
      {" {\"b\":1,\"a\":2} \r\n\t", "{\"b\":1,\"a\":2}"},
      {"[true,false,null,\"\"]", "[true,false,null,\"\"]"},
      {"[0,-0,-1,18446744073709551615,18446744073709551616,-9223372036854775808,-9223372036854775809]",
       "[0,-0.0,-1,18446744073709551615,1.8446744073709552e+19,-9223372036854775808,-9.223372036854776e+18]"},
      {"[1.5,1e2,2.5E-3,1e-400]", "[1.5,100.0,0.0025,0.0]"},
      {"\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u0001\"", "\"\\\"\\\\/\\b\\f\\n\\r\\t\\u0001\""},
      {"\"\\u00e9\\u20AC\\ud83d\\ude00 h\xc3\xa9\"", "\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80 h\xc3\xa9\""},
  };
  for (const auto& [text, written] : cases) EXPECT_EQ(rewrite(text), written) << text;
}

// The form of the literal decides, not its value alone: 1.0 is a Float because it has a point,
// though it is a whole number.
TEST(Parse, KeepsIntegerKindsExact) {
  auto doc = parse("[18446744073709551615,-9223372036854775808,1.0]");
  ASSERT_TRUE(doc);
  auto it = doc->root().children().begin();
  EXPECT_EQ((*it).kind(), Kind::UInt);
  EXPECT_EQ((*it).u64(), UINT64_MAX);
  ++it;
  EXPECT_EQ((*it).kind(), Kind::Int);
  EXPECT_EQ((*it).i64(), INT64_MIN);
  ++it;
  EXPECT_EQ((*it).kind(), Kind::Float);
}

TEST(Parse, LimitsNestingTo127Levels) {
  auto nested = [](int levels, char open, char close) {
    return std::string(static_cast<std::size_t>(levels), open) + std::string(static_cast<std::size_t>(levels), close);
  };
  EXPECT_EQ(error_of(nested(127, '[', ']')), "<accepted>");
  EXPECT_EQ(error_of(nested(128, '[', ']')), "recursion limit exceeded at line 1 column 128");
  std::string objects;
  // Objects must count levels just as arrays do. The 128th brace already fails, so the inner 1 is
  // never reached.
  for (int i = 0; i < 128; ++i) objects += "{\"a\":";
  objects += "1";
  for (int i = 0; i < 128; ++i) objects += "}";
  // Compares the 24 characters of the message alone and leaves the position out.
  EXPECT_EQ(error_of(objects).substr(0, 24), "recursion limit exceeded");
}

TEST(Parse, StringsStopAtTheirSpecialBytesWhereverTheyStand) {
  // Long strings are scanned 32 and then 16 bytes at a time: every offset of a special byte must
  // still count, in each step and in the bytes after the last.
  constexpr std::size_t kLength = 70;
  for (std::size_t at = 0; at < kLength; ++at) {
    std::string before(at, 'a');
    std::string after(kLength - at, 'b');
    auto string_value = [](std::string_view json) -> std::string {
      auto doc = parse(json);
      if (!doc) return "<error> " + doc.error().message();
      return std::string(doc->root().string());
    };
    // The scan starts afresh after the escape, so `after` tries the steps at other lengths. With
    // `at` 20, 51 bytes remain: one step of 32, one of 16 and 3 single bytes.
    EXPECT_EQ(string_value("\"" + before + "\\n" + after + "\""), before + "\n" + after);
    EXPECT_EQ(string_value("\"" + before + "\xc3\xa9" + after + "\""), before + "\xc3\xa9" + after);
    // The opening quote, `at` letters and the closing quote make at + 2 bytes; the first b after
    // them is the byte refused. `after` is never empty, so that byte is there.
    EXPECT_EQ(error_of("\"" + before + "\"" + after),  // the string ends at the quote
              "trailing characters at line 1 column " + std::to_string(at + 3));
    EXPECT_EQ(
        error_of("\"" + before + "\t" + after + "\""),
        "control character (\\u0000-\\u001F) found while parsing a string at line 1 column " + std::to_string(at + 2));
    EXPECT_EQ(error_of("\"" + before + "\xff" + after + "\""),
              "invalid unicode code point at line 1 column " + std::to_string(at + 2));
    // With no closing quote the count is the whole text: the opening quote and `at` letters.
    EXPECT_EQ(error_of("\"" + before), "EOF while parsing a string at line 1 column " + std::to_string(at + 1));
  }
}

}  // namespace
}  // namespace xjson
