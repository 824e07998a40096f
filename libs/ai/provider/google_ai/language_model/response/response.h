// `Response`: the envelope of one streamed chunk of a generate-content reply, with its candidates,
// safety ratings, citations, prompt feedback and usage. Read strictly (a chunk that breaks any
// shape is rejected whole); of it only the candidates' content, and the reasons a prompt was
// blocked or a candidate stopped for safety, reach the reader's items. Texts such as finish and
// block reasons are kept verbatim: no field is an enumeration.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "ai/provider/google_ai/language_model/content.h"
#include "ai/provider/google_ai/language_model/response/grounding.h"
#include "xjson/xjson.h"

namespace ai::provider::google_ai::language_model::response {

// Informational only: not even `blocked` is consulted for a refusal, since refusal_of goes by the
// prompt's block reason and the candidate's finish reason.
struct SafetyRating {
  std::optional<SharedString> category;
  std::optional<SharedString> probability;
  std::optional<double> probability_score;
  std::optional<SharedString> severity;
  std::optional<double> severity_score;
  std::optional<bool> blocked;
};
// The bounds are optional one by one, and nothing here checks that the start comes before the end.
struct CitationSource {
  std::optional<std::uint64_t> start_index;
  std::optional<std::uint64_t> end_index;
  std::optional<SharedString> uri;
  std::optional<SharedString> license;
};
struct CitationMetadata {
  // A plain vector whose field has no or_default(), unlike the parts of `Content`: the key must be
  // there, though its list may be empty.
  std::vector<CitationSource> citation_sources;
};
struct Candidate {
  // Not used when candidates are merged: item_of takes them in list order, whatever their index.
  std::optional<std::uint64_t> index;
  // May be absent, as in a chunk that brings only a finish reason; item_of passes over such a
  // candidate.
  std::optional<Content> content;
  // Any value marks the reply as ended, but only those in kRefusedStops become an error: STOP ends
  // it quietly, SAFETY ends it with a refusal.
  std::optional<SharedString> finish_reason;
  // Added to the refusal's text when not empty; after an ordinary stop it shows up only in the
  // debug log.
  std::optional<SharedString> finish_message;
  std::optional<std::vector<SafetyRating>> safety_ratings;
  std::optional<CitationMetadata> citation_metadata;
  std::optional<GroundingMetadata> grounding_metadata;
  std::optional<UrlContextMetadata> url_context_metadata;
};
struct PromptFeedback {
  // Its presence alone closes the reply and makes the refusal, whatever the text; feedback with
  // only safety ratings does neither.
  std::optional<SharedString> block_reason;
  std::optional<std::vector<SafetyRating>> safety_ratings;
  std::optional<SharedString> block_reason_message;
};
// The counts reach no item and their total is not checked. The record's presence still matters: a
// chunk that has it is not tried as an error record.
struct UsageMetadata {
  std::optional<std::uint64_t> prompt_token_count;
  std::optional<std::uint64_t> cached_content_token_count;
  std::optional<std::uint64_t> candidates_token_count;
  std::optional<std::uint64_t> tool_use_prompt_token_count;
  std::optional<std::uint64_t> thoughts_token_count;
  std::optional<std::uint64_t> total_token_count;
  std::optional<SharedString> traffic_type;
};
// With all three optional, an object holding none of these keys reads too. read_chunk depends on
// this: an error record first passes as an empty `Response` and is then told apart by the members
// it lacks.
struct Response {
  std::optional<std::vector<Candidate>> candidates;
  std::optional<PromptFeedback> prompt_feedback;
  std::optional<UsageMetadata> usage_metadata;
};

inline auto xjson_description(const SafetyRating*) {
  using R = SafetyRating;
  return xjson::record<R>(
             "SafetyRating", xjson::field("category", &R::category), xjson::field("probability", &R::probability),
             xjson::field("probability_score", &R::probability_score), xjson::field("severity", &R::severity),
             xjson::field("severity_score", &R::severity_score), xjson::field("blocked", &R::blocked))
      .camel_case();
}
inline auto xjson_description(const CitationSource*) {
  using R = CitationSource;
  return xjson::record<R>("CitationSource", xjson::field("start_index", &R::start_index),
                          xjson::field("end_index", &R::end_index), xjson::field("uri", &R::uri),
                          xjson::field("license", &R::license))
      .camel_case();
}
inline auto xjson_description(const CitationMetadata*) {
  return xjson::record<CitationMetadata>("CitationMetadata",
                                         xjson::field("citation_sources", &CitationMetadata::citation_sources))
      .camel_case();
}
inline auto xjson_description(const Candidate*) {
  using R = Candidate;
  // Nested records are read through their own descriptions, so one malformed safety rating or
  // grounding entry rejects the candidate and the chunk around it.
  return xjson::record<R>("Candidate", xjson::field("index", &R::index), xjson::field("content", &R::content),
                          xjson::field("finish_reason", &R::finish_reason),
                          xjson::field("finish_message", &R::finish_message),
                          xjson::field("safety_ratings", &R::safety_ratings),
                          xjson::field("citation_metadata", &R::citation_metadata),
                          xjson::field("grounding_metadata", &R::grounding_metadata),
                          xjson::field("url_context_metadata", &R::url_context_metadata))
      .camel_case();
}
inline auto xjson_description(const PromptFeedback*) {
  using R = PromptFeedback;
  return xjson::record<R>("PromptFeedback", xjson::field("block_reason", &R::block_reason),
                          xjson::field("safety_ratings", &R::safety_ratings),
                          xjson::field("block_reason_message", &R::block_reason_message))
      .camel_case();
}
inline auto xjson_description(const UsageMetadata*) {
  using R = UsageMetadata;
  // Each count is optional by its type, so a chunk may report some and leave out the rest;
  // thoughts_token_count, for one, is read from thoughtsTokenCount.
  return xjson::record<R>("UsageMetadata", xjson::field("prompt_token_count", &R::prompt_token_count),
                          xjson::field("cached_content_token_count", &R::cached_content_token_count),
                          xjson::field("candidates_token_count", &R::candidates_token_count),
                          xjson::field("tool_use_prompt_token_count", &R::tool_use_prompt_token_count),
                          xjson::field("thoughts_token_count", &R::thoughts_token_count),
                          xjson::field("total_token_count", &R::total_token_count),
                          xjson::field("traffic_type", &R::traffic_type))
      .camel_case();
}
inline auto xjson_description(const Response*) {
  using R = Response;
  return xjson::record<R>("Response", xjson::field("candidates", &R::candidates),
                          xjson::field("prompt_feedback", &R::prompt_feedback),
                          xjson::field("usage_metadata", &R::usage_metadata))
      .camel_case();
}

}  // namespace ai::provider::google_ai::language_model::response
