/*
 * Fills the settings drawers of a stored thread and of the draft, both over the same form. Edits
 * to a stored thread change its entity at once, but typed text is written to the store only when
 * the focus moves, another setting is stored or the drawer closes. `TypedSettings` carries that
 * pending state between the form's callbacks, the focus listener and the release handler. The
 * draft's edits stay in its entity.
 */
#include "vantrel-ai-chat/ai_chat_window/edit_thread_drawer/edit_thread_drawer_content.h"

#include <string>
#include <utility>

#include "vantrel-ai-chat/ai_chat_window/edit_thread_drawer/edit_thread_drawer.h"
#include "vantrel-ai-chat/ai_chat_window/edit_thread_drawer/thread_settings_form.h"
#include "vantrel-ai-chat/ai_chat_window/edit_thread_drawer/thread_settings_writer.h"
#include "vantrel-ai-chat/ai_chat_window/popover_targets/popover_targets.h"
#include "vantrel-ai-chat/vid_irid/conversation/provider_choice.h"
#include "vantrel-ai-chat/xmodels/background/background.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::ai_chat_window {

namespace {

constexpr std::string_view kTarget =
    "vantrel_ai_chat::ai_chat_window::xcomponents::xthread::edit_thread::edit_thread_drawer_content";

// Writes an optional value for the debug log: text is quoted, an effort is given by its text, and
// other values are formatted as they are, so 0.5 gives "Some(0.5)" and an empty optional "None".
template <typename T>
std::string debug_of(const std::optional<T>& value) {
  if (!value) return "None";
  if constexpr (std::is_same_v<T, vara::SharedString>) {
    return fmt::format("Some({:?})", value->view());
  } else if constexpr (std::is_same_v<T, xdb::ReasoningEffort>) {
    return fmt::format("Some({})", xdb::reasoning_effort_text(*value));
  } else {
    return fmt::format("Some({})", *value);
  }
}

std::string thread_debug(const xmodels::Thread& t) {
  const xdb::ThreadSettings& s = t.settings;
  return fmt::format(
      "Thread {{ id: {}, conversation_id: {}, message_vec_entity: {}, provider_id: {}, model_id: {}, "
      "reasoning_effort: {}, message_context_limit: {}, system_prompt: {}, output_token_limit: {}, temperature: {}, "
      "presence_penalty: {}, frequency_penalty: {}, top_p: {}, top_k: {} }}",
      t.id, t.conversation_id, t.message_vec_entity.entity_id().debug(), debug_of(s.provider_id), debug_of(s.model_id),
      debug_of(s.reasoning_effort), debug_of(s.message_context_limit), debug_of(s.system_prompt),
      debug_of(s.output_token_limit), debug_of(s.temperature), debug_of(s.presence_penalty),
      debug_of(s.frequency_penalty), debug_of(s.top_p), debug_of(s.top_k));
}

// Stores the typed settings that are not stored yet.
void store_typed(dore::App& app, const dore::Entity<xmodels::Thread>& thread, TypedSettings& typed,
                 vara::SourceLocation at = vara::SourceLocation::current()) {
  // The focus listener calls this on each focus change, so without the flag moving through the
  // fields would write an unchanged row every time.
  if (!typed.unstored) return;
  // Cleared as the text is handed over, so that closing the drawer afterwards does not store the
  // same text again.
  typed.unstored = false;
  store_thread_settings(app, thread.read(app).row(), false, at);
}

}  // namespace

// The form is built anew on each call, so whether typed text is pending has to live outside it, in
// `typed`.
dore::AnyElement edit_thread_drawer_content(const dore::Entity<xmodels::Thread>& thread,
                                            const dore::Entity<app::AppState>& app_state,
                                            const std::optional<dore::Entity<xmodels::ConversationPreview>>& preview,
                                            const std::shared_ptr<TypedSettings>& typed, dore::Window& window,
                                            dore::App& app) {
  const xmodels::Thread& t = thread.read(app);
  XLOG_DEBUG(kTarget, "thread={}", thread_debug(t));
  ThreadSettingsForm form;
  form.settings = t.settings;
  form.temperature_when_absent = 1.0f;
  form.size = 0;
  form.edit = [thread, typed](dore::App& app, SettingsEdit kind,
                              const std::function<void(xdb::ThreadSettings&)>& change) {
    bool changed = false;
    app.update(thread, [&](xmodels::Thread& t, auto&) {
      xdb::ThreadSettings before = t.settings;
      change(t.settings);
      // Comparing the settings before and after keeps a typed event that alters nothing from
      // marking them as unstored.
      changed = !(before == t.settings);
    });
    if (kind == SettingsEdit::Typed) {
      // Once set, the flag must survive later events without a change: a keystroke gives true, and
      // a following event with `changed` false leaves it true.
      typed->unstored = typed->unstored || changed;
      return;
    }
    // The copy holds the typed text too, so nothing typed is left to store.
    typed->unstored = false;
    // Edits that are not typed are stored at once, even if the settings came out equal. The row is
    // read after the update above, so it holds the new values.
    store_thread_settings(app, thread.read(app).row(), kind == SettingsEdit::ReasoningEffort);
  };
  form.pick_model = [thread, typed, preview](dore::App& app, const vara::SharedString& provider_id,
                                             const vara::SharedString& model_id) {
    // Provider and model change in one update, so no observer sees the new provider paired with
    // the old model.
    app.update(thread, [&](xmodels::Thread& t, auto&) {
      t.settings.provider_id = provider_id;
      t.settings.model_id = model_id;
    });
    typed->unstored = false;
    store_thread_settings(app, thread.read(app).row(), false);
    // Without a preview the thread's choice is already stored, and only the conversation's
    // provider is left as it was.
    if (!preview) return;
    std::int64_t conversation_id = 0;
    app.update(*preview, [&](xmodels::ConversationPreview& p, auto&) {
      p.provider_id = provider_id;
      // The id is copied out here because the background work below is given plain values, not the
      // preview entity.
      conversation_id = p.id;
    });
    xmodels::run_in_background(
        app, vid_irid::update_conversation_provider_id(vid_irid::Services::of(app), conversation_id, provider_id.str()),
        vara::SourceLocation::current());
  };
  return thread_settings_form(std::move(form), app_state, window, app);
}

