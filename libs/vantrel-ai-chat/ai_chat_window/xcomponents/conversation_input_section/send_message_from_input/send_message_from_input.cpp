/*
 * Sends the drafted message to the threads of the open conversation. The checks run first and
 * return false after a toast, with nothing changed; only then are the text area, row count and
 * draft reset and the message handed to the engine. Text, paths and the web-search flag are copied
 * out beforehand, because the reset wipes the draft they come from.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/conversation_input_section/send_message_from_input/send_message_from_input.h"

#include "vantrel-ai-chat/vid_irid/conversation/send_conversation_threads_message.h"
#include "vantrel-ai-chat/vid_irid/conversation/send_refusal.h"
#include "vantrel-ai-chat/xtoaster/xtoaster.h"

namespace vantrel_ai_chat::ai_chat_window {

using vid_irid::AIChatWindowState;
using xmodels::TransientConversation;

namespace {

// An empty string is blank too, as nothing is found in it. Only these ASCII characters count as
// space.
bool is_blank(std::string_view text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos; }

}  // namespace

// Returns its own copies, so the paths outlast the clearing of the draft's list.
std::vector<std::filesystem::path> draft_file_paths(const dore::App& app, const TransientConversation& draft) {
  std::vector<std::filesystem::path> paths;
  for (const auto& file : draft.file_path_vec_entity.read(app).items) paths.emplace_back(file.read(app).path.str());
  return paths;
}

bool send_message_from_input(dore::App& app, const vid_irid::ClearMessageInput& clear_message_input,
                             const dore::Entity<AIChatWindowState>& state,
                             const dore::Entity<app::AppState>& app_state) {
  // Handles, not references: the state is updated below.
  const AIChatWindowState& s = state.read(app);
  auto toaster = s.toaster;
  auto draft_entity = s.transient_conversation;
  auto conversation_entity = s.conversation;
  auto previews = s.conversation_preview_vec_entity;
  auto message_task_manager = s.message_task_manager;

  const TransientConversation& draft = draft_entity.read(app);
  if (!draft.message_content || is_blank(draft.message_content->view())) {
    xtoaster::show_enter_message_toast(toaster, app);
    return false;
  }
  // A copy of the handle to the text, taken before the draft is cleared below.
  vara::SharedString message_content = *draft.message_content;
  std::vector<std::filesystem::path> file_paths = draft_file_paths(app, draft);
  const xmodels::Conversation& conversation = conversation_entity.read(app);
  // Id 0 marks a conversation that is not stored.
  if (conversation.id == 0) {
    xtoaster::show_toast("Unable to find conversation", toaster, app);
    return false;
  }
  // Must stay ahead of the clearing: once the input is emptied, a refusal would lose the user's
  // text.
  if (vid_irid::refuse_conversation_threads_message(app, conversation_entity, toaster, app_state)) return false;
  bool is_web_search_enabled = conversation.is_web_search_enabled;

  clear_message_input(app);
  app.update(state, [](AIChatWindowState& window, dore::Context<AIChatWindowState>& cx) {
    window.input_row_count = 1;
    cx.notify();
  });
  app.update(draft_entity, [](TransientConversation& t, dore::Context<TransientConversation>& cx) {
    xmodels::clear_transient_conversation(cx.app(), t);
    cx.notify();
  });
  vid_irid::send_conversation_threads_message(app, message_content, file_paths, is_web_search_enabled, false,
                                              conversation_entity, previews, message_task_manager, toaster, app_state);
  return true;
}

}  // namespace vantrel_ai_chat::ai_chat_window
