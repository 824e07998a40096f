// The request shared by the providers that list their models from a server (LM Studio,
// OpenRouter): a GET of the API URL + the list path with "Accept: application/json" only (no key
// is sent), the body read whole as UTF-8 text, a status outside 200 to 299 failing with
// "<prefix>: " + the status text + " " + the body, and the body read as {"data": [Model...]}
// (other keys skipped), a failure failing with the context "<prefix>" over the reader's error.
// One bad record fails the whole list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ai/provider/provider.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"
#include "xjson/xjson.h"

namespace ai::provider::model_list {

template <typename Model>
struct ModelsResponse {
  std::vector<Model> data;
};

struct ModelListRequest {
  std::string_view path;             // below the API URL
  std::string_view error_prefix;     // "LM Studio request models error"
  std::string_view body_log_target;  // "body=" at debug level there; empty: not logged
};

// The body text of a successful reply.
scheduler::Task<vara::Result<std::string>> fetch_model_list_body(const Provider& provider, ModelListRequest how);

template <typename Model>
vara::Result<std::vector<Model>> read_model_list(std::string_view body, std::string_view error_prefix) {
  auto response = xjson::from_str<ModelsResponse<Model>>(body);
  if (!response) return vara::fail(std::move(response).error().context(std::string(error_prefix)));
  return std::move(response->data);
}

}  // namespace ai::provider::model_list

template <typename Model>
struct xjson::Describe<ai::provider::model_list::ModelsResponse<Model>> {
  static auto description() {
    using R = ai::provider::model_list::ModelsResponse<Model>;
    return record<R>("ModelsResponse", field("data", &R::data));
  }
};
