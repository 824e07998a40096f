/*
 * Opens a conversation in two steps: a synchronous one that rewrites the shown conversation from
 * its preview, and a detached task that waits for the threads and puts them in. The two are tied
 * together by `conversation_load_generation` in the window state: an opening that finds a preview
 * raises it and carries the new value along, and the task compares it before it writes.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/ai_chat_sidebar/conversation_preview_section/open_conversation_preview.h"

#include <optional>
#include <utility>

#include "vantrel-ai-chat/vid_irid/conversation/read_conversation_thread_vec_entity.h"
#include "vantrel-ai-chat/vid_irid/conversation/remove_conversation.h"
#include "vantrel-ai-chat/xmodels/thread/read_threads.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::ai_chat_window::ai_chat_sidebar {

namespace {

using vid_irid::AIChatContentTab;
using vid_irid::AIChatWindowState;

constexpr std::string_view kTarget =
    "vantrel_ai_chat::ai_chat_window::xcomponents::ai_chat_sidebar::conversation_preview_section";

// What an opening carries to recognise itself when its load lands. The generation stays 0 for an
// id without a preview; nothing is loaded then, and it is not compared.
struct Opening {
  std::int64_t conversation_id = 0;
  std::uint64_t generation = 0;
};

// The generation catches a later opening, even one of the same id; the id catches a change of the
// shown conversation that did not raise the generation. If conversation 1 is opened as generation
// 5 and then conversation 2 as 6, the load of 1 is dropped because 6 is not 5.
bool still_wanted(const dore::App& app, const AIChatWindowState& s, const Opening& opening) {
  return s.conversation_load_generation == opening.generation && s.conversation.read(app).id == opening.conversation_id;
}

// An empty `load` means there is nothing to read and the task only switches the tab. The
// parameters are taken by value, because the coroutine has to own them while it is suspended.
scheduler::Task<void> land(std::optional<scheduler::Task<vara::Result<std::vector<xmodels::Thread>>>> load,
                           dore::WeakEntity<AIChatWindowState> weak, Opening opening, vara::SourceLocation at,
                           dore::AsyncApp cx) {
  std::vector<xmodels::Thread> threads;
  if (load) {
    auto loaded = co_await *load;
    if (!loaded) {
      XLOG_ERROR(kTarget, "{}: {}", at.to_string(), loaded.error().chain());
      co_return;
    }
    threads = std::move(*loaded);
  }
  auto landed = cx.update([&](dore::App& app) {
    // The window state may have gone during the wait, so it is looked up again and nothing is
    // written without it.
    auto state = weak.upgrade();
    if (!state) return;
    const AIChatWindowState& s = state->read(app);
    if (load) {
      if (!still_wanted(app, s, opening)) {
        XLOG_DEBUG(kTarget, "dropped the threads of conversation {}", opening.conversation_id);
        return;
      }
      vid_irid::fill_conversation_threads(app, s.conversation, std::move(threads), s.message_task_manager);
    }
    vid_irid::set_ai_chat_content_tab(app, s.content_tab, AIChatContentTab::kConversation);
  });
  if (!landed) XLOG_ERROR(kTarget, "app was released");
}

}  // namespace

ThreadRead store_thread_read() {
  return [](dore::App& app, std::int64_t id) { return xmodels::thread::read_conversation_threads_messages(app, id); };
}

void open_conversation_preview(dore::App& app, const dore::Entity<AIChatWindowState>& state,
                               std::int64_t conversation_id, ThreadRead read, vara::SourceLocation at) {
  XLOG_DEBUG(kTarget, "conversation_preview.id={}", conversation_id);
  const AIChatWindowState& s = state.read(app);
  const std::int64_t shown = s.conversation.read(app).id;
  // An id of 0 does not count as a shown conversation, so it never takes this early return.
  if (shown != 0 && shown == conversation_id) return;
  vid_irid::delete_temporary_conversations_and_generations(app, state, conversation_id, at);

  auto preview = xmodels::vec_find(app, s.conversation_preview_vec_entity,
                                   [&](const xmodels::ConversationPreview& p) { return p.id == conversation_id; });
  std::optional<scheduler::Task<vara::Result<std::vector<xmodels::Thread>>>> load;
  Opening opening{conversation_id, 0};
  if (preview) {
    // A copy, so the updates below do not rely on a reference into the app.
    xmodels::ConversationPreview values = preview->read(app);
    // Raised before the new read is requested, so loads still under way from earlier openings fail
    // the comparison from here on.
    opening.generation = app.update(state, [](AIChatWindowState& w, dore::Context<AIChatWindowState>&) {
      return ++w.conversation_load_generation;
    });
    auto conversation = s.conversation;
    auto threads = app.update(conversation, [&](xmodels::Conversation& c, dore::Context<xmodels::Conversation>& cx) {
      c.id = values.id;
      c.name = values.name;
      c.provider_id = values.provider_id;
      // It stays what it is: a temporary conversation opened again is not deleted, and stays
      // temporary.
      c.is_temporary = values.is_temporary.value_or(false);
      c.is_web_search_enabled = values.is_web_search_enabled.value_or(false);
      cx.notify();
      return c.thread_vec_entity;
    });
    xmodels::vec_clear(app, threads);
    app.notify(threads.entity_id());
    load.emplace(read(app, conversation_id));
  }
  app.spawn([load = std::move(load), weak = state.downgrade(), opening, at](dore::AsyncApp cx) mutable {
       return land(std::move(load), std::move(weak), opening, at, std::move(cx));
     })
      .detach();
}

}  // namespace vantrel_ai_chat::ai_chat_window::ai_chat_sidebar
