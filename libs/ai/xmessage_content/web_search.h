// Web-search content for a message: the user's text goes as a query to a search engine's
// plain-HTML results page, and the first three result links come back as absolute URLs (the
// engine's redirect links decoded to their targets, links into the engine itself left out). The
// pages themselves are not fetched here. The operation never fails: any failure only makes the
// list shorter.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scheduler/task/task.h"
#include "vara/shared_string/shared_string.h"

namespace http_client {
class HttpClient;
}

namespace ai::xmessage_content {

struct WebSearchEngine {
  // Scheme and host of the results page, which lies inside the engine domain.
  std::string results_page_origin = "https://html.duckduckgo.com";
  // The domain of the engine's redirect links; a link containing it points into the engine.
  std::string engine_domain = "duckduckgo.com";
};

inline constexpr std::size_t kMaxWebSearchUrls = 3;

scheduler::Task<std::vector<vara::SharedString>> compute_content_web_search_urls(
    std::shared_ptr<http_client::HttpClient> client, std::string query, WebSearchEngine engine = {});

// The results-page URL of a query: origin + "/html?q=" + the percent-encoded query.
std::string web_search_page_url(const WebSearchEngine& engine, std::string_view query);

// The result links of a results page, in document order, at most three.
std::vector<vara::SharedString> extract_result_links(std::string_view html, const WebSearchEngine& engine);

}  // namespace ai::xmessage_content
