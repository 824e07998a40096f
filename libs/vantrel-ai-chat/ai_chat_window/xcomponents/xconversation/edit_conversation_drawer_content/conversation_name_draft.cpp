#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation/edit_conversation_drawer_content/conversation_name_draft.h"

#include <string>

#include "vantrel-ai-chat/xdb/conversation/conversation.h"
#include "vantrel-ai-chat/xdb/iden/iden.h"
#include "vantrel-ai-chat/xdb/store/store.h"

namespace vantrel_ai_chat::ai_chat_window::xconversation {

SharedNameDraft open_conversation_name_draft(const dore::App& app, const vid_irid::AIChatWindowState& state,
                                             std::int64_t conversation_id) {
  auto draft = std::make_shared<ConversationNameDraft>();
  auto preview = xmodels::vec_find(app, state.conversation_preview_vec_entity,
                                   [&](const xmodels::ConversationPreview& p) { return p.id == conversation_id; });
  if (preview) draft->name = preview->read(app).name;
  return draft;
}

void edit_conversation_name_on_change(const SharedNameDraft& draft, std::string_view text) {
  std::string_view shown = draft->name ? draft->name->view() : std::string_view();
  if (text == shown) return;
  draft->name = vara::SharedString(std::string(text));
}

void save_conversation_name(dore::App& app, const dore::Entity<vid_irid::AIChatWindowState>& state,
                            std::int64_t conversation_id, const ConversationNameDraft& draft, vara::SourceLocation at) {
  if (!draft.name) return;
  const vara::SharedString name = *draft.name;
  const vid_irid::AIChatWindowState& s = state.read(app);
  auto preview = xmodels::vec_find(app, s.conversation_preview_vec_entity,
                                   [&](const xmodels::ConversationPreview& p) { return p.id == conversation_id; });
  if (preview) {
    app.update(*preview, [&](xmodels::ConversationPreview& p, dore::Context<xmodels::ConversationPreview>& cx) {
      p.name = name;
      cx.notify();
    });
    app.notify(s.conversation_preview_vec_entity.entity_id());
  }
  app.update(s.conversation, [&](xmodels::Conversation& c, dore::Context<xmodels::Conversation>& cx) {
    if (c.id == 0 || c.id != conversation_id) return;
    c.name = name;
    cx.notify();
  });
  xdb::submit_row_write(
      app, xdb::RowKey{xdb::name(xdb::ConversationIden::Table), conversation_id},
      [conversation_id, name](sqlite::Connection& connection) {
        return xdb::conversation::update_conversation_name(connection, conversation_id, name.view());
      },
      at);
}

}  // namespace vantrel_ai_chat::ai_chat_window::xconversation
