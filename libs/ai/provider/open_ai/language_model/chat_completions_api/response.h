// The records of one data line of a streamed chat-completions reply: a chunk (`Ok`) or an error
// object (`Err`). Read only. The reader takes little from a chunk, but every presence, type and
// number rule here decides whether a line is accepted at all.
//
// Guarantees: a line is tried as a chunk first, then as an error; only JSON objects are either.
// Undeclared keys are skipped, a declared key given twice or a missing required key fails the
// line, null counts as absent for optional keys; unsigned counts refuse negative numbers,
// fractions and exponents. Nested records may also arrive as arrays of their fields in order.
// An error object's "code" may be a text or a number (services send both); it is kept as sent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "vara/shared_string/shared_string.h"
#include "xjson/xjson.h"

namespace ai::provider::open_ai::chat_completions_api {

using vara::SharedString;

enum class ChatRole : std::uint8_t { User, Assistant, System, Developer, Tool };

struct DeltaToolCallFunction {
  std::optional<SharedString> name;
  std::optional<SharedString> arguments;  // a fragment of the arguments' JSON text
};
struct DeltaToolCall {
  std::uint32_t index = 0;
  std::optional<SharedString> id;
  std::optional<SharedString> type_;
  DeltaToolCallFunction function;
};

struct UrlCitation {
  std::uint32_t start_index = 0;
  std::uint32_t end_index = 0;
  SharedString url;
  SharedString title;
};
struct Annotation {
  SharedString type_;
  UrlCitation url_citation;
};

struct Delta {
  std::optional<ChatRole> role;
  std::optional<SharedString> content;
  std::optional<std::vector<DeltaToolCall>> tool_calls;
  std::optional<std::vector<Annotation>> annotations;
};

struct TopLogProb {
  SharedString token;
  double logprob = 0;
};
struct ContentLogProb {
  SharedString token;
  double logprob = 0;
  std::vector<TopLogProb> top_logprobs;
};
struct LogProbs {
  std::optional<std::vector<ContentLogProb>> content;
};

struct ChoiceDelta {
  std::uint32_t index = 0;
  std::optional<Delta> delta;
  std::optional<LogProbs> logprobs;
  std::optional<SharedString> finish_reason;  // held as received
};

struct PromptTokensDetails {
  std::optional<std::uint32_t> cached_tokens;
};
struct CompletionTokensDetails {
  std::optional<std::uint32_t> reasoning_tokens;
  std::optional<std::uint32_t> accepted_prediction_tokens;
  std::optional<std::uint32_t> rejected_prediction_tokens;
};
struct Usage {
  std::uint32_t prompt_tokens = 0;
  std::uint32_t completion_tokens = 0;
  std::uint32_t total_tokens = 0;
  std::optional<PromptTokensDetails> prompt_tokens_details;
  std::optional<CompletionTokensDetails> completion_tokens_details;
};

struct Ok {
  std::optional<std::uint64_t> created;
  std::optional<SharedString> model;
  std::vector<ChoiceDelta> choices;
  std::optional<Usage> usage;
};

// A text or a number, as the service sent it.
struct ErrorCode : std::variant<SharedString, std::int64_t, std::uint64_t, double> {
  using variant::variant;
};

struct Error {
  SharedString message;
  std::optional<ErrorCode> code;
};
struct Err {
  Error error;
};

struct ResponseStream : std::variant<Ok, Err> {
  using variant::variant;
};

// Objects only, tried as Ok and then as Err.
class ResponseStreamDescription {
 public:
  bool decode(xjson::Value value, ResponseStream& out, xjson::DecodeContext& cx) const;
  // Straight from the text, a chunk only: an error object goes the tree way, as do all failures.
  bool read(xjson::TextReader& in, ResponseStream& out) const;
  void debug(const ResponseStream& value, std::string& out) const;
};

}  // namespace ai::provider::open_ai::chat_completions_api

