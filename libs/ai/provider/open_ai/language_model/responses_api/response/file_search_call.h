// The hosted file search's output item: the queries, the search state and the results found,
// each result with its attribute map of strings, numbers and booleans.
#pragma once

#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "ai/provider/open_ai/language_model/responses_api/response/enums.h"
#include "vara/shared_string/shared_string.h"
#include "xjson/xjson.h"

namespace ai::provider::open_ai::responses_api {

using vara::SharedString;

// A string, a number or a boolean, tried in that order.
struct FileSearchAttributeValue : std::variant<SharedString, double, bool> {
  using variant::variant;
};

struct FileSearchResult {
  std::optional<std::map<SharedString, FileSearchAttributeValue>> attributes;
  std::optional<SharedString> file_id;
  std::optional<SharedString> filename;
  std::optional<float> score;
  std::optional<SharedString> text;
  bool operator==(const FileSearchResult&) const = default;
};

struct FileSearchCall {
  SharedString id;
  std::vector<SharedString> queries;
  FileSearchCallStatus status = FileSearchCallStatus::Completed;
  std::optional<std::vector<FileSearchResult>> results;
  bool operator==(const FileSearchCall&) const = default;
};

inline auto xjson_description(const FileSearchAttributeValue*) {
  return xjson::untagged_union<FileSearchAttributeValue>("FileSearchAttributeValue");
}
inline auto xjson_description(const FileSearchResult*) {
  using R = FileSearchResult;
  return xjson::record<R>("FileSearchResult", xjson::field("attributes", &R::attributes),
                          xjson::field("file_id", &R::file_id), xjson::field("filename", &R::filename),
                          xjson::field("score", &R::score), xjson::field("text", &R::text));
}
inline auto xjson_description(const FileSearchCall*) {
  using R = FileSearchCall;
  return xjson::record<R>("FileSearchCall", xjson::field("id", &R::id), xjson::field("queries", &R::queries),
                          xjson::field("status", &R::status), xjson::field("results", &R::results));
}

}  // namespace ai::provider::open_ai::responses_api
