/*
 * Keeps the state of a prompt dialog and runs its writes in the background. Changes to an existing
 * drawer go through `update`, which also notifies observers. A confirm call checks the state,
 * creates the write task and passes it to `start`, which marks the drawer busy and spawns
 * `finish`; that awaits the result and either closes the drawer or stores the error.
 */
#include "vantrel-ai-chat/settings_window/xcomponents/prompts_section/prompt_drawer.h"

#include "xlog/log/log.h"

namespace vantrel_ai_chat::settings_window::prompts_section {

namespace {

constexpr std::string_view kTarget = "vantrel_ai_chat::settings_window::xcomponents::prompts_section::prompt_drawer";

void update(dore::App& app, const dore::Entity<PromptDrawer>& drawer, auto change) {
  app.update(drawer, [&](PromptDrawer& d, dore::Context<PromptDrawer>& cx) {
    change(d);
    cx.notify();
  });
}

// Parameters are taken by value so that they live in the coroutine's frame across the `co_await`.
// The weak handle does not keep a discarded drawer alive: if it is gone, a failure is still logged
// but no state is touched.
scheduler::Task<void> finish(scheduler::Task<vara::Result<void>> write, dore::WeakEntity<PromptDrawer> weak,
                             dore::AsyncApp cx) {
  auto written = co_await write;
  if (!written) XLOG_ERROR(kTarget, "{}", written.error().chain());
  (void)cx.update([&](dore::App& app) {
    auto drawer = weak.upgrade();
    if (!drawer) return;
    update(app, *drawer, [&](PromptDrawer& d) {
      // Cleared on success and failure alike; otherwise a failed write would block every later
      // confirm.
      d.is_writing = false;
      if (written) {
        d.is_open = false;
        d.error.reset();
      } else {
        d.error = vara::SharedString(written.error().chain());
      }
    });
  });
}

void start(dore::App& app, const dore::Entity<PromptDrawer>& drawer, scheduler::Task<vara::Result<void>> write) {
  // Set before the task is spawned, so a second click on confirm returns early instead of writing
  // twice.
  update(app, drawer, [](PromptDrawer& d) { d.is_writing = true; });
  app.spawn([write = std::move(write), weak = drawer.downgrade()](dore::AsyncApp cx) mutable {
       return finish(std::move(write), std::move(weak), std::move(cx));
     })
      .detach();
}

}  // namespace

dore::Entity<PromptDrawer> open_new_prompt_drawer(dore::App& app) {
  return app.new_entity<PromptDrawer>(PromptDrawer{});
}

dore::Entity<PromptDrawer> open_edit_prompt_drawer(dore::App& app, const xsettings::PromptList& prompts,
                                                   std::int64_t prompt_id) {
  PromptDrawer drawer;
  drawer.prompt_id = prompt_id;
  if (auto prompt = dore::vec_find(app, prompts, [&](const xdb::Prompt& p) { return p.id == prompt_id; })) {
    drawer.name = prompt->read(app).name;
    drawer.content = prompt->read(app).content;
  }
  return app.new_entity<PromptDrawer>(std::move(drawer));
}

void set_name(dore::App& app, const dore::Entity<PromptDrawer>& drawer, vara::SharedString text) {
  update(app, drawer, [&](PromptDrawer& d) { d.name = std::move(text); });
}

void set_content(dore::App& app, const dore::Entity<PromptDrawer>& drawer, vara::SharedString text) {
  update(app, drawer, [&](PromptDrawer& d) { d.content = std::move(text); });
}

void confirm_prompt_drawer(dore::App& app, const dore::Entity<PromptDrawer>& drawer, xsettings::PromptList prompts) {
  const PromptDrawer& d = drawer.read(app);
  // Tests whether an id is present, not its value: id 0 would still update, and only an empty
  // `prompt_id` creates a prompt.
  if (d.is_writing || !d.is_open) return;
  auto write = d.prompt_id
                   ? xsettings::update_prompt(app, *d.prompt_id, d.name.str(), d.content.str(), std::move(prompts))
                   : xsettings::create_prompt(app, d.name.str(), d.content.str(), std::move(prompts));
  start(app, drawer, std::move(write));
}

void confirm_delete_prompt(dore::App& app, const dore::Entity<PromptDrawer>& dialog, xsettings::PromptList prompts) {
  const PromptDrawer& d = dialog.read(app);
  // A drawer without an id stands for a prompt not yet stored, so there is nothing to delete.
  if (d.is_writing || !d.is_open || !d.prompt_id) return;
  start(app, dialog, xsettings::delete_prompt(app, *d.prompt_id, std::move(prompts)));
}

void cancel_prompt_drawer(dore::App& app, const dore::Entity<PromptDrawer>& drawer) {
  // Leaves `is_writing` alone: a write already started runs on, and `finish` resets the flag.
  update(app, drawer, [](PromptDrawer& d) { d.is_open = false; });
}

}  // namespace vantrel_ai_chat::settings_window::prompts_section