namespace xjson {

namespace oai_chat = ai::provider::open_ai::chat_completions_api;

template <>
struct Describe<oai_chat::ChatRole> {
  static auto description() {
    using E = oai_chat::ChatRole;
    return enumeration<E>("ChatRole", {{E::User, "user"},
                                       {E::Assistant, "assistant"},
                                       {E::System, "system"},
                                       {E::Developer, "developer"},
                                       {E::Tool, "tool"}});
  }
};
template <>
struct Describe<oai_chat::DeltaToolCallFunction> {
  static auto description() {
    using R = oai_chat::DeltaToolCallFunction;
    return record<R>("DeltaToolCallFunction", field("name", &R::name), field("arguments", &R::arguments));
  }
};
template <>
struct Describe<oai_chat::DeltaToolCall> {
  static auto description() {
    using R = oai_chat::DeltaToolCall;
    return record<R>("DeltaToolCall", field("index", &R::index), field("id", &R::id), member_field("type_", &R::type_),
                     field("function", &R::function));
  }
};
template <>
struct Describe<oai_chat::UrlCitation> {
  static auto description() {
    using R = oai_chat::UrlCitation;
    return record<R>("UrlCitation", field("start_index", &R::start_index), field("end_index", &R::end_index),
                     field("url", &R::url), field("title", &R::title));
  }
};
template <>
struct Describe<oai_chat::Annotation> {
  static auto description() {
    using R = oai_chat::Annotation;
    return record<R>("Annotation", member_field("type_", &R::type_), field("url_citation", &R::url_citation));
  }
};
template <>
struct Describe<oai_chat::Delta> {
  static auto description() {
    using R = oai_chat::Delta;
    return record<R>("Delta", field("role", &R::role), field("content", &R::content),
                     field("tool_calls", &R::tool_calls), field("annotations", &R::annotations));
  }
};
template <>
struct Describe<oai_chat::TopLogProb> {
  static auto description() {
    using R = oai_chat::TopLogProb;
    return record<R>("TopLogProb", field("token", &R::token), field("logprob", &R::logprob));
  }
};
template <>
struct Describe<oai_chat::ContentLogProb> {
  static auto description() {
    using R = oai_chat::ContentLogProb;
    return record<R>("ContentLogProb", field("token", &R::token), field("logprob", &R::logprob),
                     field("top_logprobs", &R::top_logprobs));
  }
};
template <>
struct Describe<oai_chat::LogProbs> {
  static auto description() {
    return record<oai_chat::LogProbs>("LogProbs", field("content", &oai_chat::LogProbs::content));
  }
};
template <>
struct Describe<oai_chat::ChoiceDelta> {
  static auto description() {
    using R = oai_chat::ChoiceDelta;
    return record<R>("ChoiceDelta", field("index", &R::index), field("delta", &R::delta),
                     field("logprobs", &R::logprobs), field("finish_reason", &R::finish_reason));
  }
};
template <>
struct Describe<oai_chat::PromptTokensDetails> {
  static auto description() {
    return record<oai_chat::PromptTokensDetails>("PromptTokensDetails",
                                                 field("cached_tokens", &oai_chat::PromptTokensDetails::cached_tokens));
  }
};
template <>
struct Describe<oai_chat::CompletionTokensDetails> {
  static auto description() {
    using R = oai_chat::CompletionTokensDetails;
    return record<R>("CompletionTokensDetails", field("reasoning_tokens", &R::reasoning_tokens),
                     field("accepted_prediction_tokens", &R::accepted_prediction_tokens),
                     field("rejected_prediction_tokens", &R::rejected_prediction_tokens));
  }
};
template <>
struct Describe<oai_chat::Usage> {
  static auto description() {
    using R = oai_chat::Usage;
    return record<R>("Usage", field("prompt_tokens", &R::prompt_tokens),
                     field("completion_tokens", &R::completion_tokens), field("total_tokens", &R::total_tokens),
                     field("prompt_tokens_details", &R::prompt_tokens_details),
                     field("completion_tokens_details", &R::completion_tokens_details));
  }
};
template <>
struct Describe<oai_chat::Ok> {
  static auto description() {
    using R = oai_chat::Ok;
    return record<R>("Ok", field("created", &R::created), field("model", &R::model), field("choices", &R::choices),
                     field("usage", &R::usage));
  }
};
template <>
struct Describe<oai_chat::ErrorCode> {
  static auto description() { return untagged_union<oai_chat::ErrorCode>("ErrorCode"); }
};
template <>
struct Describe<oai_chat::Error> {
  static auto description() {
    using R = oai_chat::Error;
    return record<R>("Error", field("message", &R::message), field("code", &R::code));
  }
};
template <>
struct Describe<oai_chat::Err> {
  static auto description() { return record<oai_chat::Err>("Err", field("error", &oai_chat::Err::error)); }
};
template <>
struct Describe<oai_chat::ResponseStream> {
  static auto description() { return oai_chat::ResponseStreamDescription{}; }
};

}  // namespace xjson
