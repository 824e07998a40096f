/*
 * Checks the rule of GoawayWatch with hand-written texts, then checks that a real libcurl still
 * writes texts the rule can read. The second test records libcurl's verbose output while a
 * loopback server refuses one request with GOAWAY, and replays it through the same helper as the
 * first. The watch searches for fixed labels, so a change of wording would make it miss the
 * refusal without any compile error.
 */
#include "http-client-default/http_client_default/goaway_watch.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "http-client/test_support/http2_server.h"

namespace http_client_default {
namespace {

// Replays the texts in order as one attempt. A GOAWAY text that comes before the stream text finds
// no stream to compare with and leaves the answer false.
bool unprocessed(const std::vector<std::string>& texts) {
  GoawayWatch watch;
  watch.on_attempt();
  for (const auto& text : texts) watch.on_text(text);
  return watch.unprocessed();
}

TEST(GoawayWatch, OnlyAGoawayWithoutErrorBeforeTheStreamOfThisAttemptCounts) {
  const std::string stream_3 = "Using Stream ID: 3 (easy handle 0x55d)\n";
  // Each number is read up to the first character that is no digit: stream 3 against last stream
  // 1, and 3 > 1 means unprocessed.
  EXPECT_TRUE(unprocessed({stream_3, "received GOAWAY, error=0, last_stream=1\n"}));
  EXPECT_FALSE(unprocessed({stream_3, "received GOAWAY, error=0, last_stream=3\n"})) << "stream 3 was processed";
  // The label searched for includes "error=0,", so this text yields no last stream at all.
  EXPECT_FALSE(unprocessed({stream_3, "received GOAWAY, error=2, last_stream=1\n"})) << "not NO_ERROR";
  // Without either text nothing is known, and nothing is sent again.
  EXPECT_FALSE(unprocessed({"received GOAWAY, error=0, last_stream=1\n"}));
  EXPECT_FALSE(unprocessed({stream_3, "Connection died, tried 5 times before giving up\n"}));
  // The stream of an earlier attempt does not count for a new one.
  GoawayWatch watch;
  watch.on_attempt();
  watch.on_text(stream_3);
  watch.on_attempt();
  watch.on_text("received GOAWAY, error=0, last_stream=1\n");
  EXPECT_FALSE(watch.unprocessed());
}

// Reports the whole chunk as taken; libcurl fails a transfer whose write callback returns a
// different count.
std::size_t ignore_body(char*, std::size_t size, std::size_t count, void*) { return size * count; }
// The data is not NUL-terminated, so the size must bound the copy.
int keep_text(CURL*, curl_infotype type, char* data, std::size_t size, void* texts) {
  if (type == CURLINFO_TEXT) static_cast<std::vector<std::string>*>(texts)->emplace_back(data, size);
  return 0;
}

// The texts the rule reads, as the libcurl the project builds with writes them: a server that
// turns a request away with GOAWAY is seen to have left its stream unprocessed.
TEST(GoawayWatch, TheTextsOfTheInstalledLibcurlTellAGoawayRefusal) {
  auto certificates = http_client::test::make_test_certificates();
  http_client::test::Http2Server server(certificates);
  server.reply("/v1/chat", {200, "answered", {}, nullptr});
  server.refuse("/v1/chat", 1, http_client::test::Http2Server::Refusal::GoAway);

  std::vector<std::string> texts;
  CURL* easy = curl_easy_init();
  ASSERT_NE(easy, nullptr);
  const std::string url = server.url("/v1/chat");
  curl_blob roots{certificates.authority_pem.data(), certificates.authority_pem.size(), CURL_BLOB_COPY};
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_2TLS));
  curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &roots);
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, "{}");
  curl_easy_setopt(easy, CURLOPT_PROXY, "");
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT, 20L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &ignore_body);
  curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, &keep_text);
  curl_easy_setopt(easy, CURLOPT_DEBUGDATA, &texts);
  // libcurl calls the debug function only when verbose output is on; without this the vector would
  // stay empty.
  curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
  CURLcode result = curl_easy_perform(easy);
  // Comes before the checks, so a failing assertion cannot leave the handle open.
  curl_easy_cleanup(easy);

  EXPECT_NE(result, CURLE_OK) << "libcurl does not send such a request again by itself";
  EXPECT_TRUE(unprocessed(texts)) << "libcurl " << curl_version_info(CURLVERSION_NOW)->version
                                  << " words the stream or the GOAWAY otherwise: the rule must follow it";
  ASSERT_EQ(server.requests().size(), 1u);
}

}  // namespace
}  // namespace http_client_default
