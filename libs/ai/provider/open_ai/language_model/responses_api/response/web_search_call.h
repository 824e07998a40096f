// The hosted web search's output item: its status as free text and what the search step did
// (searched, opened a page, looked for a pattern in one) with the sources it consulted.
#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "vara/shared_string/shared_string.h"
#include "xjson/xjson.h"

namespace ai::provider::open_ai::responses_api {

using vara::SharedString;

// Either kind of source travels inside WebSearchSource; this one is told from ApiSource by the
// union's tag, not by its own fields.
struct UrlSource {
  SharedString url;
  bool operator==(const UrlSource&) const = default;
};
struct ApiSource {
  SharedString name;
  bool operator==(const ApiSource&) const = default;
};
// "url", "api".
struct WebSearchSource : std::variant<UrlSource, ApiSource> {
  using variant::variant;
};

// All three members are optional, so an absent list and an empty one stay distinct: sources ==
// std::nullopt does not compare equal to an engaged vector with no elements.
struct SearchAction {
  std::optional<SharedString> query;
  std::optional<std::vector<SharedString>> queries;
  std::optional<std::vector<WebSearchSource>> sources;
  bool operator==(const SearchAction&) const = default;
};
struct OpenPageAction {
  std::optional<SharedString> url;
  bool operator==(const OpenPageAction&) const = default;
};
struct FindInPageAction {
  std::optional<SharedString> pattern;
  std::optional<SharedString> url;
  bool operator==(const FindInPageAction&) const = default;
};
// "search", "open_page", "find_in_page".
struct WebSearchAction : std::variant<SearchAction, OpenPageAction, FindInPageAction> {
  using variant::variant;
};

// Read as part of a response and also an alternative of the request's InputItem, so a change to
// its members or description affects both what is read and what is sent back. A missing action
// leaves the optional empty, while id and status are plain members.
struct WebSearchCall {
  SharedString id;
  SharedString status;  // any text
  std::optional<WebSearchAction> action;
  bool operator==(const WebSearchCall&) const = default;
};

// The pointer parameter is unnamed and never read; it only lets overload resolution pick the
// description for a type. The "type" tag is not a field here, because the union supplies it.
inline auto xjson_description(const UrlSource*) {
  return xjson::record<UrlSource>("Url", xjson::field("url", &UrlSource::url)).variant_of("WebSearchSource");
}
inline auto xjson_description(const ApiSource*) {
  return xjson::record<ApiSource>("Api", xjson::field("name", &ApiSource::name)).variant_of("WebSearchSource");
}
// The tags name no C++ type, so position links them to the variant's alternatives: index 0 is
// "url" with UrlSource, index 1 is "api" with ApiSource. Reordering one list means reordering the
// other.
inline auto xjson_description(const WebSearchSource*) {
  return xjson::tagged_union<WebSearchSource>("WebSearchSource", "type", {"url", "api"});
}
inline auto xjson_description(const SearchAction*) {
  using R = SearchAction;
  return xjson::record<R>("Search", xjson::field("query", &R::query), xjson::field("queries", &R::queries),
                          xjson::field("sources", &R::sources))
      .variant_of("WebSearchAction");
}
inline auto xjson_description(const OpenPageAction*) {
  return xjson::record<OpenPageAction>("OpenPage", xjson::field("url", &OpenPageAction::url))
      .variant_of("WebSearchAction");
}
inline auto xjson_description(const FindInPageAction*) {
  using R = FindInPageAction;
  return xjson::record<R>("FindInPage", xjson::field("pattern", &R::pattern), xjson::field("url", &R::url))
      .variant_of("WebSearchAction");
}
// Same positional pairing as for the sources: "open_page" at index 1 goes with OpenPageAction. A
// new action needs its tag at the matching index.
inline auto xjson_description(const WebSearchAction*) {
  return xjson::tagged_union<WebSearchAction>("WebSearchAction", "type", {"search", "open_page", "find_in_page"});
}
inline auto xjson_description(const WebSearchCall*) {
  using R = WebSearchCall;
  return xjson::record<R>("WebSearchCall", xjson::field("id", &R::id), xjson::field("status", &R::status),
                          xjson::field("action", &R::action));
}

}  // namespace ai::provider::open_ai::responses_api
