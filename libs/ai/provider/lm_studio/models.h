// LM Studio's model list: the local server's "/api/v0/models" reply, of which the chat models
// ("object" "model", "type" "llm" or "vlm") become language entries in reply order, each named by
// its id, taking and giving text, enabled, and reasoning exactly when its id contains
// "gpt-oss-20b". Embedding and other models are dropped.
#pragma once

#include <cstdint>
#include <vector>

#include "ai/provider/model_entry.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"
#include "xjson/xjson.h"

namespace ai::provider {
class Provider;
}

namespace ai::provider::lm_studio {

// Every key is required, though only "id", "object" and "type" are used.
struct Model {
  SharedString id;
  SharedString object;
  SharedString type_;
  SharedString publisher;
  SharedString arch;
  SharedString compatibility_type;
  SharedString quantization;
  SharedString state;
  std::int64_t max_context_length = 0;
};

std::vector<ModelEntry> lm_studio_models_to_entries(std::vector<Model> models);

// Fails with "LM Studio request models error: " + status + " " + body for an error status, and
// with the context "LM Studio request models error" over the reader's error for a bad body.
scheduler::Task<vara::Result<std::vector<ModelEntry>>> lm_studio_request_models(const Provider& provider);

}  // namespace ai::provider::lm_studio

template <>
struct xjson::Describe<ai::provider::lm_studio::Model> {
  static auto description() {
    using R = ai::provider::lm_studio::Model;
    return record<R>("Model", field("id", &R::id), field("object", &R::object), member_field("type_", &R::type_),
                     field("publisher", &R::publisher), field("arch", &R::arch),
                     field("compatibility_type", &R::compatibility_type), field("quantization", &R::quantization),
                     field("state", &R::state), field("max_context_length", &R::max_context_length));
  }
};
