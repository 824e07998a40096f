/*
 * Supplies the plain functions that the header's templates lean on when they read a reply.
 * response_error_from_body takes its text through error_body_text, decodes it, has resolve() pick
 * the message where the record needs that, and logs the debug form. read_json_body asks is_success
 * first and takes that path only for a failed status.
 */
#include "ai/xresponse/response_error.h"

#include "ai/xresponse/status_text.h"
#include "xjson/value/utf8.h"
#include "xlog/log/log.h"

namespace ai::xresponse {

namespace {
constexpr const char* kErrorTarget = "ai::provider::xresponse::response_error::response_error_from_http_response";
constexpr const char* kResponseTarget = "ai::provider::xresponse::response";
}  // namespace

// Must run after decoding, which leaves resolved_message unset. An empty string counts as absent:
// detail "" with error "boom" resolves to "boom".
void ReplicateDetailError::resolve() {
  if (detail && !detail->empty()) {
    resolved_message = *detail;
  } else if (error && !error->empty()) {
    resolved_message = *error;
  } else {
    resolved_message = "unknown replicate error";
  }
}

// Built by hand because the record's xjson description leaves out resolved_message, which the log
// should show.
std::string ReplicateDetailError::debug() const {
  std::string out = "ReplicateDetailError { detail: ";
  xjson::Codec<std::optional<std::string>>::debug(detail, out);
  out += ", error: ";
  xjson::Codec<std::optional<std::string>>::debug(error, out);
  out += ", resolved_message: ";
  xjson::append_debug_quoted(out, resolved_message);
  out += " }";
  return out;
}

// The result is a view into `body`, not a copy, so it must not outlive those bytes.
std::string_view error_body_text(std::string_view body) {
  return xjson::is_valid_utf8(body) ? body : std::string_view();
}

bool is_success(std::uint16_t status) { return status >= 200 && status <= 299; }

namespace detail {

std::string status_text_of(std::uint16_t status) { return status_text(status); }

void log_response_error(std::string_view debug_text, std::string_view body) {
  XLOG_ERROR(kErrorTarget, "response_error={}, body={}", debug_text, body);
}
void log_http_status(std::uint16_t status) { XLOG_DEBUG(kResponseTarget, "http_status={}", status); }
void log_error_message(std::string_view message) {
  std::string quoted;
  xjson::append_debug_quoted(quoted, message);
  XLOG_DEBUG(kResponseTarget, "response_error_message={}", quoted);
}
void log_body(std::string_view body) { XLOG_DEBUG(kResponseTarget, "body={}", body); }
void log_format_error(std::string_view body) { XLOG_ERROR(kResponseTarget, "response format error={}", body); }

}  // namespace detail

}  // namespace ai::xresponse
