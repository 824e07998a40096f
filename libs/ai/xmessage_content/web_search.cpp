/*
 * Turns a query into a results-page URL, fetches that page, parses it with Gumbo and gathers the
 * links of its result anchors. The coroutine at the end drives the other steps: the page text is
 * parsed once, collect walks the tree, and result_link rewrites an href or rejects it. A failed
 * request or a page that is not UTF-8 gives an empty list rather than an error.
 */
#include "ai/xmessage_content/web_search.h"

#include <gumbo.h>

#include <optional>

#include "ai/xurl/percent_encoding.h"
#include "http-client/http_client/http_client.h"
#include "xjson/value/utf8.h"
#include "xlog/log/log.h"

namespace ai::xmessage_content {
namespace {

constexpr std::string_view kTarget = "ai::xmessage_content::compute_content_web_search_urls";
constexpr std::string_view kResultClass = "result__a";

// Compares whole names between whitespace, so "result__a other" matches "result__a" but
// "result__ab" does not. An element without the attribute has no classes.
bool has_class(const GumboElement& element, std::string_view wanted) {
  const GumboAttribute* attribute = gumbo_get_attribute(&element.attributes, "class");
  if (!attribute) return false;
  std::string_view classes = attribute->value;
  std::size_t at = 0;
  while (at < classes.size()) {
    std::size_t begin = classes.find_first_not_of(" \t\n\f\r", at);
    if (begin == std::string_view::npos) break;
    std::size_t end = classes.find_first_of(" \t\n\f\r", begin);
    if (end == std::string_view::npos) end = classes.size();
    if (classes.substr(begin, end - begin) == wanted) return true;
    at = end;
  }
  return false;
}

// The absolute link of a result's href, or none when it points into the engine.
std::optional<std::string> result_link(std::string_view href, const WebSearchEngine& engine) {
  std::string link(href);
  std::string redirect = "//" + engine.engine_domain + "/l/?uddg=";
  if (link.starts_with(redirect)) {
    std::string decoded = xurl::percent_decode(std::string_view(link).substr(redirect.size()));
    // A target that is not UTF-8 leaves the redirect link as it was, and the domain check at the
    // end then rejects it.
    if (xjson::is_valid_utf8(decoded)) link = std::move(decoded);
  }
  if (auto amp = link.find('&'); amp != std::string::npos) link.erase(amp);
  // The "//" test has to come before the "/" test, which such a link would also pass:
  // "//cdn.example.org/x" would become a path on the engine's host.
  if (link.starts_with("//")) {
    link.insert(0, "https:");
  } else if (link.starts_with("/")) {
    link.insert(0, "https://" + engine.engine_domain);
  }
  if (!link.starts_with("http://") && !link.starts_with("https://") && link.starts_with("www."))
    link.insert(0, "https://");
  if (link.find(engine.engine_domain) != std::string::npos) return std::nullopt;
  return link;
}

// Walks the elements in document order, depth first, until `out` is full.
void collect(const GumboNode* node, const WebSearchEngine& engine, std::vector<vara::SharedString>& out) {
  // The node's `v` is a union, and text nodes fill a different member of it, so the type must be
  // tested before `element` is read.
  if (out.size() >= kMaxWebSearchUrls || node->type != GUMBO_NODE_ELEMENT) return;
  const GumboElement& element = node->v.element;
  if (has_class(element, kResultClass)) {
    if (const GumboAttribute* href = gumbo_get_attribute(&element.attributes, "href")) {
      if (auto link = result_link(href->value, engine)) {
        XLOG_DEBUG(kTarget, "web search, url={}", *link);
        out.emplace_back(*link);
      }
    }
  }
  // The size is tested here too, so that a list filled deep in the tree also ends the loops of the
  // calls above.
  for (unsigned i = 0; i < element.children.length && out.size() < kMaxWebSearchUrls; ++i)
    collect(static_cast<const GumboNode*>(element.children.data[i]), engine, out);
}

}  // namespace

std::string web_search_page_url(const WebSearchEngine& engine, std::string_view query) {
  return engine.results_page_origin + "/html?q=" + xurl::percent_encode(query);
}

std::vector<vara::SharedString> extract_result_links(std::string_view html, const WebSearchEngine& engine) {
  std::vector<vara::SharedString> out;
  GumboOutput* document = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
  collect(document->root, engine, out);
  // The href strings belong to the tree, so it is destroyed after collect is done, and with the
  // options it was made with, since they name the deallocator.
  gumbo_destroy_output(&kGumboDefaultOptions, document);
  return out;
}

// The parameters are taken by value so that they live in the coroutine frame across its
// suspensions.
scheduler::Task<std::vector<vara::SharedString>> compute_content_web_search_urls(
    std::shared_ptr<http_client::HttpClient> client, std::string query, WebSearchEngine engine) {
  std::string url = web_search_page_url(engine, query);
  XLOG_DEBUG(kTarget, "web search, link={}", url);
  if (!client) co_return std::vector<vara::SharedString>{};
  auto sent = co_await client->get(url, http_client::HttpBody(), true);
  auto response = xlog::log_err(std::move(sent));
  if (!response) co_return std::vector<vara::SharedString>{};

  // The status is not examined, and a read that breaks off leaves the text read so far.
  std::string text = co_await http_client::read_to_string_until_failure(response->body);
  // One invalid byte anywhere discards the whole page; the empty text then parses to a tree
  // without results.
  if (!xjson::is_valid_utf8(text)) text.clear();
  co_return extract_result_links(text, engine);
}

}  // namespace ai::xmessage_content
