// The Hugging Face response object, as the completed stream event carries it, with its token
// counts and incomplete details. Read only, from JSON; a smaller set than the full responses
// protocol knows: keys not declared here are skipped.
//
// Guarantees: a read `Response` has its id, model, creation time and output list (possibly
// empty); a present `Usage` has all three totals; a present `IncompleteDetails` has its reason.
// Raw JSON members (`error`, `instructions`, ...) hold what the server sent, and null counts as
// absent there too. Any failure inside (an output item of an unlisted kind, a count out of range)
// fails the whole object: no partial record results.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "ai/provider/hugging_face/language_model/responses_api/output_item.h"
#include "vara/shared_string/shared_string.h"
#include "xjson/xjson.h"

namespace ai::provider::hugging_face::responses_api {

struct InputTokensDetails {
  std::optional<std::uint64_t> cached_tokens;
  bool operator==(const InputTokensDetails&) const = default;
};

struct OutputTokensDetails {
  std::optional<std::uint64_t> reasoning_tokens;
  bool operator==(const OutputTokensDetails&) const = default;
};

struct Usage {
  std::uint64_t input_tokens = 0;
  std::optional<InputTokensDetails> input_tokens_details;
  std::uint64_t output_tokens = 0;
  std::optional<OutputTokensDetails> output_tokens_details;
  std::uint64_t total_tokens = 0;
  bool operator==(const Usage&) const = default;
};

struct IncompleteDetails {
  SharedString reason;  // held as received
  bool operator==(const IncompleteDetails&) const = default;
};

struct Response {
  SharedString id;
  SharedString model;
  std::optional<SharedString> object;
  std::int64_t created_at = 0;
  std::optional<SharedString> status;  // any text is accepted
  std::optional<xjson::JsonValue> error;
  std::optional<xjson::JsonValue> instructions;
  std::optional<xjson::JsonValue> max_output_tokens;
  std::optional<xjson::JsonValue> metadata;
  std::optional<xjson::JsonValue> tool_choice;
  std::optional<std::vector<xjson::JsonValue>> tools;
  std::optional<double> temperature;
  std::optional<double> top_p;
  std::optional<IncompleteDetails> incomplete_details;
  std::optional<Usage> usage;
  std::vector<OutputItem> output;
  std::optional<SharedString> output_text;
  bool operator==(const Response&) const = default;
};

}  // namespace ai::provider::hugging_face::responses_api

template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::InputTokensDetails> {
  static auto description() {
    using R = ai::provider::hugging_face::responses_api::InputTokensDetails;
    return record<R>("InputTokensDetails", field("cached_tokens", &R::cached_tokens));
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::OutputTokensDetails> {
  static auto description() {
    using R = ai::provider::hugging_face::responses_api::OutputTokensDetails;
    return record<R>("OutputTokensDetails", field("reasoning_tokens", &R::reasoning_tokens));
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::Usage> {
  static auto description() {
    using R = ai::provider::hugging_face::responses_api::Usage;
    return record<R>("Usage", field("input_tokens", &R::input_tokens),
                     field("input_tokens_details", &R::input_tokens_details), field("output_tokens", &R::output_tokens),
                     field("output_tokens_details", &R::output_tokens_details),
                     field("total_tokens", &R::total_tokens));
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::IncompleteDetails> {
  static auto description() {
    using R = ai::provider::hugging_face::responses_api::IncompleteDetails;
    return record<R>("IncompleteDetails", field("reason", &R::reason));
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::Response> {
  static auto description() {
    using R = ai::provider::hugging_face::responses_api::Response;
    return record<R>("Response", field("id", &R::id), field("model", &R::model), field("object", &R::object),
                     field("created_at", &R::created_at), field("status", &R::status), field("error", &R::error),
                     field("instructions", &R::instructions), field("max_output_tokens", &R::max_output_tokens),
                     field("metadata", &R::metadata), field("tool_choice", &R::tool_choice), field("tools", &R::tools),
                     field("temperature", &R::temperature), field("top_p", &R::top_p),
                     field("incomplete_details", &R::incomplete_details), field("usage", &R::usage),
                     field("output", &R::output), field("output_text", &R::output_text));
  }
};
