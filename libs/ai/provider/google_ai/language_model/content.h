// The conversation turns of the Generative Language API, in both directions: `Content` (a role
// and its parts) and the untagged `Part` union, whose kind is told by its keys: the first member
// in declared order that reads is the part. Keys are camelCase; diagnostic texts show the
// snake_case names. With them the two conversions between these records and the chat's content.
#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "vara/shared_string/shared_string.h"
#include "xcontent/content/content.h"
#include "xjson/xjson.h"

namespace ai::provider::google_ai::language_model {

using vara::SharedString;

enum class Role : std::uint8_t { User, Model };

struct InlineData {
  SharedString mime_type;
  SharedString data;  // standard base64
  std::optional<SharedString> thought_signature;
};
struct FileData {
  SharedString mime_type;
  SharedString file_uri;
};
struct FunctionCall {
  SharedString name;
  xjson::JsonValue args;
};
struct FunctionResponse {
  SharedString name;
  xjson::JsonValue response;
};
struct ExecutableCode {
  SharedString language;
  SharedString code;
};
struct CodeExecutionResult {
  SharedString outcome;
  std::optional<SharedString> output;
};

struct TextPart {
  SharedString text;
  std::optional<bool> thought;
  std::optional<SharedString> thought_signature;
};
struct InlineDataPart {
  InlineData inline_data;
  std::optional<SharedString> thought_signature;
};
struct FileDataPart {
  FileData file_data;
  std::optional<SharedString> thought_signature;
};
struct FunctionCallPart {
  FunctionCall function_call;
  std::optional<SharedString> thought_signature;
};
struct FunctionResponsePart {
  FunctionResponse function_response;
  std::optional<SharedString> thought_signature;
};
struct ExecutableCodePart {
  ExecutableCode executable_code;
};
struct CodeExecutionResultPart {
  CodeExecutionResult code_execution_result;
};
struct ThoughtPart {
  bool thought = false;
  SharedString thought_signature;
};

struct Part : std::variant<TextPart, InlineDataPart, FileDataPart, FunctionCallPart, FunctionResponsePart,
                           ExecutableCodePart, CodeExecutionResultPart, ThoughtPart> {
  using variant::variant;
};

// "parts" is always written; read, it may be absent (no parts) but not null.
struct Content {
  std::vector<Part> parts;
  Role role = Role::User;
};

// The signature sent with an image so that the service does not ask for the one it made.
inline constexpr std::string_view kSkipThoughtSignature = "skip_thought_signature_validator";

// Text parts become text parts and Base64 data inline data with its detected media type; other
// parts are dropped. The list may be empty.
std::vector<Part> google_parts_from_message_content(const xcontent::Content& content);

// One text part gives a single text; otherwise text parts become Text parts (thought text
// included) and inline data Base64File parts, and every other part is dropped.
xcontent::Content message_content_from_google_content(const Content& content);

inline auto xjson_description(const Role*) {
  return xjson::enumeration<Role>("Role", {{Role::User, "user"}, {Role::Model, "model"}});
}
inline auto xjson_description(const InlineData*) {
  using R = InlineData;
  return xjson::record<R>("InlineData", xjson::field("mime_type", &R::mime_type), xjson::field("data", &R::data),
                          xjson::field("thought_signature", &R::thought_signature))
      .camel_case();
}
inline auto xjson_description(const FileData*) {
  using R = FileData;
  return xjson::record<R>("FileData", xjson::field("mime_type", &R::mime_type), xjson::field("file_uri", &R::file_uri))
      .camel_case();
}
inline auto xjson_description(const FunctionCall*) {
  using R = FunctionCall;
  return xjson::record<R>("FunctionCall", xjson::field("name", &R::name), xjson::field("args", &R::args));
}
inline auto xjson_description(const FunctionResponse*) {
  using R = FunctionResponse;
  return xjson::record<R>("FunctionResponse", xjson::field("name", &R::name), xjson::field("response", &R::response));
}
inline auto xjson_description(const ExecutableCode*) {
  using R = ExecutableCode;
  return xjson::record<R>("ExecutableCode", xjson::field("language", &R::language), xjson::field("code", &R::code));
}
inline auto xjson_description(const CodeExecutionResult*) {
  using R = CodeExecutionResult;
  return xjson::record<R>("CodeExecutionResult", xjson::field("outcome", &R::outcome),
                          xjson::field("output", &R::output));
}
inline auto xjson_description(const TextPart*) {
  using R = TextPart;
  return xjson::record<R>("TextPart", xjson::field("text", &R::text), xjson::field("thought", &R::thought),
                          xjson::field("thought_signature", &R::thought_signature))
      .camel_case();
}
inline auto xjson_description(const InlineDataPart*) {
  using R = InlineDataPart;
  return xjson::record<R>("InlineDataPart", xjson::field("inline_data", &R::inline_data),
                          xjson::field("thought_signature", &R::thought_signature))
      .camel_case();
}
inline auto xjson_description(const FileDataPart*) {
  using R = FileDataPart;
  return xjson::record<R>("FileDataPart", xjson::field("file_data", &R::file_data),
                          xjson::field("thought_signature", &R::thought_signature))
      .camel_case();
}
inline auto xjson_description(const FunctionCallPart*) {
  using R = FunctionCallPart;
  return xjson::record<R>("FunctionCallPart", xjson::field("function_call", &R::function_call),
                          xjson::field("thought_signature", &R::thought_signature))
      .camel_case();
}
inline auto xjson_description(const FunctionResponsePart*) {
  using R = FunctionResponsePart;
  return xjson::record<R>("FunctionResponsePart", xjson::field("function_response", &R::function_response),
                          xjson::field("thought_signature", &R::thought_signature))
      .camel_case();
}
inline auto xjson_description(const ExecutableCodePart*) {
  using R = ExecutableCodePart;
  return xjson::record<R>("ExecutableCodePart", xjson::field("executable_code", &R::executable_code)).camel_case();
}
inline auto xjson_description(const CodeExecutionResultPart*) {
  using R = CodeExecutionResultPart;
  return xjson::record<R>("CodeExecutionResultPart", xjson::field("code_execution_result", &R::code_execution_result))
      .camel_case();
}
inline auto xjson_description(const ThoughtPart*) {
  using R = ThoughtPart;
  return xjson::record<R>("ThoughtPart", xjson::field("thought", &R::thought),
                          xjson::field("thought_signature", &R::thought_signature))
      .camel_case();
}
inline auto xjson_description(const Part*) { return xjson::untagged_union<Part>("Part"); }
inline auto xjson_description(const Content*) {
  using R = Content;
  return xjson::record<R>("Content", xjson::field("parts", &R::parts).or_default(), xjson::field("role", &R::role));
}

}  // namespace ai::provider::google_ai::language_model
