// Fuzzes reading a model-list reply as LM Studio's and as OpenRouter's: any input reads or fails
// with a message; read models map to at most as many entries, LM Studio's all enabled chat models,
// OpenRouter's in name order with display names that carry no ":" and no outer blanks.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ai/provider/lm_studio/models.h"
#include "ai/provider/model_list/fetch_model_list.h"
#include "ai/provider/open_router/models.h"
#include "vara/text/text.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ai::provider;
  const std::string_view body(reinterpret_cast<const char*>(data), size);

  auto lm_studio = model_list::read_model_list<lm_studio::Model>(body, "LM Studio request models error");
  if (!lm_studio) {
    check(lm_studio.error().message() == "LM Studio request models error" && !lm_studio.error().causes().empty());
  } else {
    std::size_t read = lm_studio->size();
    auto entries = lm_studio::lm_studio_models_to_entries(std::move(*lm_studio));
    check(entries.size() <= read);
    for (const auto& entry : entries) check(entry.is_enabled() && entry.name() == entry.id());
  }

  auto open_router = model_list::read_model_list<open_router::Model>(body, "OpenRouter request models error");
  if (!open_router) {
    check(!open_router.error().causes().empty());
    return 0;
  }
  std::size_t read = open_router->size();
  auto entries = open_router::open_router_models_to_entries(std::move(*open_router));
  sort_model_entries(entries);
  check(entries.size() == read);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::string_view name = entries[i].name().view();
    check(name.find(':') == std::string_view::npos && vara::trim_white_space(name) == name);
    if (i) check(!model_entry_name_less(entries[i], entries[i - 1]));
  }
  return 0;
}
