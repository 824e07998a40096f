// The error of a failed Converse reply. The service answers {"message": "..."} (some of its
// front ends "Message"); a body with an "error" record is read as every provider's is, and any
// other body gives the status text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "http-client/http_client/http_client.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"
#include "xjson/xjson.h"

namespace ai::provider::amazon_bedrock {

struct ServiceError {
  std::optional<std::string> message;
  std::optional<std::string> message_capitalised;
};

vara::Error bedrock_error_of_body(std::uint16_t status, std::string_view body);
scheduler::Task<vara::Error> bedrock_response_error(http_client::Response response);

inline auto xjson_description(const ServiceError*) {
  using R = ServiceError;
  return xjson::record<R>("ServiceError", xjson::field("message", &R::message),
                          xjson::exact_field("Message", &R::message_capitalised).shown_as("message_capitalised"));
}

}  // namespace ai::provider::amazon_bedrock
