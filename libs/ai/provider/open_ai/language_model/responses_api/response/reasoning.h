// The reasoning output item: a summary of one reasoning step in text parts, and optionally the
// reasoning text itself and its encrypted form (opaque, kept as received).
#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "ai/provider/open_ai/language_model/responses_api/response/enums.h"
#include "vara/shared_string/shared_string.h"
#include "xjson/xjson.h"

namespace ai::provider::open_ai::responses_api {

using vara::SharedString;

// Models a reasoning item as plain value types, each tied to its JSON form by an xjson_description
// overload chosen by pointer type. A summary or content part is a one-alternative variant: the
// wrapper's description names the "type" tag, while the struct inside holds the text alone.
// Reasoning then gathers those wrappers in vectors. A new kind of part needs both a variant
// alternative and a tag in the matching tagged_union list.
struct SummaryText {
  SharedString text;
  bool operator==(const SummaryText&) const = default;
};
// "summary_text".
struct ReasoningSummary : std::variant<SummaryText> {
  using variant::variant;
};
struct ReasoningText {
  SharedString text;
  bool operator==(const ReasoningText&) const = default;
};
// "reasoning_text".
struct ReasoningContent : std::variant<ReasoningText> {
  using variant::variant;
};

struct Reasoning {
  SharedString id;
  std::vector<ReasoningSummary> summary;
  std::optional<ItemStatus> status;
  // Optional around the vector keeps absent content apart from an empty list; the two compare
  // unequal.
  std::optional<std::vector<ReasoningContent>> content;
  std::optional<SharedString> encrypted_content;
  bool operator==(const Reasoning&) const = default;
};

inline auto xjson_description(const SummaryText*) {
  // Both text records are named "Text"; the variant_of name tells them apart.
  return xjson::record<SummaryText>("Text", xjson::field("text", &SummaryText::text)).variant_of("ReasoningSummary");
}
inline auto xjson_description(const ReasoningSummary*) {
  return xjson::tagged_union<ReasoningSummary>("ReasoningSummary", "type", {"summary_text"});
}
inline auto xjson_description(const ReasoningText*) {
  return xjson::record<ReasoningText>("Text", xjson::field("text", &ReasoningText::text))
      .variant_of("ReasoningContent");
}
inline auto xjson_description(const ReasoningContent*) {
  return xjson::tagged_union<ReasoningContent>("ReasoningContent", "type", {"reasoning_text"});
}
inline auto xjson_description(const Reasoning*) {
  using R = Reasoning;
  // Of the three optional members, status alone is marked null_when_absent, so keep that
  // difference when editing the list.
  return xjson::record<R>("Reasoning", xjson::field("id", &R::id), xjson::field("summary", &R::summary),
                          xjson::field("status", &R::status).null_when_absent(), xjson::field("content", &R::content),
                          xjson::field("encrypted_content", &R::encrypted_content));
}

}  // namespace ai::provider::open_ai::responses_api
