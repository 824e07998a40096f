/*
 * Holds the line parser to one rule: a line gives the same answer through it as when read alone.
 * Sequences of lines go through one parser and are compared, as text, with a plain xjson::from_str
 * of each line. Further tests look at the content texts themselves and at their outliving the
 * parser. The last goes through the whole stream decoder, because parse() takes valid UTF-8 as
 * given. Line order matters, since a line read in full can become the one later lines are matched
 * against.
 */
#include "ai/provider/open_ai/language_model/chat_completions_api/stream_line_parser.h"

#include <gtest/gtest.h>

#include "ai/provider/open_ai/language_model/chat_completions_api/response_stream.h"
#include "ai/test_support/decode.h"

#include <string>
#include <vector>

namespace ai::provider::open_ai::chat_completions_api {
namespace {

// What reading the line on its own gives, as text: the line's summary or the error.
std::string read_alone(std::string_view line) {
  auto read = xjson::from_str<StreamLine>(line);
  // An error's message is part of the text, so a refused line must also be refused with the same
  // words.
  return read ? xjson::debug_text(*read) : "error: " + read.error().message();
}

std::string describe(const vara::Result<StreamLine>& read) {
  return read ? xjson::debug_text(*read) : "error: " + read.error().message();
}

// Each sequence is read by one parser, line after line; every line must read as it reads alone,
// whatever the lines before it left remembered.
struct Sequence {
  std::string name;
  std::vector<std::string> lines;
};

// Ends with the content string's opening quote, so once line("a") has been read these are exactly
// the parser's before_ bytes.
const std::string kHead = R"({"id":"c1","created":1762000000,"model":"m","choices":[{"index":0,"delta":{"content":")";
// Starts with the closing quote, which is not remembered: after_ is this text without its first
// byte.
const std::string kTail = R"("},"logprobs":null,"finish_reason":null}]})";

// The content is pasted in as it is, so callers write the JSON escapes themselves and can give
// broken ones.
std::string line(std::string_view content) { return kHead + std::string(content) + kTail; }

// Many sequences open with line("a") to have a line remembered. The text x","content":"y then has
// the remembered bytes at both ends, but its string closes after x, short of where it must, so the
// line is read in full and the repeated key refuses it. In b\" before the run of spaces, an
// escaped quote sits where the closing one must, so the string runs on and is not taken.
const std::vector<Sequence>& sequences() {
  // With SSE2, forty x's pass two 16-byte steps and the third meets the quote. kHead + kTail, the
  // empty text, is the shortest line to pass the size check: one byte, the closing quote, more
  // than the remembered ones.
  static const std::vector<Sequence> cases = {
      {"the same shape, each content text its own",
       {line("a"), line(""), line(R"(caf\u00e9 \"q\" \\ \/ \b\f\n\r\t)"), line("\xC3\xA9\xE2\x82\xAC"),
        line(R"(\ud83d\ude00)"), line("b")}},
      {"texts past the width of one scan step, and every form of escape",
       {line("a"), line(std::string(40, 'x')), line(std::string(33, 'x') + R"(\")" + std::string(20, 'y')),
        line(R"(\u00C9\u00e9\u0000\u007F\u0080\u07ff\u0800\uFFFF\uabcd)"),
        line(std::string(20, 'x') + R"(\u00e9\n)" + std::string(20, 'y') + "\xE2\x82\xAC" + std::string(20, 'z')),
        line(std::string(20, 'x') + "\x01" + std::string(20, 'y')), line(std::string(17, 'x') + "\x7F"),
        line(std::string(20, 'x') + R"(\ud83d\ude00)" + std::string(20, 'y')), line(R"(\uD83D\uDE00\u12g4)"),
        line(std::string(30, 'x') + "\\"), line("b")}},
      {"a string that ends before the remembered bytes resume",
       {line("a"), line(R"(x","content":"y)"), line(R"(x"},"finish_reason":"stop","delta":{"content":"y)"),
        line(R"(x"}}],"model":")"), line("z")}},
      {"content strings the lexer refuses",
       {line("a"), line(R"(bad \x escape)"), line(R"(\ud83d alone)"), line(R"(\ude00)"), line("tab\there"),
        line(R"(\u12)"), line("ok")}},
      {"the bytes around the string change",
       {line("a"), line("b") + " ", line("c") + "x", "  " + line("d"),
        R"({"id":"c2","created":1762000000,"model":"m","choices":[{"index":0,"delta":{"content":"e)" + kTail,
        line("f")}},
      {"a line ending inside the remembered bytes", {line("a"), kHead, kHead + "\"", kHead + kTail, line("b")}},
      {"the remembered finish reason and choices",
       {R"({"choices":[{"index":0,"finish_reason":"stop","delta":{"content":"a"}}]})",
        R"({"choices":[{"index":0,"finish_reason":"stop","delta":{"content":"b"}}]})",
        R"({"choices":[{"index":0,"finish_reason":"stop","delta":{"content":"b"}}],"choices":[]})"}},
      {"two content strings in one line are never remembered",
       {R"({"choices":[{"index":0,"delta":{"content":"a"}},{"index":1,"delta":{"content":"b"}}]})",
        R"({"choices":[{"index":0,"delta":{"content":"c"}},{"index":1,"delta":{"content":"b"}}]})",
        R"({"choices":[{"index":0,"delta":{"content":"a"}},{"index":1,"delta":{"content":"d"}}]})"}},
      {"lines between that are no such chunk",
       {line("a"), R"({"error":{"message":"Rate limit reached","code":429}})", "not json",
        R"({"choices":[{"index":0,"delta":{"content":null}}]})", R"({"choices":[[0,{"content":"x"},null,"stop"]]})",
        line("b")}},
      {"a null where the string was", {line("a"), kHead.substr(0, kHead.size() - 1) + "null" + kTail.substr(1)}},
      {"a string running on into spaces after where it must end",
       {kHead + "a\"}" + std::string(40, ' ') + "}]}", kHead + "b\\\"}" + std::string(40, ' ') + "}]}",
        kHead + std::string(50, 'c') + "\\\"}" + std::string(40, ' ') + "}]}",
        kHead + "d\"}" + std::string(40, ' ') + "}]}"}},
  };
  return cases;
}

