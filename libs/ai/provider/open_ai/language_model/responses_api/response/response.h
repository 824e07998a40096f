// `Response`: the state of one response as the lifecycle events report it: identity, status,
// the settings it ran with (echoed request records), its output items so far, token usage, and
// why it failed or stopped early. Read only; of it the stream reader uses the id and, for a
// failed response, the error.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "ai/provider/open_ai/language_model/responses_api/response/enums.h"
#include "ai/provider/open_ai/language_model/responses_api/response/output_item.h"
#include "ai/provider/open_ai/language_model/responses_api/xrequest/request.h"
#include "ai/provider/open_ai/language_model/responses_api/xrequest/tool.h"
#include "vara/shared_string/shared_string.h"
#include "xjson/xjson.h"

namespace ai::provider::open_ai::responses_api {

using vara::SharedString;

// Holds a response snapshot as comparable value types, with an xjson_description overload for each
// that maps members to JSON names. Lifecycle events carry the snapshot; when one decodes whole,
// the stream reader in response_stream.cpp takes the id, the error message or the incomplete
// reason from it. When it does not, the reader falls back to smaller records of its own, so a
// change to a member used there has to be made in both places.
struct ResponseError {
  SharedString code;
  SharedString message;
  bool operator==(const ResponseError&) const = default;
};

// When the details are absent, the stream reader passes an empty reason on to incomplete_reply.
// The reason is a plain string here, while the reader's partial record lets it be missing.
struct IncompleteDetails {
  SharedString reason;  // any text
  bool operator==(const IncompleteDetails&) const = default;
};

struct InputTokensDetails {
  std::uint64_t cached_tokens = 0;
  bool operator==(const InputTokensDetails&) const = default;
};
struct OutputTokensDetails {
  std::uint64_t reasoning_tokens = 0;
  bool operator==(const OutputTokensDetails&) const = default;
};
// Counts are kept as reported: nothing here checks total_tokens against the other two. Cached and
// reasoning tokens are breakdowns of the input and output counts, not additions to them; 100 input
// tokens with 40 cached means 60 uncached, not 140 in all.
struct Usage {
  std::uint64_t input_tokens = 0;
  InputTokensDetails input_tokens_details;
  std::uint64_t output_tokens = 0;
  OutputTokensDetails output_tokens_details;
  std::uint64_t total_tokens = 0;
  bool operator==(const Usage&) const = default;
};

struct Response {
  std::int64_t created_at = 0;
  SharedString id;
  std::optional<IncompleteDetails> incomplete_details;
  std::optional<SharedString> instructions;
  std::optional<std::uint64_t> max_output_tokens;
  // The map is ordered by key, so equality does not depend on the order in which the entries
  // arrived.
  std::optional<std::map<SharedString, SharedString>> metadata;
  SharedString model;
  std::optional<SharedString> object;
  // The stream reader yields nothing from this list on completion; the reply's text has already
  // been handed on from the delta and part events.
  std::vector<OutputItem> output;
  bool parallel_tool_calls = false;
  std::optional<SharedString> previous_response_id;
  // The echoed request setting. The qualifier matters, since Reasoning in this namespace is the
  // output item.
  std::optional<xrequest::Reasoning> reasoning;
  std::optional<ServiceTier> service_tier;
  // InProgress is just the value before decoding. The stream reader judges the end of a reply by
  // the event's kind, not by this member.
  ResponseStatus status = ResponseStatus::InProgress;
  // A temperature of 0 is a set value, distinct from an absent one. Equality on floats is exact,
  // so compare with 0.2f rather than 0.2.
  std::optional<float> temperature;
  std::optional<xrequest::TextConfig> text;
  std::optional<xrequest::ToolChoice> tool_choice;
  std::vector<xrequest::Tool> tools;
  std::optional<float> top_p;
  std::optional<Truncation> truncation;
  // Absent means no usage was reported, which differs from a Usage whose counts are all zero.
  std::optional<Usage> usage;
  std::optional<bool> store;
  std::optional<SharedString> user;
  std::optional<bool> background;
  std::optional<std::int64_t> completed_at;
  std::optional<std::uint64_t> max_tool_calls;
  std::optional<SharedString> output_text;
  // On a failed response the stream reader passes on the message and leaves the code unused;
  // without an error record it falls back to a fixed text.
  std::optional<ResponseError> error;
  bool operator==(const Response&) const = default;
};

inline auto xjson_description(const ResponseError*) {
  using R = ResponseError;
  return xjson::record<R>("ResponseError", xjson::field("code", &R::code), xjson::field("message", &R::message));
}
inline auto xjson_description(const IncompleteDetails*) {
  return xjson::record<IncompleteDetails>("IncompleteDetails", xjson::field("reason", &IncompleteDetails::reason));
}
inline auto xjson_description(const InputTokensDetails*) {
  return xjson::record<InputTokensDetails>("InputTokensDetails",
                                           xjson::field("cached_tokens", &InputTokensDetails::cached_tokens));
}
inline auto xjson_description(const OutputTokensDetails*) {
  return xjson::record<OutputTokensDetails>("OutputTokensDetails",
                                            xjson::field("reasoning_tokens", &OutputTokensDetails::reasoning_tokens));
}
inline auto xjson_description(const Usage*) {
  using R = Usage;
  return xjson::record<R>(
      "Usage", xjson::field("input_tokens", &R::input_tokens),
      xjson::field("input_tokens_details", &R::input_tokens_details), xjson::field("output_tokens", &R::output_tokens),
      xjson::field("output_tokens_details", &R::output_tokens_details), xjson::field("total_tokens", &R::total_tokens));
}
// Lists the members in declaration order. A member added to the struct takes part in equality at
// once through the defaulted operator, but is tied to JSON only when it is also named here.
inline auto xjson_description(const Response*) {
  using R = Response;
  return xjson::record<R>(
      "Response", xjson::field("created_at", &R::created_at), xjson::field("id", &R::id),
      xjson::field("incomplete_details", &R::incomplete_details), xjson::field("instructions", &R::instructions),
      xjson::field("max_output_tokens", &R::max_output_tokens), xjson::field("metadata", &R::metadata),
      xjson::field("model", &R::model), xjson::field("object", &R::object), xjson::field("output", &R::output),
      xjson::field("parallel_tool_calls", &R::parallel_tool_calls),
      xjson::field("previous_response_id", &R::previous_response_id), xjson::field("reasoning", &R::reasoning),
      xjson::field("service_tier", &R::service_tier), xjson::field("status", &R::status),
      xjson::field("temperature", &R::temperature), xjson::field("text", &R::text),
      xjson::field("tool_choice", &R::tool_choice), xjson::field("tools", &R::tools), xjson::field("top_p", &R::top_p),
      xjson::field("truncation", &R::truncation), xjson::field("usage", &R::usage), xjson::field("store", &R::store),
      xjson::field("user", &R::user), xjson::field("background", &R::background),
      xjson::field("completed_at", &R::completed_at), xjson::field("max_tool_calls", &R::max_tool_calls),
      xjson::field("output_text", &R::output_text), xjson::field("error", &R::error));
}

}  // namespace ai::provider::open_ai::responses_api
