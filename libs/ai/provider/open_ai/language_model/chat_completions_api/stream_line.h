// One data line of a streamed chat-completions reply as the reader acts on it: of a chunk, whether
// it has choices, whether one of them gives a finish reason and the content text of the last one;
// or the error object. A line is accepted exactly when it decodes as a ResponseStream (response.h):
// the reading straight from the text checks every member by the records' rules but builds only
// the content text, and leaves to the records' decoding every line it does not read that way (an
// error object, a record given as an array, any failure), which then gives the same answer.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "ai/provider/open_ai/language_model/chat_completions_api/response.h"
#include "xjson/xjson.h"

namespace ai::provider::open_ai::chat_completions_api {

struct ChunkText {
  bool has_choices = false;
  bool finished = false;                // a choice gives a finish reason
  std::optional<SharedString> content;  // of the last choice's delta
};

struct StreamLine : std::variant<ChunkText, Err> {
  using variant::variant;
};

// What the reader takes from a decoded line.
StreamLine summarise(ResponseStream line);

// Where a chunk read straight from its text holds its content texts: how many content strings it
// read, and the bytes of the last one, its quotes included.
struct ContentSpan {
  int strings = 0;
  const char* begin = nullptr;
  const char* end = nullptr;
};

// A chunk object read straight from the text, as StreamLineDescription::read reads it, noting in
// `span` where its content strings lie; false for anything else.
bool read_chunk(xjson::TextReader& in, ChunkText& out, ContentSpan& span);

class StreamLineDescription {
 public:
  bool decode(xjson::Value value, StreamLine& out, xjson::DecodeContext& cx) const;
  // A chunk object only; false for anything else (which decode() then reads).
  bool read(xjson::TextReader& in, StreamLine& out) const;
  void debug(const StreamLine& value, std::string& out) const;
};

}  // namespace ai::provider::open_ai::chat_completions_api

template <>
struct xjson::Describe<ai::provider::open_ai::chat_completions_api::StreamLine> {
  static auto description() { return ai::provider::open_ai::chat_completions_api::StreamLineDescription{}; }
};
