// What the image and video requests share: the prompt and reference image taken from a
// message's content, the one HTTP exchange through the provider's client, a checked text read, the
// error of a failed reply read as the provider's error record, and the wait between polls.
//
// Nothing here retries; every failure is returned to the caller as an error value.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ai/provider/provider.h"
#include "ai/xresponse/reply_limit.h"
#include "ai/xresponse/response_error.h"
#include "http-client/http_client/http_client.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"
#include "xcontent/content/content.h"

namespace ai::media {

// Waits `duration` before it completes: the async runtime's timer in the program, a timer that
// completes at once (and keeps the durations it was asked for) in tests.
using Sleep = std::function<scheduler::Task<void>(std::chrono::milliseconds duration)>;

// Plain text unchanged; a list gives the texts of its text parts joined with a blank line.
std::string content_prompt(const xcontent::Content& content);
// The URL of the first remote-file part of a list; none for plain text.
std::optional<std::string> first_remote_file_url(const xcontent::Content& content);

// The text an image or video request fails with when the provider has no key: a fixed text for
// xAI and Replicate, the common one for the others.
std::string missing_key_text(const provider::Provider& provider);

// "Bearer " + key, or an error (naming no key) when the key cannot be a header value.
vara::Result<std::string> bearer(std::string_view api_key);

// Parses `url` and sends one request through the provider's HTTP client. A URL that does not
// parse fails before anything is sent; a failed send fails with its error.
scheduler::Task<vara::Result<http_client::Response>> send(const provider::Provider& provider, std::string method,
                                                          std::string url, http_client::HeaderMap headers,
                                                          http_client::HttpBody body);

// The body read to its end and checked to be UTF-8.
scheduler::Task<vara::Result<std::string>> read_body_text(http_client::HttpBody& body);

// The error of a reply whose status is not a success: its body read as the error record E, with
// the status text when the body is not that record.
template <typename E>
scheduler::Task<vara::Error> error_of_response(http_client::Response response) {
  std::string body = co_await http_client::read_to_string_until_failure(response.body, xresponse::kMaxReplyPartBytes);
  co_return vara::Error(xresponse::response_error_from_body<E>(response.status, body).message());
}

// A success hands back the body unread; any other status fails with the message of the
// ResponseError read from it.
scheduler::Task<vara::Result<http_client::HttpBody>> bytes_response(http_client::Response response);

// The whole body of a reply read as the record T (status, body and format errors logged);
// a status outside 200 to 299 fails with the message of the error record E.
template <typename T, typename E>
scheduler::Task<vara::Result<T>> read_json_response(http_client::Response response) {
  std::string body;
  if (xresponse::is_success(response.status)) {
    auto read_result = co_await http_client::read_to_string(response.body);
    auto read = CO_TRY(std::move(read_result));
    body = std::move(read);
  } else {
    body = co_await http_client::read_to_string_until_failure(response.body, xresponse::kMaxReplyPartBytes);
  }
  co_return xresponse::read_json_body<T, E>(response.status, body);
}

}  // namespace ai::media
