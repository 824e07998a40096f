// The provider layer's tests speak real HTTP: the program's client against a loopback server the
// test starts, so requests are checked as the server received them and replies arrive as bytes
// off a socket (split, held, cut) rather than as values handed over in memory.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "http-client-default/http_client_default/default_http_client.h"
#include "http-client/test_support/loopback_server.h"

namespace ai::test {

using http_client::test::Chunk;
using http_client::test::Gate;
using http_client::test::LoopbackServer;
using http_client::test::RecordedRequest;
using http_client::test::Reply;

inline constexpr const char* kTestUserAgent = "Vantrel-Test/1.0";

// The program's HTTP client, with no proxy whatever the test's environment holds.
inline std::shared_ptr<http_client::HttpClient> real_http_client() {
  return std::make_shared<http_client_default::DefaultHttpClient>(http_client_default::DefaultHttpClient::Options{
      kTestUserAgent, std::chrono::seconds(20),
      [](std::string_view) -> std::optional<std::string> { return std::nullopt; }});
}

// `body` cut into chunks of `size` bytes (0: one chunk), each its own write on the socket.
inline std::vector<Chunk> split(const std::string& body, std::size_t size) {
  std::vector<Chunk> chunks;
  if (size == 0) size = body.size() + 1;
  for (std::size_t at = 0; at < body.size(); at += size) chunks.emplace_back(body.substr(at, size));
  return chunks;
}

// A streamed reply with the given status.
inline Reply streamed(std::vector<Chunk> chunks, int status = 200) {
  Reply reply = Reply::stream(std::move(chunks));
  reply.status = status;
  return reply;
}

// The header's value as the server received it, "<none>" when it was not sent.
inline std::string header(const RecordedRequest& request, std::string_view name) {
  return request.header(name).value_or("<none>");
}

}  // namespace ai::test
