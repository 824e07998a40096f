// An HTTPS loopback server that speaks HTTP/2 only (ALPN "h2"), for tests of the client's TLS
// and HTTP/2 behaviour: 127.0.0.1 on an ephemeral port, listening from construction, serving a
// certificate of the given test authority. It answers fixed replies per path, can hold a reply
// until the test opens its gate (so that several streams are open at once), and can turn away
// the first requests to a path the two ways HTTP/2 servers do: resetting the stream with
// REFUSED_STREAM, or closing the connection with GOAWAY (NO_ERROR) naming an earlier stream.
// Every request is recorded with the connection and stream it came on, refused ones included.
//
//   http_client::test::Http2Server server(certificates);
//   server.reply("/v1/chat", {200, "{}"});
//   server.refuse("/v1/chat", 2, Http2Server::Refusal::RefusedStream);
//   ... send to server.url("/v1/chat") with certificates.authority_pem as the trusted root ...
//   EXPECT_EQ(server.requests().size(), 3u);
//
// Paths without a reply answer 404. Connections are served on threads of their own; held gates
// are opened when the server is destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "http-client/test_support/loopback_server.h"
#include "http-client/test_support/test_certificates.h"

namespace http_client::test {

struct Http2Reply {
  int status = 200;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  std::shared_ptr<Gate> wait_for;  // the reply is sent only once this is open
};

struct Http2Request {
  std::string method;
  std::string path;
  std::string scheme;
  HeaderMap headers;  // the regular headers, without the pseudo-headers
  std::string body;
  int connection = 0;  // connections are numbered from 1 in the order they were accepted
  std::int32_t stream = 0;
  bool refused = false;  // turned away instead of answered
};

class Http2Server {
 public:
  enum class Refusal { RefusedStream, GoAway };

  explicit Http2Server(const TestCertificates& certificates);
  ~Http2Server();
  Http2Server(const Http2Server&) = delete;
  Http2Server& operator=(const Http2Server&) = delete;

  // "https://127.0.0.1:<port>" followed by `path`.
  std::string url(std::string_view path = "/") const;

  void reply(std::string path, Http2Reply reply);
  // The next `count` complete requests to `path` are turned away as `how` says.
  void refuse(std::string path, int count, Refusal how);

  std::vector<Http2Request> requests() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace http_client::test
