// The one HTTP exchange of a language-model request served over the program's HTTP client: POST
// the JSON body with the family's headers, wait for the response head, and either hand back the
// successful response (its body unread, for the family's stream reader) or fail with the message
// of the provider's error record read from the error body.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ai/provider/provider.h"
#include "http-client/http_client/http_client.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"

namespace ai::language_model {

// How a family's error body is read: {"error": {"message": ...}} or {"error": "..."}. Either
// falls back to the status text ("502 Bad Gateway") when the body is not that record.
enum class ErrorRecordKind : std::uint8_t { ResponseError, ResponseStringError };

struct JsonPost {
  std::string url;
  http_client::HeaderMap headers;
  std::string body;
};

// Sends the POST and answers the response whatever its status. A URL that does not parse or a
// failed send fails with that error.
scheduler::Task<vara::Result<http_client::Response>> send_json_post(const provider::Provider& provider, JsonPost post);

// Status 200 to 299 answers the response; any other fails with the error record's message. A URL
// that does not parse or a failed send fails with that error. With `log_status`, logs
// "http_response.status=" under `log_target` at debug level.
scheduler::Task<vara::Result<http_client::Response>> send_for_stream(const provider::Provider& provider, JsonPost post,
                                                                     ErrorRecordKind errors,
                                                                     std::string_view log_target, bool log_status);

// The error of a failed response: its body read whole and decoded as the record.
scheduler::Task<vara::Error> error_of_response(http_client::Response response, ErrorRecordKind errors);
// The same from a body already read.
vara::Error error_of_body(std::uint16_t status, std::string_view body, ErrorRecordKind errors);

}  // namespace ai::language_model
