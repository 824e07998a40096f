// The error body of a failed generate-content reply, {"error": {"code", "message", "status"}}, and
// the error it gives: the service's message unchanged, or "response error, status=" and the status
// text when the body is not that record.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "http-client/http_client/http_client.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"
#include "vara/shared_string/shared_string.h"
#include "xjson/xjson.h"

namespace ai::provider::google_ai {

struct Error {
  std::optional<std::int64_t> code;
  vara::SharedString message;
  std::optional<vara::SharedString> status;
};
struct ResponseError {
  Error error;
};

// The error of a reply whose status is outside 200 to 299, from its body; logs the record and
// the body.
vara::Error google_ai_error_of_body(std::uint16_t status, std::string_view body);
// The same, reading the whole body first.
scheduler::Task<vara::Error> google_ai_response_error(http_client::Response response);

inline auto xjson_description(const Error*) {
  return xjson::record<Error>("Error", xjson::field("code", &Error::code), xjson::field("message", &Error::message),
                              xjson::field("status", &Error::status));
}
inline auto xjson_description(const ResponseError*) {
  return xjson::record<ResponseError>("ResponseError", xjson::field("error", &ResponseError::error));
}

}  // namespace ai::provider::google_ai
