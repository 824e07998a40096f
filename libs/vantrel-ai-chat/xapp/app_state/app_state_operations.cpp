/*
 * Loads the prompts into their list and keeps a provider's models fresh, both as coroutines
 * spawned on the app. Slow work is awaited outside the app, and entities are touched only inside
 * short update calls before and after it. The refresh loop has no retry: the first error leaves
 * the loop and becomes the result of its task.
 */
#include "vantrel-ai-chat/xapp/app_state/app_state_operations.h"

#include "ai/provider/model_list/request_models.h"
#include "vantrel-ai-chat/xdb/prompt/prompt.h"
#include "vantrel-ai-chat/xdb/store/store.h"
#include "vantrel-ai-chat/xmodels/conversation_preview/conversation_preview.h"
#include "xlog/log/log.h"
#include "xruntime-app/async_runtime/async_runtime.h"

namespace vantrel_ai_chat::xapp {

namespace {

// The parameters are taken by value so that they live in the coroutine's frame across the awaits,
// independent of the lambda that called it.
scheduler::Task<void> refill_prompts(scheduler::Task<vara::Result<std::vector<xdb::Prompt>>> read,
                                     dore::Entity<app::AppState> app_state, dore::AsyncApp cx) {
  auto prompts = co_await read;
  if (!prompts) co_return;
  XLOG_DEBUG("vantrel_ai_chat::xapp::app_state::read_prompt_vec_entity", "read_prompt_vec_entity, prompts.len={}",
             prompts->size());
  auto filled = cx.update([&](dore::App& app) {
    xmodels::replace_vec_entity(app, app_state.read(app).prompt_vec_entity, std::move(*prompts));
  });
  if (!filled) vara::panic("app was released before async operation completed");
}

scheduler::Task<vara::Result<void>> refresh_loop(app::ProviderEntity provider, dore::AsyncApp cx) {
  constexpr std::string_view kTarget = "vantrel_ai_chat::xapp::app_state::schedule_update_models";
  // The first round waits 1 second and later ones 3600. The longer wait is set only after a
  // successful round, since failures return from within the body.
  for (std::chrono::seconds wait = kModelsFirstWait;; wait = kModelsRefreshWait) {
    co_await cx.background_executor().timer(wait);
    auto started = cx.update([&](dore::App& app) {
      // The request works on a clone and the name is copied into the pair, so no reference into
      // the entity is held across the await.
      const auto& value = provider.read(app);
      return std::pair(value.name().str(), xruntime_app::spawn_on_runtime(app, update_models(value.clone())));
    });
    auto name_and_request = CO_TRY(std::move(started));
    const std::string name = std::move(name_and_request.first);
    auto models = co_await name_and_request.second;
    if (!models) {
      co_return vara::Unexpected(
          std::move(models).error().context(fmt::format("Failed to request models, provider_name={}", name)));
    }
    // The list is set on the live entity and not on the clone, so other changes made to the
    // provider during the request are kept.
    auto updated =
        cx.update_entity(provider, [&](ai::provider::Provider& p, dore::Context<ai::provider::Provider>& pcx) {
          XLOG_DEBUG(kTarget, "provider.name={}, models.len={}", name, models->size());
          p.set_models(std::move(*models));
          pcx.notify();
        });
    CO_TRY(std::move(updated));
  }
}

}  // namespace

scheduler::Task<void> read_prompt_vec_entity(dore::App& app, const dore::Entity<app::AppState>& app_state) {
  auto read =
      xdb::spawn_statement(app, [](sqlite::Connection& connection) { return xdb::prompt::read_prompts(connection); });
  // The lambda is mutable because it moves its captures out, so it can be called only once.
  return app.spawn([read = std::move(read), app_state](dore::AsyncApp cx) mutable {
    return refill_prompts(std::move(read), std::move(app_state), std::move(cx));
  });
}

scheduler::Task<vara::Result<std::vector<ai::provider::ModelEntry>>> update_models(ai::provider::Provider provider) {
  auto models = co_await ai::provider::model_list::request_models(provider);
  co_return models;
}

scheduler::Task<vara::Result<void>> schedule_update_models(dore::App& app, app::ProviderEntity provider) {
  return app.spawn([provider = std::move(provider)](dore::AsyncApp cx) mutable {
    return refresh_loop(std::move(provider), std::move(cx));
  });
}

}  // namespace vantrel_ai_chat::xapp
