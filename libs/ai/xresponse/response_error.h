// The error records that providers send with a failed reply, and their reading from the body.
// Each record has the message that the caller reports; a body that is not the record's JSON
// (not UTF-8, not JSON, other text after it, another shape) gives the record built from the
// status text ("502 Bad Gateway") instead, so reading an error body cannot fail.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vara/error/error.h"
#include "xjson/value/utf8.h"
#include "xjson/xjson.h"

namespace ai::xresponse {

// {"error": {"message": "..."}}
struct ResponseError {
  struct Error {
    std::string message;
  };
  Error error;

  const std::string& message() const { return error.message; }
  std::string debug() const { return xjson::debug_text(*this); }
  static ResponseError from_status_text(std::string status) { return ResponseError{Error{std::move(status)}}; }
};

// The "error" of {"error": "..."}. The services that document this form also answer some
// failures (payment, quota) with {"error": {"message": "..."}}: that reads too, as its message.
struct ErrorText {
  std::string text;
  bool operator==(const ErrorText&) const = default;
};

// {"error": "..."} or {"error": {"message": "..."}}
struct ResponseStringError {
  ErrorText error;

  const std::string& message() const { return error.text; }
  std::string debug() const { return xjson::debug_text(*this); }
  static ResponseStringError from_status_text(std::string status) {
    return ResponseStringError{ErrorText{std::move(status)}};
  }
};

// {"detail": "...", "error": "..."}, both optional; the message is the first of them that is
// present and not empty, else "unknown replicate error".
struct ReplicateDetailError {
  std::optional<std::string> detail;
  std::optional<std::string> error;
  std::string resolved_message;

  const std::string& message() const { return resolved_message; }
  std::string debug() const;
  static ReplicateDetailError from_status_text(std::string status) {
    return ReplicateDetailError{status, std::nullopt, status};
  }
  // Fills resolved_message from detail and error.
  void resolve();
};

// Reads `body` (the bytes read of a reply whose status is `status`) as the error record E and
// logs it at error level with the body.
template <typename E>
E response_error_from_body(std::uint16_t status, std::string_view body);

// Whole-body read of a reply for a JSON record T: a status outside 200 to 299 fails with the
// message of the error record E read from the body; a body that is not UTF-8 or does not decode
// as T fails with that error.
template <typename T, typename E>
vara::Result<T> read_json_body(std::uint16_t status, std::string_view body);

// The text of an error body: the bytes themselves when they are UTF-8, else the empty text.
std::string_view error_body_text(std::string_view body);
bool is_success(std::uint16_t status);

namespace detail {
void log_response_error(std::string_view debug_text, std::string_view body);
void log_http_status(std::uint16_t status);
void log_error_message(std::string_view message);
void log_body(std::string_view body);
void log_format_error(std::string_view body);
std::string status_text_of(std::uint16_t status);
template <typename E>
vara::Result<E> decode_error_record(std::string_view text);
}  // namespace detail

}  // namespace ai::xresponse

template <>
struct xjson::Describe<ai::xresponse::ResponseError::Error> {
  static auto description() {
    return record<ai::xresponse::ResponseError::Error>("Error",
                                                       field("message", &ai::xresponse::ResponseError::Error::message));
  }
};
template <>
struct xjson::Describe<ai::xresponse::ResponseError> {
  static auto description() {
    return record<ai::xresponse::ResponseError>("ResponseError", field("error", &ai::xresponse::ResponseError::error));
  }
};
template <>
struct xjson::Codec<ai::xresponse::ErrorText> {
  static bool decode(Value v, ai::xresponse::ErrorText& out, DecodeContext& cx) {
    if (v.kind() == Kind::String) {
      out.text = std::string(v.string());
      return true;
    }
    if (v.kind() != Kind::Object) return cx.fail(v, invalid_type(v, "a string or an error object"));
    ai::xresponse::ResponseError::Error error;
    if (!Codec<ai::xresponse::ResponseError::Error>::decode(v, error, cx)) return false;
    out.text = std::move(error.message);
    return true;
  }
  static void write(const ai::xresponse::ErrorText& value, Writer& out) { out.string(value.text); }
  static void debug(const ai::xresponse::ErrorText& value, std::string& out) { append_debug_quoted(out, value.text); }
};
template <>
struct xjson::Describe<ai::xresponse::ResponseStringError> {
  static auto description() {
    return record<ai::xresponse::ResponseStringError>("ResponseStringError",
                                                      field("error", &ai::xresponse::ResponseStringError::error));
  }
};
template <>
struct xjson::Describe<ai::xresponse::ReplicateDetailError> {
  // resolved_message is never read from the body; it is computed after reading.
  static auto description() {
    using R = ai::xresponse::ReplicateDetailError;
    return record<R>("ReplicateDetailError", field("detail", &R::detail), field("error", &R::error));
  }
};

namespace ai::xresponse {

namespace detail {
template <typename E>
vara::Result<E> decode_error_record(std::string_view text) {
  auto record = xjson::from_str<E>(text);
  if constexpr (std::is_same_v<E, ReplicateDetailError>) {
    if (record) record->resolve();
  }
  return record;
}
}  // namespace detail

template <typename E>
E response_error_from_body(std::uint16_t status, std::string_view body) {
  std::string_view text = error_body_text(body);
  auto decoded = detail::decode_error_record<E>(text);
  E record = decoded ? std::move(*decoded) : E::from_status_text(detail::status_text_of(status));
  detail::log_response_error(record.debug(), text);
  return record;
}

template <typename T, typename E>
vara::Result<T> read_json_body(std::uint16_t status, std::string_view body) {
  if (!is_success(status)) {
    detail::log_http_status(status);
    E error = response_error_from_body<E>(status, body);
    detail::log_error_message(error.message());
    return vara::fail("{}", error.message());
  }
  if (!xjson::is_valid_utf8(body)) return vara::fail("stream did not contain valid UTF-8");
  detail::log_body(body);
  auto record = xjson::from_str<T>(body);
  if (!record) detail::log_format_error(body);
  return record;
}

}  // namespace ai::xresponse
