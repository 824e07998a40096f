// Tool definitions of the two web search tools, file search (with its attribute filters and
// ranking options) and computer use.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "ai/provider/open_ai/language_model/responses_api/response/enums.h"
#include "vara/shared_string/shared_string.h"
#include "xjson/xjson.h"

namespace ai::provider::open_ai::responses_api::xrequest {

using vara::SharedString;

// Only type_ is mandatory. An empty optional is left out when written, so a location with just a
// city becomes {"type":"approximate","city":"Oslo"}.
struct UserLocation {
  // The JSON name is "type", without the underscore. The default serves values built in code; JSON
  // that lacks "type" is refused with "missing field `type`".
  UserLocationType type_ = UserLocationType::Approximate;
  std::optional<SharedString> city;
  std::optional<SharedString> country;
  std::optional<SharedString> region;
  std::optional<SharedString> timezone;
  bool operator==(const UserLocation&) const = default;
};

// "web_search_preview"
struct WebSearch {
  // Spelling is exact on reading: "medium" is accepted, while "Medium" fails the whole tool.
  std::optional<SearchContextSize> search_context_size;
  std::optional<UserLocation> user_location;
  bool operator==(const WebSearch&) const = default;
};

// No list and an empty list stay distinct: {} is written back as {}, and {"allowed_domains":[]}
// keeps its empty array.
struct WebSearchFilters {
  std::optional<std::vector<SharedString>> allowed_domains;
  bool operator==(const WebSearchFilters&) const = default;
};
// "web_search"
struct WebSearchNonPreview {
  // WebSearch has no such member, so "filters" sent with "web_search_preview" is skipped as
  // unknown and is gone when that tool is written back.
  std::optional<WebSearchFilters> filters;
  std::optional<SearchContextSize> search_context_size;
  std::optional<UserLocation> user_location;
  bool operator==(const WebSearchNonPreview&) const = default;
};

// None of the members is optional, so JSON has to supply them; the zeros and Linux only fill a
// value built in code. Sizes are unsigned, and a width of -1 is refused as outside u64.
struct ComputerUse {
  std::uint64_t display_height = 0;
  std::uint64_t display_width = 0;
  ComputerEnvironment environment = ComputerEnvironment::Linux;
  bool operator==(const ComputerUse&) const = default;
};

// The JSON spellings of these do not overlap with those of CompoundType, so a "type" value fits at
// most one of the two filter forms.
enum class ComparisonType : std::uint8_t { Eq, Ne, Gt, Gte, Lt, Lte, In, Nin };
enum class CompoundType : std::uint8_t { And, Or };

// A number, a boolean, a string or a list of strings, tried in that order.
struct ComparisonFilterValue : std::variant<double, bool, SharedString, std::vector<SharedString>> {
  using variant::variant;
};
struct ComparisonFilter {
  SharedString key;
  ComparisonType type = ComparisonType::Eq;
  // A number is held as a double, so the 3 in {"type":"gte","key":"year","value":3} is written
  // back as 3.0.
  ComparisonFilterValue value;
  bool operator==(const ComparisonFilter&) const = default;
};
// Declared early to break a cycle: a compound filter holds filters, and a filter may itself be
// compound.
struct FileSearchFilters;
struct CompoundFilter {
  // The element type is still incomplete here. std::vector allows that as long as the type is
  // complete before the vector's members are used.
  std::vector<FileSearchFilters> filters;
  CompoundType type = CompoundType::And;
  // Declared only, because comparing the elements needs the complete FileSearchFilters; the body
  // follows that type.
  bool operator==(const CompoundFilter&) const;
};
// One comparison, or a combination of filters to any depth.
struct FileSearchFilters : std::variant<ComparisonFilter, CompoundFilter> {
  using variant::variant;
};
inline bool CompoundFilter::operator==(const CompoundFilter& other) const {
  // Elements compare through the std::variant base: first which alternative is held, then its
  // value, which comes back here for a nested compound filter. Order counts, so "a and b" differs
  // from "b and a". The recursion ends because each vector owns its elements.
  return type == other.type && filters == other.filters;
}

// Both weights have to be given once the object is present: {"embedding_weight":0.7} alone fails
// with "missing field `text_weight`".
struct HybridSearch {
  float embedding_weight = 0;
  float text_weight = 0;
  bool operator==(const HybridSearch&) const = default;
};
// With everything empty this is still written, as {}, which differs from a FileSearch without
// ranking options.
struct RankingOptions {
  std::optional<SharedString> ranker;
  std::optional<float> score_threshold;
  std::optional<HybridSearch> hybrid_search;
  bool operator==(const RankingOptions&) const = default;
};
struct FileSearch {
  // Required in JSON, though the list may be empty.
  std::vector<SharedString> vector_store_ids;
  std::optional<FileSearchFilters> filters;
  // The type sets the range: 255 is the largest value that fits, and 256 is refused on reading,
  // not wrapped to 0.
  std::optional<std::uint8_t> max_num_results;
  std::optional<RankingOptions> ranking_options;
  bool operator==(const FileSearch&) const = default;
};

inline auto xjson_description(const UserLocation*) {
  using R = UserLocation;
  // The order of the fields here is the order in which they are written. Reading accepts members
  // in another order, so moving a field changes the output but not what object input is accepted.
  return xjson::record<R>("UserLocation", xjson::member_field("type_", &R::type_), xjson::field("city", &R::city),
                          xjson::field("country", &R::country), xjson::field("region", &R::region),
                          xjson::field("timezone", &R::timezone));
}
inline auto xjson_description(const WebSearch*) {
  using R = WebSearch;
  return xjson::record<R>("WebSearch", xjson::field("search_context_size", &R::search_context_size),
                          xjson::field("user_location", &R::user_location));
}
inline auto xjson_description(const WebSearchFilters*) {
  return xjson::record<WebSearchFilters>("WebSearchFilters",
                                         xjson::field("allowed_domains", &WebSearchFilters::allowed_domains));
}
inline auto xjson_description(const WebSearchNonPreview*) {
  using R = WebSearchNonPreview;
  return xjson::record<R>("WebSearchNonPreview", xjson::field("filters", &R::filters),
                          xjson::field("search_context_size", &R::search_context_size),
                          xjson::field("user_location", &R::user_location));
}
inline auto xjson_description(const ComputerUse*) {
  using R = ComputerUse;
  return xjson::record<R>("ComputerUse", xjson::field("display_height", &R::display_height),
                          xjson::field("display_width", &R::display_width),
                          xjson::field("environment", &R::environment));
}
inline auto xjson_description(const ComparisonType*) {
  using E = ComparisonType;
  // These strings are the JSON form; the enumerators' own spelling is not used there.
  return xjson::enumeration<E>("ComparisonType", {{E::Eq, "eq"},
                                                  {E::Ne, "ne"},
                                                  {E::Gt, "gt"},
                                                  {E::Gte, "gte"},
                                                  {E::Lt, "lt"},
                                                  {E::Lte, "lte"},
                                                  {E::In, "in"},
                                                  {E::Nin, "nin"}});
}
inline auto xjson_description(const CompoundType*) {
  using E = CompoundType;
  return xjson::enumeration<E>("CompoundType", {{E::And, "and"}, {E::Or, "or"}});
}
inline auto xjson_description(const ComparisonFilterValue*) {
  // The alternatives are tried in the variant's order. A null or a mixed list such as ["x",1] fits
  // none, and the error then names only this union, not the element that failed.
  return xjson::untagged_union<ComparisonFilterValue>("ComparisonFilterValue");
}
inline auto xjson_description(const ComparisonFilter*) {
  using R = ComparisonFilter;
  return xjson::record<R>("ComparisonFilter", xjson::field("key", &R::key), xjson::field("type", &R::type),
                          xjson::field("value", &R::value));
}
inline auto xjson_description(const CompoundFilter*) {
  using R = CompoundFilter;
  // "filters" comes before "type", so a compound filter is written as
  // {"filters":[...],"type":"or"} whatever order it was read in.
  return xjson::record<R>("CompoundFilter", xjson::field("filters", &R::filters), xjson::field("type", &R::type));
}
inline auto xjson_description(const FileSearchFilters*) {
  // No tag picks the form, although both have a "type". For {"type":"or","filters":[]} the
  // comparison fails on "or" and the missing "key", then the compound form fits.
  // {"type":"xor","filters":[]} fits neither and is refused.
  return xjson::untagged_union<FileSearchFilters>("FileSearchFilters");
}
inline auto xjson_description(const HybridSearch*) {
  using R = HybridSearch;
  return xjson::record<R>("HybridSearch", xjson::field("embedding_weight", &R::embedding_weight),
                          xjson::field("text_weight", &R::text_weight));
}
inline auto xjson_description(const RankingOptions*) {
  using R = RankingOptions;
  return xjson::record<R>("RankingOptions", xjson::field("ranker", &R::ranker),
                          xjson::field("score_threshold", &R::score_threshold),
                          xjson::field("hybrid_search", &R::hybrid_search));
}
inline auto xjson_description(const FileSearch*) {
  using R = FileSearch;
  return xjson::record<R>("FileSearch", xjson::field("vector_store_ids", &R::vector_store_ids),
                          xjson::field("filters", &R::filters), xjson::field("max_num_results", &R::max_num_results),
                          xjson::field("ranking_options", &R::ranking_options));
}

}  // namespace ai::provider::open_ai::responses_api::xrequest
