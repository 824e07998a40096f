/*
 * Checks the web search in two layers: the URL building and link extraction on strings alone, then
 * the whole fetch against a loopback server. Small helpers build result markup and an engine whose
 * domain is "search.test", so that links into the engine can be told from outside ones. The fetch
 * test runs the coroutine to its end for a broken-off reply, an invalid page, a missing page and a
 * client that yields no page.
 */
#include "ai/xmessage_content/web_search.h"

#include <gtest/gtest.h>

#include "ai/test_support/loopback.h"
#include "ai/test_support/run_task.h"

namespace ai::xmessage_content {
namespace {

using test::run_task;

// The string tests send no request to this origin; it only shows up in the built URL.
WebSearchEngine test_engine() { return WebSearchEngine{"http://127.0.0.1:8089", "search.test"}; }

// The anchor carries a second class and sits inside other elements, so extraction must split the
// class list and descend the tree.
std::string result(std::string_view href) {
  return fmt::format(
      R"(<div class="result"><h2><a rel="nofollow" class="result__a other" href="{}">title</a></h2></div>)", href);
}

std::vector<std::string> links(std::string_view html) {
  std::vector<std::string> out;
  for (const auto& link : extract_result_links(html, test_engine())) out.push_back(link.str());
  return out;
}

TEST(WebSearch, QueryIsPercentEncodedIntoTheResultsPage) {
  EXPECT_EQ(web_search_page_url(test_engine(), "rust & c++ é"),
            "http://127.0.0.1:8089/html?q=rust%20%26%20c%2B%2B%20%C3%A9");
  // The default engine is checked as well, so a changed default shows up here.
  EXPECT_EQ(web_search_page_url(WebSearchEngine{}, "a b"), "https://html.duckduckgo.com/html?q=a%20b");
}

TEST(WebSearch, ResultLinksAreDecodedAndMadeAbsolute) {
  struct Case {
    std::string href;
    std::vector<std::string> expected;
  };
  for (const auto& [href, expected] : std::vector<Case>{
           {"//search.test/l/?uddg=https%3A%2F%2Fexample.com%2Fpage&rut=abc", {"https://example.com/page"}},
           {"//search.test/l/?uddg=https%3A%2F%2Fexample.com%2Fq%3Fa%3D1%26b%3D2&rut=abc",
            {"https://example.com/q?a=1"}},
           {"//cdn.example.org/x", {"https://cdn.example.org/x"}},
           {"www.example.net/y", {"https://www.example.net/y"}},
           {"ftp://files.example.com/z", {"ftp://files.example.com/z"}},
           {"/relative/inside/engine", {}},
           {"https://search.test/about", {}},
           {"//search.test/l/?uddg=%FF%FE", {}},  // not UTF-8 once decoded: stays, and points into the engine
       }) {
    EXPECT_EQ(links(result(href)), expected) << href;
  }
  // The first anchor has the right class but no href, the second an href but only a similar class
  // name; neither counts.
  EXPECT_TRUE(
      links(R"(<a class="result__a">no href</a><a class="result__snippet" href="https://a.test">x</a>)").empty());
  // Gumbo builds a tree from malformed input too, so the result is an empty list and not a
  // failure.
  EXPECT_TRUE(links("<<<not html at all").empty());
}

TEST(WebSearch, TakesTheFirstThreeResultsInDocumentOrder) {
  std::string page = "<html><body>";
  // Five results against a limit of three: sites 4 and 5 must be left out.
  for (int i = 1; i <= 5; ++i) page += result(fmt::format("https://site{}.test/", i));
  page += "</body></html>";
  EXPECT_EQ(links(page),
            (std::vector<std::string>{"https://site1.test/", "https://site2.test/", "https://site3.test/"}));
}

// The engine's results page served by the loopback server.
WebSearchEngine loopback_engine(const test::LoopbackServer& server) {
  // The server's own address serves as the origin, while the engine domain stays "search.test" for
  // the redirect links.
  return WebSearchEngine{server.url(""), "search.test"};
}

TEST(WebSearch, FetchesTheResultsPageAndNeverFails) {
  test::LoopbackServer server;
  // Exactly three results, so the limit hides none of them: a direct link, a redirect to decode,
  // and a repeat of the first.
  std::string page = result("https://site1.test/a") +
                     result("//search.test/l/?uddg=https%3A%2F%2Fsite2.test%2F&rut=x") + result("https://site1.test/a");
  // The status is not examined; the page arrives in pieces and the connection is then cut.
  server.reply("/html", test::streamed({{page.substr(0, 40)}, {page.substr(40)}}, 503).cut());
  auto urls = run_task(compute_content_web_search_urls(test::real_http_client(), "two words", loopback_engine(server)));
  EXPECT_EQ(urls, (std::vector<vara::SharedString>{vara::SharedString("https://site1.test/a"),
                                                   vara::SharedString("https://site2.test/"),
                                                   vara::SharedString("https://site1.test/a")}))
      << "the same URL may come twice";
  auto received = server.requests();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "GET");
  // The space travels as "%20", not as '+'.
  EXPECT_EQ(received[0].target, "/html?q=two%20words");

  // The result itself is well formed, but the single byte 0xFF after it makes the whole page
  // invalid UTF-8, so its link is lost too.
  server.reply("/html", test::Reply::text(result("https://a.test/") + "\xFF"));
  EXPECT_TRUE(
      run_task(compute_content_web_search_urls(test::real_http_client(), "q", loopback_engine(server))).empty());

  test::LoopbackServer empty;  // answers 404 "not found"
  EXPECT_TRUE(run_task(compute_content_web_search_urls(test::real_http_client(), "q", loopback_engine(empty))).empty());
  // The request did go out, so the empty list comes from the fetch and not from an early return.
  EXPECT_EQ(empty.requests().size(), 1u);

  auto refused = std::make_shared<http_client::NoopHttpClient>();
  EXPECT_TRUE(run_task(compute_content_web_search_urls(refused, "q", loopback_engine(empty))).empty());
}

}  // namespace
}  // namespace ai::xmessage_content
