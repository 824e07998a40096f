/*
 * Settles what error, if any, a streamed reply owes once its body has ended. ReplyEnd::error
 * chooses by the facts its caller passes: with events seen the reply was cut short; with none, the
 * body's text is searched for a service's message, and the status text is the last resort. The
 * other public function words the error of a reply that the service itself stopped.
 */
#include "ai/xresponse/reply_end.h"

#include "ai/xresponse/response_error.h"
#include "ai/xresponse/status_text.h"
#include "vara/text/text.h"
#include "xlog/log/log.h"

namespace ai::xresponse {

namespace {
constexpr const char* kTarget = "ai::provider::xresponse::response_stream";
constexpr std::size_t kLoggedBody = 512;

// {"message": "..."}, the error body of the services that send no "error" member.
struct MessageRecord {
  std::string message;
};
inline auto xjson_description(const MessageRecord*) {
  return xjson::record<MessageRecord>("MessageRecord", xjson::field("message", &MessageRecord::message));
}

// The message of an error record in `text`: {"error": {"message": ...}}, {"error": "..."} or
// {"message": "..."}; none when it holds none of them.
std::optional<std::string> error_message(std::string_view text) {
  // ErrorText decodes from a string or from an object with a message, so this one attempt covers
  // two of the three shapes. An empty message counts as not found and lets the next attempt run.
  if (auto record = xjson::from_str<ResponseStringError>(text); record && !record->message().empty())
    return record->message();
  if (auto record = xjson::from_str<MessageRecord>(text); record && !record->message.empty())
    return std::move(record->message);
  return std::nullopt;
}
}  // namespace

vara::Error incomplete_reply(std::string_view reason) {
  if (reason.empty()) return vara::Error("The response is incomplete");
  return vara::Error(fmt::format("The response is incomplete ({})", reason));
}

std::optional<vara::Error> ReplyEnd::error(bool saw_events, bool read_failed, std::string_view unframed) {
  // Once ended_ is set, later calls return here, which is what makes the error come at most once.
  if (ended_ || closed_ || read_failed) return std::nullopt;
  ended_ = true;
  if (saw_events) {
    XLOG_ERROR(kTarget, "The reply ended before its closing event");
    return vara::Error(std::string(kReplyCutShort));
  }
  std::string_view text = error_body_text(unframed);
  XLOG_ERROR(kTarget, "The reply is not an event stream, status={}, body={}", status_,
             vara::truncate_with_ellipsis(text, kLoggedBody));
  if (auto message = error_message(text)) return vara::Error(std::move(*message));
  return vara::Error(fmt::format("Unexpected error: the reply is not an event stream ({})", status_text(status_)));
}

}  // namespace ai::xresponse
