#include "ai/provider/open_ai/language_model/chat_completions_api/stream_line.h"

namespace ai::provider::open_ai::chat_completions_api {
namespace {

using xjson::TextReader;

// Whether `key` is the declared key `name`: compared in place, without a call.
template <std::size_t N>
bool is(std::string_view key, const char (&name)[N]) {
  return key.size() == N - 1 && __builtin_memcmp(key.data(), name, N - 1) == 0;
}

// A declared key seen for the first time; a repeated one fails the line.
bool once(bool& seen) {
  if (seen) return false;
  seen = true;
  return true;
}

// A member the reader does not use, checked by reading it as its record type has it and dropped.
// Only the members that hold no text in the common case go this way: reading text builds it.
template <typename T>
bool check(TextReader& in) {
  T value{};
  return xjson::read_value(in, value);
}

// An optional text checked without building it: null, or a string (`present`).
bool optional_text(TextReader& in, bool& present) {
  char c = in.peek();
  present = c == '"';
  if (c == 'n') return in.null();
  return present && in.skip();
}

// The members of one member loop, each handed its key; false when a member fails the line.
template <typename Member>
bool members(TextReader& in, Member&& member) {
  for (bool first = true;; first = false) {
    std::string_view key;
    TextReader::Step step = in.member(first, key);
    if (step != TextReader::Step::Item) return step == TextReader::Step::End;
    if (!member(key)) return false;
  }
}

// A delta object (its array form goes the records' way); `content` its text, whose string `span`
// counts and places.
bool read_delta(TextReader& in, std::optional<SharedString>& content, ContentSpan& span) {
  if (!in.begin_object()) return false;
  bool role = false;
  bool has_content = false;
  bool tool_calls = false;
  bool annotations = false;
  return members(in, [&](std::string_view key) {
    if (is(key, "content")) {
      if (!once(has_content)) return false;
      if (in.peek() != '"') return xjson::read_value(in, content);
      span.begin = in.mark().p;
      ++span.strings;
      if (!xjson::read_value(in, content)) return false;
      span.end = in.mark().p;
      return true;
    }
    if (is(key, "role")) return once(role) && check<std::optional<ChatRole>>(in);
    if (is(key, "tool_calls")) return once(tool_calls) && check<std::optional<std::vector<DeltaToolCall>>>(in);
    if (is(key, "annotations")) return once(annotations) && check<std::optional<std::vector<Annotation>>>(in);
    return in.skip();
  });
}

// A choice object; the chunk then holds its content text and whether it finished.
bool read_choice(TextReader& in, ChunkText& out, ContentSpan& span) {
  if (in.peek() != '{' || !in.begin_object()) return false;
  bool index = false;
  bool delta = false;
  bool logprobs = false;
  bool finish_reason = false;
  std::optional<SharedString> content;
  bool read = members(in, [&](std::string_view key) {
    if (is(key, "index")) return once(index) && check<std::uint32_t>(in);
    if (is(key, "delta")) return once(delta) && (in.peek() == 'n' ? in.null() : read_delta(in, content, span));
    if (is(key, "logprobs")) return once(logprobs) && check<std::optional<LogProbs>>(in);
    if (is(key, "finish_reason")) {
      bool finished = false;
      if (!once(finish_reason) || !optional_text(in, finished)) return false;
      out.finished = out.finished || finished;
      return true;
    }
    return in.skip();
  });
  if (!read || !index) return false;
  out.content = std::move(content);
  return true;
}

}  // namespace

bool read_chunk(TextReader& in, ChunkText& out, ContentSpan& span) {
  if (in.peek() != '{' || !in.begin_object()) return false;
  bool created = false;
  bool model = false;
  bool choices = false;
  bool usage = false;
  bool read = members(in, [&](std::string_view key) {
    if (is(key, "choices")) {
      if (!once(choices) || !in.begin_array()) return false;
      for (bool first = true;; first = false) {
        TextReader::Step step = in.element(first);
        if (step != TextReader::Step::Item) return step == TextReader::Step::End;
        if (!read_choice(in, out, span)) return false;
        out.has_choices = true;
      }
    }
    if (is(key, "created")) return once(created) && check<std::optional<std::uint64_t>>(in);
    if (is(key, "model")) {
      bool present = false;
      return once(model) && optional_text(in, present);
    }
    if (is(key, "usage")) return once(usage) && check<std::optional<Usage>>(in);
    return in.skip();
  });
  return read && choices;
}

StreamLine summarise(ResponseStream line) {
  if (auto* error = std::get_if<Err>(&line)) return std::move(*error);
  auto& chunk = std::get<Ok>(line);
  ChunkText out;
  out.has_choices = !chunk.choices.empty();
  for (const auto& choice : chunk.choices) out.finished = out.finished || choice.finish_reason.has_value();
  if (out.has_choices && chunk.choices.back().delta) out.content = std::move(chunk.choices.back().delta->content);
  return out;
}

bool StreamLineDescription::decode(xjson::Value value, StreamLine& out, xjson::DecodeContext& cx) const {
  ResponseStream line;
  if (!xjson::Codec<ResponseStream>::decode(value, line, cx)) return false;
  out = summarise(std::move(line));
  return true;
}

bool StreamLineDescription::read(xjson::TextReader& in, StreamLine& out) const {
  ChunkText chunk;
  ContentSpan span;
  if (!read_chunk(in, chunk, span)) return false;
  out = std::move(chunk);
  return true;
}

void StreamLineDescription::debug(const StreamLine& value, std::string& out) const {
  if (const auto* error = std::get_if<Err>(&value)) return xjson::Codec<Err>::debug(*error, out);
  const auto& chunk = std::get<ChunkText>(value);
  out += "ChunkText { has_choices: ";
  out += chunk.has_choices ? "true" : "false";
  out += ", finished: ";
  out += chunk.finished ? "true" : "false";
  out += ", content: ";
  xjson::Codec<std::optional<SharedString>>::debug(chunk.content, out);
  out += " }";
}

}  // namespace ai::provider::open_ai::chat_completions_api
