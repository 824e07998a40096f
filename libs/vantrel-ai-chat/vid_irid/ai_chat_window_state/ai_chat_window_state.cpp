/*
 * Builds the chat window's state and ties the conversation on screen to the content tab. Setting
 * the tab notifies its entity, which runs the observer made here; for the new-conversation view it
 * resets the very conversation entity that the state holds.
 */
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/ai_chat_window_state.h"

namespace vantrel_ai_chat::vid_irid {

namespace {

// Back on the new-conversation view, the entity on screen no longer stands for a stored one. The
// list tells its subscribers it was cleared; neither it nor the conversation is notified.
void reset_conversation(dore::App& app, const dore::Entity<Conversation>& conversation) {
  auto threads = app.update(conversation, [](Conversation& c, dore::Context<Conversation>&) {
    c.id = 0;
    c.name.reset();
    c.provider_id.reset();
    return c.thread_vec_entity;
  });
  xmodels::vec_clear(app, threads);
}

}  // namespace

dore::Entity<AIChatWindowState> new_ai_chat_window_state(dore::App& app, std::optional<float> saved_sidebar_width) {
  auto conversation = app.new_entity<Conversation>(
      Conversation{0, std::nullopt, std::nullopt, false, false, xmodels::new_vec_entity<Thread>(app)});
  auto tab = app.new_entity<AIChatContentTab>(AIChatContentTab{});
  // The observer captures the conversation entity itself, because the state that will hold it is
  // created further down.
  auto observer = app.observe(tab, [conversation](dore::Entity<AIChatContentTab> t, dore::App& a) {
    if (t.read(a).value == AIChatContentTab::kNewConversation) reset_conversation(a, conversation);
  });
  // The values follow the member order of AIChatWindowState: 1 is the row count, 48 the inset, 26
  // the row height. The last two are both floats, so swapping them would still compile.
  return app.new_entity<AIChatWindowState>(AIChatWindowState{
      app.new_entity<MessageTaskManager>(MessageTaskManager{}),
      app.new_entity<TransientConversation>(xmodels::new_transient_conversation(app)),
      app.new_entity<TransientThread>(TransientThread{}),
      xmodels::new_vec_entity<ConversationPreview>(app),
      xmodels::new_vec_entity<Message>(app),
      conversation,
      tab,
      app.new_entity<vantrel_ui::Toaster>(vantrel_ui::Toaster{}),
      app.new_entity<ConversationSectionLayout>(ConversationSectionLayout::Vertical),
      std::make_shared<float>(saved_sidebar_width.value_or(kDefaultSidebarWidth)),
      1,
      48.0f,
      26.0f,
      std::move(observer),
  });
}

void set_ai_chat_content_tab(dore::App& app, const dore::Entity<AIChatContentTab>& tab, int value) {
  app.update(tab, [&](AIChatContentTab& t, dore::Context<AIChatContentTab>& cx) {
    t.value = value;
    // The old value is not compared: setting the new-conversation view twice resets the
    // conversation twice.
    cx.notify();
  });
}

}  // namespace vantrel_ai_chat::vid_irid