TEST(ChatCompletionsLineParser, EveryLineReadsAsItReadsAloneWhateverCameBefore) {
  for (const auto& sequence : sequences()) {
    // A new parser for each sequence, so that nothing remembered in one reaches the next.
    StreamLineParser parser;
    for (const auto& text : sequence.lines)
      EXPECT_EQ(describe(parser.parse(text)), read_alone(text)) << sequence.name << ": " << text;
  }
}

// The lines a service streams: each text read, the last one's finish reason seen.
TEST(ChatCompletionsLineParser, ARepeatedShapeGivesEachLinesOwnText) {
  StreamLineParser parser;
  std::vector<std::string> texts;
  bool finished = false;
  // The first line is read in full and remembered, the next three match it, and the last differs
  // after its string ("stop" for null), so it is read in full again.
  const std::vector<std::string> lines = {
      line("Gr"), line(R"(\u00fc\u00df)"), line(R"( \"Gott\")"), line(""),
      R"({"id":"c1","created":1762000000,"model":"m","choices":[{"index":0,"delta":{"content":"!"},"logprobs":null,"finish_reason":"stop"}]})"};
  for (const auto& text : lines) {
    auto read = parser.parse(text);
    ASSERT_TRUE(read) << text;
    const auto& chunk = std::get<ChunkText>(*read);
    ASSERT_TRUE(chunk.has_choices && chunk.content) << text;
    texts.push_back(chunk.content->str());
    finished = chunk.finished;
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Gr", "\xC3\xBC\xC3\x9F", " \"Gott\"", "", "!"}));
  EXPECT_TRUE(finished);
}

// The texts handed out stay whole while later lines are read, past many lines' worth of texts
// and texts longer than any line before, and after the parser is gone.
TEST(ChatCompletionsLineParser, TextsKeptFromEarlierLinesStayWhole) {
  std::vector<std::string> expected;
  // Declared outside the block below, so the texts are compared after the parser and its text
  // writer are gone.
  std::vector<SharedString> kept;
  {
    StreamLineParser parser;
    for (int i = 0; i < 3000; ++i) {
      // The number makes each text differ, so one overwritten by a later line would show. At i =
      // 999 there are 15 x's, and 9000 L's at the end.
      std::string content = std::to_string(i) + std::string(static_cast<std::size_t>(i % 41), 'x') + R"( \"q\" \u00fc)";
      if (i % 1000 == 999) content += std::string(9000, 'L');
      auto read = parser.parse(line(content));
      ASSERT_TRUE(read) << i;
      const auto& chunk = std::get<ChunkText>(*read);
      ASSERT_TRUE(chunk.content) << i;
      kept.push_back(*chunk.content);
      auto alone = xjson::from_str<StreamLine>(line(content));
      ASSERT_TRUE(alone) << i;
      expected.push_back(std::get<ChunkText>(*alone).content->str());
    }
  }
  ASSERT_EQ(kept.size(), expected.size());
  for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i], expected[i]) << i;
}

// A line of the remembered shape whose content is no UTF-8 is refused by the framing before any
// parse, as it is after a line of another shape.
TEST(ChatCompletionsLineParser, ALineOfTheRememberedShapeThatIsNoUtf8IsAnError) {
  auto decode = [](const std::string& body) {
    return test::decode_in_pieces<ChatCompletionsDecoder>(body + "data: [DONE]\n\n", 0);
  };
  // In turn: a lead byte with no byte to follow it, the three-byte form of the surrogate U+D800,
  // two bytes of a three-byte character, and a two-byte form of '/'.
  for (const std::string bad : {"cut \xC3", "\xED\xA0\x80 surrogate", "\xE2\x82 short", "\xC0\xAF overlong"}) {
    auto alone = decode(test::data_line(line(bad)));
    ASSERT_EQ(alone.size(), 1u) << bad;
    // The bad line has the remembered bytes around its string, yet must give the same error as
    // alone, and the line after it must still be read.
    EXPECT_EQ(decode(test::data_line(line("a")) + test::data_line(line(bad)) + test::data_line(line("b"))),
              (std::vector<std::string>{"a", alone[0], "b"}))
        << bad;
  }
}

}  // namespace
}  // namespace ai::provider::open_ai::chat_completions_api
