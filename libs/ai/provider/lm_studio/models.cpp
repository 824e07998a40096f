/*
 * Asks the local server for its models and turns the chat models among them into language entries.
 * Fetch, parse and conversion run in that order, and the first to fail ends the task with its
 * error. The conversion does no I/O, so it can be run on parsed records alone.
 */
#include "ai/provider/lm_studio/models.h"

#include "ai/provider/model_list/fetch_model_list.h"
#include "ai/provider/provider.h"
#include "xlog/log/log.h"

namespace ai::provider::lm_studio {

namespace {
constexpr std::string_view kTarget = "ai::provider::lm_studio::provider";
constexpr std::string_view kErrorPrefix = "LM Studio request models error";
}  // namespace

std::vector<ModelEntry> lm_studio_models_to_entries(std::vector<Model> models) {
  std::vector<ModelEntry> entries;
  for (auto& model : models) {
    // Both keys must fit: an "adapter" of type "llm" is dropped just like a "model" of type
    // "embeddings".
    if (model.object != "model" || (model.type_ != "llm" && model.type_ != "vlm")) continue;
    LanguageModel entry;
    entry.id = model.id;
    entry.name = model.id;
    entry.input_modalities = {Modality::Text};
    entry.output_modalities = {Modality::Text};
    // A substring test, so a vendor prefix does not matter: "openai/gpt-oss-20b" matches,
    // "openai/gpt-oss-120b" does not.
    entry.is_reasoning_supported = model.id.view().find("gpt-oss-20b") != std::string_view::npos;
    entry.is_enabled = true;
    entries.emplace_back(std::move(entry));
  }
  return entries;
}

scheduler::Task<vara::Result<std::vector<ModelEntry>>> lm_studio_request_models(const Provider& provider) {
  auto fetched = co_await model_list::fetch_model_list_body(provider, {"api/v0/models", kErrorPrefix, kTarget});
  std::string body = CO_TRY(std::move(fetched));
  auto models = CO_TRY(model_list::read_model_list<Model>(body, kErrorPrefix));
  auto entries = lm_studio_models_to_entries(std::move(models));
  XLOG_DEBUG(kTarget, "models={}", debug_text(entries));
  co_return entries;
}

}  // namespace ai::provider::lm_studio
