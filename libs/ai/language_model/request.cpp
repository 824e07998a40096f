/*
 * Renders contents, messages and whole requests as one line of debug text, and offers two small
 * lookups over the message variant. The debug_text overloads nest: the request overload calls the
 * message one for every message, that one calls the content overload, and a list of parts goes on
 * to part_debug. The helpers append to a string passed by reference, so the order of calls is the
 * order of the output. Text values pass through quoted, while attached data is reduced to its
 * size.
 */
#include "ai/language_model/request.h"

#include <fmt/format.h>

#include "xjson/describe/codec.h"

namespace ai::language_model {
namespace {

void quoted(std::string& out, std::string_view text) { xjson::append_debug_quoted(out, text); }

template <typename T, typename F>
void optional_field(std::string& out, std::string_view name, const std::optional<T>& value, F write) {
  // The separator is written unconditionally, so at least one field must already stand in `out`
  // before the first call.
  out += ", ";
  out += name;
  out += ": ";
  // None and Some keep an unset value apart from a set zero or false: an unset temperature gives
  // "None", a temperature of 0 gives "Some(0)".
  if (!value) {
    out += "None";
    return;
  }
  out += "Some(";
  write(*value);
  out += ")";
}

std::string_view effort_name(ReasoningEffort effort) {
  switch (effort) {
    case ReasoningEffort::One: return "One";
    case ReasoningEffort::Two: return "Two";
    case ReasoningEffort::Three: return "Three";
  }
  // Reached only by a value outside the three enumerators, which would then show as "Some()".
  return "";
}

void part_debug(std::string& out, const xcontent::Part& part) {
  std::visit(
      [&](const auto& kind) {
        using K = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<K, xcontent::Part::Text>) {
          out += "Text(";
          quoted(out, kind.text);
          out += ")";
        } else if constexpr (std::is_same_v<K, xcontent::File>) {
          out += "File { path: ";
          quoted(out, kind.path);
          // A doubled brace is fmt's escape for one literal brace, so the record closes with a
          // single one.
          out += fmt::format(", file_type: {} }}", xcontent::file_type_text(kind.file_type));
        } else if constexpr (std::is_same_v<K, xcontent::Link>) {
          out += "Link { url: ";
          quoted(out, kind.url);
          out += fmt::format(", content: {} bytes }}", kind.content.size());
        } else if constexpr (std::is_same_v<K, xcontent::Part::RemoteFile>) {
          out += "RemoteFile(";
          quoted(out, kind.url);
          out += ")";
        } else if constexpr (std::is_same_v<K, xcontent::Part::Base64File>) {
          // Attached images are large; their size says enough.
          out += fmt::format("Base64File({} bytes)", kind.base64.size());
        } else {
          // Takes every part kind not named above, so a new kind without a `bytes` pointer needs
          // its own branch before this one to compile. A null pointer counts as 0 bytes.
          out += fmt::format("BytesFile({} bytes)", kind.bytes ? kind.bytes->size() : 0);
        }
      },
      part.kind);
}

}  // namespace

const xcontent::Content& message_content(const LanguageModelMessage& message) {
  // The lambda's return type has to be spelled out: with a deduced one it would return a copy, and
  // the function would hand out a reference to a dead temporary. The reference is valid only as
  // long as `message` is.
  return std::visit([](const auto& m) -> const xcontent::Content& { return m.content; }, message);
}

bool is_user(const LanguageModelMessage& message) { return std::holds_alternative<UserMessage>(message); }

std::string debug_text(const xcontent::Content& content) {
  std::string out;
  if (const auto* text = content.as_text()) {
    out += "Text(";
    quoted(out, text->text);
    out += ")";
    return out;
  }
  out += "Parts([";
  // Dereferenced without a check, which relies on content being a list whenever as_text gives
  // null. An empty list comes out as "Parts([])".
  const auto& parts = *content.as_parts();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out += ", ";
    part_debug(out, parts[i]);
  }
  out += "])";
  return out;
}

std::string debug_text(const LanguageModelMessage& message) {
  if (const auto* user = std::get_if<UserMessage>(&message))
    return "User { content: " + debug_text(user->content) + " }";
  // std::get throws for any other alternative, so a third message kind needs its own branch before
  // this line.
  const auto& assistant = std::get<AssistantMessage>(message);
  std::string out = "Assistant { content: " + debug_text(assistant.content);
  optional_field(out, "provider_message_id", assistant.provider_message_id,
                 [&](const SharedString& id) { quoted(out, id); });
  out += " }";
  return out;
}

std::string debug_text(const LanguageModelRequest& request) {
  std::string out = "Request { model_id: ";
  quoted(out, request.model_id);
  out += ", messages: [";
  for (std::size_t i = 0; i < request.messages.size(); ++i) {
    if (i) out += ", ";
    out += debug_text(request.messages[i]);
  }
  out += "]";
  auto number = [&](auto value) { out += fmt::format("{}", value); };
  // The fields follow the order of their declaration in the struct. A new one has to be added here
  // by hand, and the test that compares the full text changes with it.
  optional_field(out, "is_web_search_enabled", request.is_web_search_enabled,
                 [&](bool on) { out += on ? "true" : "false"; });
  optional_field(out, "reasoning_effort", request.reasoning_effort,
                 [&](ReasoningEffort effort) { out += effort_name(effort); });
  optional_field(out, "system_prompt", request.system_prompt, [&](const SharedString& text) { quoted(out, text); });
  optional_field(out, "temperature", request.temperature, number);
  optional_field(out, "output_token_limit", request.output_token_limit, number);
  optional_field(out, "presence_penalty", request.presence_penalty, number);
  optional_field(out, "frequency_penalty", request.frequency_penalty, number);
  optional_field(out, "top_p", request.top_p, number);
  optional_field(out, "top_k", request.top_k, number);
  out += " }";
  return out;
}

}  // namespace ai::language_model
