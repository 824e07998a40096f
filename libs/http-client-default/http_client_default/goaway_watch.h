// Whether an HTTP/2 server went away before it took a request's stream. A server that sends
// GOAWAY with NO_ERROR names the last stream it processed: a request on a later stream was not
// processed and may be sent again. libcurl sends a stream the server reset with REFUSED_STREAM
// again by itself, but it only reports such a GOAWAY in its informational texts ("Using Stream ID:
// 3", "received GOAWAY, error=0, last_stream=1"), so this reads them. The rule fails safe: without
// both texts of the same attempt, or with any other error code, nothing is sent again. The texts
// are those of the libcurl the project builds with; a test pins them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace http_client_default {

class GoawayWatch {
 public:
  // A new send of the request begins: what an earlier attempt saw no longer counts.
  void on_attempt();
  // One informational text of libcurl about the transfer.
  void on_text(std::string_view text);
  // Whether the server said it did not process the stream of the current attempt.
  bool unprocessed() const { return unprocessed_; }

 private:
  std::optional<std::uint64_t> stream_;
  bool unprocessed_ = false;
};

}  // namespace http_client_default
