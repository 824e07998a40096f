/*
 * Runs each prompt edit in two steps: a statement against the store, then a change to the prompt
 * list on the App. The three public functions supply both steps as lambdas; edit starts the
 * statement, and after_store awaits it and passes the resulting id to the change. The store comes
 * first, so the list never shows an edit that the store refused.
 */
#include "vantrel-ai-chat/xsettings/prompt/prompt.h"

#include "vantrel-ai-chat/xdb/prompt/prompt.h"
#include "vantrel-ai-chat/xdb/store/store.h"
#include "xlog/log/log.h"
#include "xruntime-app/async_runtime/async_runtime.h"

namespace vantrel_ai_chat::xsettings {

namespace {

// Applies `change(App&, id)` once the store step has given the prompt's id.
template <typename Change>
scheduler::Task<vara::Result<void>> after_store(scheduler::Task<vara::Result<std::int64_t>> stored,
                                                std::string_view target, Change change, dore::AsyncApp cx) {
  // The parameters are taken by value so that they live in the coroutine frame across this wait.
  auto result = co_await stored;
  std::int64_t prompt_id = CO_TRY(std::move(result));
  XLOG_DEBUG(target, "prompt_id={}", prompt_id);
  // The App may be gone after the wait, in which case update fails; that is logged and the task
  // still succeeds, since the store has the edit.
  auto changed = cx.update([&](dore::App& app) { change(app, prompt_id); });
  if (!changed) XLOG_ERROR(target, "app was released");
  co_return vara::Result<void>{};
}

template <typename Statement, typename Change>
scheduler::Task<vara::Result<void>> edit(dore::App& app, std::string_view target, std::string_view operation,
                                         Statement statement, Change change) {
  XLOG_DEBUG(target, "{}", operation);
  // Started while the App reference is valid; the lambda below captures no reference to it.
  auto stored = xdb::spawn_statement(app, std::move(statement));
  // The captures are moved out, so the lambda is good for one call. target stays a view and must
  // outlive the task, as literals do.
  return app.spawn([stored = std::move(stored), target, change = std::move(change)](dore::AsyncApp cx) mutable {
    return after_store(std::move(stored), target, std::move(change), std::move(cx));
  });
}

}  // namespace

scheduler::Task<vara::Result<void>> create_prompt(dore::App& app, std::string name, std::string content,
                                                  PromptList prompts) {
  return edit(
      app, "vantrel_ai_chat::xsettings::prompt::create_prompt", "create_prompt",
      [name, content](sqlite::Connection& connection) { return xdb::prompt::create_prompt(connection, name, content); },
      [name, content, prompts](dore::App& a, std::int64_t id) {
        // Last, where the store lists it too: the library keeps one order before and after a restart.
        dore::vec_push(a, prompts, xdb::Prompt{id, vara::SharedString(name), vara::SharedString(content), 0});
        a.notify(prompts.entity_id());  // the lists that show the library follow at once
      });
}

scheduler::Task<vara::Result<void>> update_prompt(dore::App& app, std::int64_t prompt_id, std::string name,
                                                  std::string content, PromptList prompts) {
  return edit(
      app, "vantrel_ai_chat::xsettings::prompt::update_prompt", "update_prompt",
      [prompt_id, name, content](sqlite::Connection& connection) -> vara::Result<std::int64_t> {
        // The store call's own result is not used beyond its error; returning the id gives
        // after_store the same shape as a create.
        TRY(xdb::prompt::update_prompt(connection, prompt_id, name, content));
        return prompt_id;
      },
      [name, content, prompts](dore::App& a, std::int64_t id) {
        auto prompt = dore::vec_find(a, prompts, [&](const xdb::Prompt& p) { return p.id == id; });
        if (!prompt) return;
        a.update(*prompt, [&](xdb::Prompt& p, dore::Context<xdb::Prompt>& cx) {
          p.name = vara::SharedString(name);
          p.content = vara::SharedString(content);
          cx.notify();
        });
        a.notify(prompts.entity_id());
      });
}

scheduler::Task<vara::Result<void>> delete_prompt(dore::App& app, std::int64_t prompt_id, PromptList prompts) {
  return edit(
      app, "vantrel_ai_chat::xsettings::prompt::delete_prompt", "delete_prompt",
      [prompt_id](sqlite::Connection& connection) -> vara::Result<std::int64_t> {
        TRY(xdb::prompt::delete_prompt(connection, prompt_id));
        return prompt_id;
      },
      [prompts](dore::App& a, std::int64_t id) {
        // An id that is not listed drops nothing, yet the list is still notified.
        dore::vec_retain(a, prompts, [&](const xdb::Prompt& p) { return p.id != id; });
        a.notify(prompts.entity_id());
      });
}

}  // namespace vantrel_ai_chat::xsettings
