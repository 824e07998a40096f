/*
 * Turns the lines of a streamed body into event payloads and words the errors met on the way. The
 * inline fast path in the header handles lines already known to be valid; next_checked takes over
 * for the rest, for failures and for the end of the body. Lines that come before any data line go
 * to the preamble, so that a body without events can still be reported by its text.
 */
#include "ai/xresponse/sse_event_stream.h"

#include "ai/xresponse/reply_limit.h"
#include "vara/text/text.h"

#include "xjson/describe/context.h"
#include "xlog/log/log.h"

namespace ai::xresponse {

namespace {

constexpr const char* kTarget = "ai::provider::xresponse::response_stream";
constexpr std::size_t kLoggedPayload = 512;
constexpr std::size_t kCauseSteps = 10;

std::string quoted(std::string_view text) {
  std::string out;
  xjson::append_debug_quoted(out, text);
  return out;
}

}  // namespace

vara::Error read_failure(const vara::Error& error) {
  XLOG_ERROR(kTarget, "Error from server, error={}", error);
  const auto& causes = error.causes();
  if (causes.empty()) return vara::Error("Unexpected error");
  // Takes the last cause, but no further than index 10: two causes give index 1, fifteen give
  // index 10.
  std::size_t index = std::min(causes.size() - 1, kCauseSteps);
  return vara::Error("Unexpected error: " + causes[index]);
}

vara::Error invalid_response_format(std::string_view decoder_error, std::string_view payload) {
  XLOG_ERROR(kTarget, "Invalid response format, error={}, string={}", quoted(decoder_error),
             quoted(vara::truncate_with_ellipsis(payload, kLoggedPayload)));
  return vara::Error("Unexpected error: Invalid response format");
}

void SseDataLines::log_payload(std::string_view payload) {
  XLOG_DEBUG(kTarget, "{}", quoted(vara::truncate_with_ellipsis(payload, kLoggedPayload)));
}

bool is_stream_field(std::string_view line) {
  return line.starts_with(':') || line.starts_with("event:") || line.starts_with("id:") || line.starts_with("retry:");
}

void SseDataLines::keep_in_preamble(std::string_view line) {
  // Noted before the size check, so saw_stream() stays right even when the line is too long to
  // keep.
  if (is_stream_field(line)) saw_field_ = true;
  // The extra 1 is the line feed added below. A line that does not fit is dropped whole, and a
  // shorter one after it may still be kept.
  if (preamble_.size() + line.size() + 1 > kMaxReplyPartBytes) return;
  preamble_ += line;
  preamble_ += '\n';
}

Poll<SseDataLines::Payload> SseDataLines::next_checked() {
  for (;;) {
    std::string_view text;
    if (!lines_.next_known_valid(text)) {
      auto line = lines_.next();
      if (line.is_pending()) return Poll<Payload>::pending();
      if (line.is_end()) return Poll<Payload>::end();
      if (!line.value()) {
        // A line that is not UTF-8 fails alone; any other failure is the body's, which then ends.
        read_failed_ = lines_.body_failed();
        return Poll<Payload>::ready(tl::unexpected(read_failure(line.value().error())));
      }
      text = *line.value();
    }
    // take_payload trims `text` in place, so what is returned is the payload without "data:".
    // Lines it turns down send the loop on to the next one, so the caller is not told of them.
    if (take_payload(text)) return Poll<Payload>::ready(text);
  }
}

}  // namespace ai::xresponse
