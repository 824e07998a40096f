#include "ai/xresponse/sse_event_stream.h"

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

// "Unexpected error: " and the display text of the failure's innermost cause (at most ten steps
// below its first), or "Unexpected error" for a failure without a cause.
vara::Error line_failure(const vara::Error& error) {
  XLOG_ERROR(kTarget, "Error from server, error={}", error);
  const auto& causes = error.causes();
  if (causes.empty()) return vara::Error("Unexpected error");
  std::size_t index = std::min(causes.size() - 1, kCauseSteps);
  return vara::Error("Unexpected error: " + causes[index]);
}

}  // namespace

std::string truncate_chars(std::string_view text, std::size_t limit) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // continuation byte
    if (chars == limit) return std::string(text.substr(0, i)) + "...";
    ++chars;
  }
  return std::string(text);
}

vara::Error invalid_response_format(std::string_view decoder_error, std::string_view payload) {
  XLOG_ERROR(kTarget, "Invalid response format, error={}, string={}", quoted(decoder_error),
             quoted(truncate_chars(payload, kLoggedPayload)));
  return vara::Error("Unexpected error: Invalid response format");
}

Poll<SseDataLines::Payload> SseDataLines::next() {
  for (;;) {
    auto line = lines_.next();
    if (line.is_pending()) return Poll<Payload>::pending();
    if (line.is_end()) return Poll<Payload>::end();
    if (!line.value()) return Poll<Payload>::ready(tl::unexpected(line_failure(line.value().error())));
    std::string_view text = *line.value();
    if (text.size() < 6 || text.compare(0, 6, "data: ") != 0) continue;
    text.remove_prefix(6);
    XLOG_DEBUG(kTarget, "{}", quoted(truncate_chars(text, kLoggedPayload)));
    if (text == "[DONE]") continue;
    return Poll<Payload>::ready(text);
  }
}

}  // namespace ai::xresponse
