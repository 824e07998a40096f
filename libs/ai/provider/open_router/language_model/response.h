// The records of one data line of OpenRouter's streamed reply. Read only; separate from the
// chat-completions chunk records though some names are alike.
//
// Guarantees: `created`, `model` and `choices` are required in a chunk, `index` and `delta` in a
// choice, all three counts in a usage object; undeclared keys are skipped, a declared key given
// twice fails, null counts as absent for optional keys; unsigned counts refuse negative numbers,
// fractions and exponents; a role outside "user", "assistant", "system", "tool" fails. An error
// object the service sends instead of a chunk has no `created` and so does not read; one it sends
// beside the choices of a chunk (a provider failing mid-reply) is the chunk's `error`.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "vara/shared_string/shared_string.h"
#include "xjson/xjson.h"

namespace ai::provider::open_router::response {

using vara::SharedString;

enum class Role : std::uint8_t { User, Assistant, System, Tool };

struct Function {
  std::optional<SharedString> name;
  std::optional<SharedString> arguments;  // a fragment of the arguments' JSON text
};
struct ToolCall {
  std::optional<std::uint64_t> index;
  std::optional<SharedString> id;
  std::optional<Function> function;
};

struct MessageDelta {
  std::optional<Role> role;
  std::optional<SharedString> content;
  std::optional<SharedString> reasoning;
  std::optional<std::vector<ToolCall>> tool_calls;
};

struct ChoiceDelta {
  std::uint32_t index = 0;
  MessageDelta delta;
  std::optional<SharedString> finish_reason;  // held as received
};

struct Usage {
  std::uint64_t prompt_tokens = 0;
  std::uint64_t completion_tokens = 0;
  std::uint64_t total_tokens = 0;
};

// The error a chunk reports; its code is a text or a number, kept as sent.
struct StreamError {
  std::optional<xjson::JsonValue> code;
  SharedString message;
};

struct ResponseStream {
  std::optional<SharedString> id;
  std::uint32_t created = 0;
  SharedString model;
  std::vector<ChoiceDelta> choices;
  std::optional<Usage> usage;
  std::optional<StreamError> error;
};

}  // namespace ai::provider::open_router::response

namespace xjson {

namespace open_router_response = ai::provider::open_router::response;

template <>
struct Describe<open_router_response::Role> {
  static auto description() {
    using E = open_router_response::Role;
    return enumeration<E>("Role",
                          {{E::User, "user"}, {E::Assistant, "assistant"}, {E::System, "system"}, {E::Tool, "tool"}});
  }
};
template <>
struct Describe<open_router_response::Function> {
  static auto description() {
    using R = open_router_response::Function;
    return record<R>("Function", field("name", &R::name), field("arguments", &R::arguments));
  }
};
template <>
struct Describe<open_router_response::ToolCall> {
  static auto description() {
    using R = open_router_response::ToolCall;
    return record<R>("ToolCall", field("index", &R::index), field("id", &R::id), field("function", &R::function));
  }
};
template <>
struct Describe<open_router_response::MessageDelta> {
  static auto description() {
    using R = open_router_response::MessageDelta;
    return record<R>("MessageDelta", field("role", &R::role), field("content", &R::content),
                     field("reasoning", &R::reasoning), field("tool_calls", &R::tool_calls));
  }
};
template <>
struct Describe<open_router_response::ChoiceDelta> {
  static auto description() {
    using R = open_router_response::ChoiceDelta;
    return record<R>("ChoiceDelta", field("index", &R::index), field("delta", &R::delta),
                     field("finish_reason", &R::finish_reason));
  }
};
template <>
struct Describe<open_router_response::Usage> {
  static auto description() {
    using R = open_router_response::Usage;
    return record<R>("Usage", field("prompt_tokens", &R::prompt_tokens),
                     field("completion_tokens", &R::completion_tokens), field("total_tokens", &R::total_tokens));
  }
};
template <>
struct Describe<open_router_response::StreamError> {
  static auto description() {
    using R = open_router_response::StreamError;
    return record<R>("StreamError", field("code", &R::code), field("message", &R::message));
  }
};
template <>
struct Describe<open_router_response::ResponseStream> {
  static auto description() {
    using R = open_router_response::ResponseStream;
    return record<R>("ResponseStream", field("id", &R::id), field("created", &R::created), field("model", &R::model),
                     field("choices", &R::choices), field("usage", &R::usage), field("error", &R::error));
  }
};

}  // namespace xjson
