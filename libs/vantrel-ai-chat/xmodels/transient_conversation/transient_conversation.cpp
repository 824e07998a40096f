/*
 * Empties the new-conversation draft in place; clearing the attachments empties the list first and
 * then notifies it, so observers already find it without entries.
 */
#include "vantrel-ai-chat/xmodels/transient_conversation/transient_conversation.h"

namespace vantrel_ai_chat::xmodels {

void clear_file_path_vec(dore::App& app, const VecHandle<FilePath>& file_path_vec_entity) {
  vec_clear(app, file_path_vec_entity);
  app.notify(file_path_vec_entity.entity_id());
}

void clear_transient_conversation(dore::App& app, TransientConversation& draft) {
  draft.message_content.reset();
  draft.is_web_search_enabled = false;
  clear_file_path_vec(app, draft.file_path_vec_entity);
}

}  // namespace vantrel_ai_chat::xmodels