dore::AnyElement edit_transient_thread_drawer_content(const dore::Entity<xmodels::TransientThread>& draft,
                                                      const dore::Entity<app::AppState>& app_state,
                                                      dore::Window& window, dore::App& app) {
  ThreadSettingsForm form;
  form.settings = draft.read(app);
  // A draft without a temperature sends none, and says so; its thumb rests at the middle.
  form.temperature_when_absent = 0.5f;
  form.labels_unset_temperature = true;
  form.size = 1;
  // The kind of edit is ignored: a draft has no stored row, so typed and chosen settings alike
  // only change the entity.
  form.edit = [draft](dore::App& app, SettingsEdit, const std::function<void(xdb::ThreadSettings&)>& change) {
    app.update(draft, [&](xmodels::TransientThread& d, auto&) { change(d); });
  };
  form.pick_model = [draft](dore::App& app, const vara::SharedString& provider_id, const vara::SharedString& model_id) {
    app.update(draft, [&](xmodels::TransientThread& d, auto&) {
      d.model_id = model_id;
      d.provider_id = provider_id;
    });
  };
  return thread_settings_form(std::move(form), app_state, window, app);
}

std::optional<dore::Entity<headless::drawer::DrawerContent>> edit_thread_drawer_builder(
    const dore::Entity<vid_irid::AIChatWindowState>& state, const dore::Entity<app::AppState>& app_state,
    std::int64_t thread_id, dore::Window& window, dore::App& app) {
  const vid_irid::AIChatWindowState& s = state.read(app);
  std::optional<dore::Entity<xmodels::Thread>> thread = read_popover_target(s.conversation, thread_id, app);
  // No drawer is built when the conversation has no thread to match `thread_id`.
  if (!thread) return std::nullopt;
  std::optional<dore::Entity<xmodels::ConversationPreview>> preview = read_preview_target(s.models(), app);

  auto typed = std::make_shared<TypedSettings>();
  // `typed` owns the focus subscription, and the subscription owns its callback. A strong pointer
  // in that callback would close a cycle and keep all three alive.
  std::weak_ptr<TypedSettings> weak = typed;
  dore::Entity<xmodels::Thread> edited = *thread;
  // Typed text is stored once the keyboard leaves it for anything else.
  typed->focus_change =
      window.on_focus_change([weak, edited](const dore::WindowFocusEvent&, dore::Window&, dore::App& app) {
        auto strong = weak.lock();
        if (!strong) return false;
        store_typed(app, edited, *strong);
        return true;
      });
  dore::Entity<headless::drawer::DrawerContent> drawer = build_edit_thread_drawer(
      *thread, preview, s.models(),
      [app_state, typed](const dore::Entity<xmodels::Thread>& thread,
                         const std::optional<dore::Entity<xmodels::ConversationPreview>>& preview,
                         const xmodels::ChatWindowModels&, dore::Window& window, dore::App& app) {
        // The body holds `typed` strongly, so the record lives at least as long as the drawer's
        // body does.
        return edit_thread_drawer_content(thread, app_state, preview, typed, window, app);
      },
      app);
  // ... and when the drawer closes.
  app.observe_release(drawer,
                      [typed, edited](headless::drawer::DrawerContent&, dore::App& app) {
                        // Covers a drawer closed while a field still has the focus, when no focus
                        // change has stored the text. If one already did, the flag is false and
                        // nothing is written.
                        store_typed(app, edited, *typed);
                        // Ends the focus listening with the drawer, even if something else still
                        // holds `typed`.
                        typed->focus_change = dore::Subscription();
                      })
      .detach();
  return drawer;
}

dore::Entity<headless::drawer::DrawerContent> edit_transient_thread_drawer_builder(
    const dore::Entity<vid_irid::AIChatWindowState>& state, const dore::Entity<app::AppState>& app_state,
    dore::App& app) {
  // The draft is part of the window state, so unlike a thread it needs no lookup that could fail,
  // and a drawer is always returned.
  dore::Entity<xmodels::TransientThread> draft = state.read(app).transient_thread;
  return build_thread_settings_drawer(
      [draft, app_state](dore::Window& window, dore::App& app) {
        return edit_transient_thread_drawer_content(draft, app_state, window, app);
      },
      1, vantrel_ui::popover::TitleStyle::BySet, app);
}

}  // namespace vantrel_ai_chat::ai_chat_window
