// How a streamed reply ended, for the consumer to see. A reply is whole once its family's closing
// event has arrived, or once the service has reported its failure in the stream: both close it.
// A body that ends before that was cut short (a dropped connection, a proxy's time-out), and one
// that never held an event was not an event stream at all (an error page or a JSON body sent with
// a success status); each gives one error item after everything the body did carry, so neither
// looks like a finished reply. A body whose read failed has given its own error and adds none.
//
//   xresponse::ReplyEnd end(response.status);
//   if (is_closing_event(event)) end.close();
//   ...at the end of the body:
//   if (auto error = end.error(saw_events, read_failed, unframed_text)) yield(*error);
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "vara/error/error.h"

namespace ai::xresponse {

// The error of a reply that ended before its closing event.
inline constexpr std::string_view kReplyCutShort = "Unexpected error: the reply ended before it was complete";

// The error of a reply the service stopped before it was complete: "The response is incomplete",
// with the reason it names ("max_output_tokens", "content_filter") in parentheses.
vara::Error incomplete_reply(std::string_view reason);

class ReplyEnd {
 public:
  // `status`: the reply's success status, named when the body was no event stream.
  explicit ReplyEnd(std::uint16_t status = 200) : status_(status) {}

  void close() { closed_ = true; }
  bool closed() const { return closed_; }

  // The error due now that the body has ended, given once: none when the reply closed or the read
  // failed. Without any event, `unframed` (the body's text, as far as it was kept) is read as an
  // error record ({"error": {"message": ...}}, {"error": "..."} or {"message": ...}) for its
  // message; otherwise the error names the status.
  std::optional<vara::Error> error(bool saw_events, bool read_failed, std::string_view unframed);

 private:
  std::uint16_t status_;
  bool closed_ = false;
  bool ended_ = false;
};

}  // namespace ai::xresponse
