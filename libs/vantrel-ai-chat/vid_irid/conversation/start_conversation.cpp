/*
 * Turns the window's draft into a stored conversation in two stages. start_conversation checks the
 * draft synchronously and copies the message text, then spawns a detached task; after_creation
 * awaits the database work there and returns to the app for the rest. The draft is emptied only
 * once creation has succeeded, and whatever the send needs from it is taken out first.
 */
#include "vantrel-ai-chat/vid_irid/conversation/start_conversation.h"

#include <filesystem>
#include <vector>

#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/window_state_operations.h"
#include "vantrel-ai-chat/vid_irid/conversation/send_conversation_threads_message.h"
#include "vantrel-ai-chat/xtoaster/xtoaster.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::vid_irid {

using vara::SharedString;

namespace {

// An empty string counts as blank too, since the search finds nothing in it: "   \n " is blank, "
// a " is not.
bool is_blank(std::string_view text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos; }

// Runs after the send's inputs have been copied out, because the attachments and the web search
// switch are reset here. Each notify lets observers of that entity see the change.
void clear_draft(dore::App& app, const dore::Entity<AIChatWindowState>& state) {
  app.update(state, [](AIChatWindowState& s, dore::Context<AIChatWindowState>& cx) {
    s.input_row_count = 1;
    cx.notify();
  });
  const AIChatWindowState& s = state.read(app);
  app.update(s.transient_conversation, [](TransientConversation& t, dore::Context<TransientConversation>& cx) {
    xmodels::clear_transient_conversation(cx.app(), t);
    cx.notify();
  });
  app.update(s.transient_thread, [](TransientThread& t, dore::Context<TransientThread>& cx) {
    // Starting from a default value resets every field not copied here, so a setting added to
    // TransientThread later is cleared without a change to this function.
    TransientThread kept;
    kept.provider_id = t.provider_id;
    kept.model_id = t.model_id;
    t = std::move(kept);
    cx.notify();
  });
}

// The parameters are taken by value so that they live in the coroutine's frame while it is
// suspended; the caller's references may be gone by then.
scheduler::Task<void> after_creation(scheduler::Task<vara::Result<void>> creation,
                                     ClearMessageInput clear_message_input, dore::Entity<AIChatWindowState> state,
                                     dore::Entity<app::AppState> app_state, SharedString message_content,
                                     dore::AsyncApp cx) {
  auto created = co_await creation;
  (void)cx.update([&](dore::App& app) {
    const AIChatWindowState& s = state.read(app);
    // Returning before either clear is what keeps the typed text, attachments and switches for
    // another try.
    if (!created) {
      xtoaster::show_create_conversation_toast(s.toaster, app);
      return;
    }
    const TransientConversation& draft = s.transient_conversation.read(app);
    // Paths and the web search flag are copied to locals because clear_draft resets the entities
    // they come from.
    std::vector<std::filesystem::path> file_paths;
    for (const auto& file : draft.file_path_vec_entity.read(app).items)
      file_paths.emplace_back(file.read(app).path.str());
    bool is_web_search_enabled = draft.is_web_search_enabled;
    clear_message_input(app);
    clear_draft(app, state);
    set_ai_chat_content_tab(app, s.content_tab, AIChatContentTab::kConversation);
    send_conversation_threads_message(app, message_content, file_paths, is_web_search_enabled, true, s.conversation,
                                      s.conversation_preview_vec_entity, s.message_task_manager, s.toaster, app_state);
  });
}

}  // namespace

void start_conversation(dore::App& app, ClearMessageInput clear_message_input,
                        const dore::Entity<AIChatWindowState>& state, const dore::Entity<app::AppState>& app_state) {
  const AIChatWindowState& s = state.read(app);
  const auto& message = s.transient_conversation.read(app).message_content;
  if (!message || is_blank(message->view())) {
    xtoaster::show_enter_message_toast(s.toaster, app);
    return;
  }
  // A copy, since the task outlives this call and the draft's own text is cleared before the send
  // uses it.
  SharedString message_content = *message;
  const TransientThread& thread = s.transient_thread.read(app);
  // A model that is not among the application's models would be refused by the send only after
  // the conversation was made and the draft emptied: the typed text would be lost.
  if (!find_provider_model(app, app_state, thread.provider_id, thread.model_id)) {
    xtoaster::show_select_model_toast(s.toaster, app);
    return;
  }
  XLOG_DEBUG("vantrel_ai_chat::vid_irid::conversation::start_conversation",
             "start_conversation, provider_id={}, model_id={}", thread.provider_id->view(), thread.model_id->view());
  auto creation = create_conversation_and_threads(app, state, 1);
  // The lambda is mutable so its captures can be moved into the coroutine, which makes it good for
  // a single call. Detached, the task runs on with no handle kept here.
  app.spawn([creation = std::move(creation), clear_message_input = std::move(clear_message_input), state, app_state,
             message_content](dore::AsyncApp cx) mutable {
       return after_creation(std::move(creation), std::move(clear_message_input), std::move(state),
                             std::move(app_state), std::move(message_content), std::move(cx));
     })
      .detach();
}

}  // namespace vantrel_ai_chat::vid_irid
