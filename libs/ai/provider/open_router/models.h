// OpenRouter's model list: the "/api/v1/models" reply, each model becoming a language entry with
// its id and, as display name, the title after the last ":" of its name ("Vendor: Title" gives
// "Title"), trimmed; no counts, modalities or capabilities; not enabled by itself. The list comes
// back sorted by display name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ai/provider/model_entry.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"
#include "xjson/xjson.h"

namespace ai::provider {
class Provider;
}

namespace ai::provider::open_router {

struct ModelArchitecture {
  std::vector<std::string> input_modalities;  // absent: empty; null is refused
};

struct Model {
  SharedString id;
  SharedString name;
  std::int64_t created = 0;
  SharedString description;  // required, and null is refused
  std::optional<std::uint64_t> context_length;
  std::vector<std::string> supported_parameters;  // absent: empty; null is refused
  std::optional<ModelArchitecture> architecture;
};

// In reply order; the caller sorts.
std::vector<ModelEntry> open_router_models_to_entries(std::vector<Model> models);

// Fails with "OpenRouter request models error: " + status + " " + body for an error status, and
// with the context "OpenRouter request models error" over the reader's error for a bad body.
scheduler::Task<vara::Result<std::vector<ModelEntry>>> open_router_request_models(const Provider& provider);

}  // namespace ai::provider::open_router

template <>
struct xjson::Describe<ai::provider::open_router::ModelArchitecture> {
  static auto description() {
    using R = ai::provider::open_router::ModelArchitecture;
    return record<R>("ModelArchitecture", field("input_modalities", &R::input_modalities).or_default());
  }
};
template <>
struct xjson::Describe<ai::provider::open_router::Model> {
  static auto description() {
    using R = ai::provider::open_router::Model;
    return record<R>("Model", field("id", &R::id), field("name", &R::name), field("created", &R::created),
                     field("description", &R::description), field("context_length", &R::context_length),
                     field("supported_parameters", &R::supported_parameters).or_default(),
                     field("architecture", &R::architecture));
  }
};
