// `ConversationPreview`: one entry of the sidebar, the store's preview record as an entity;
// `Prompt`: one entry of the prompt library. Both are filled from their reads as list entities.
#pragma once

#include <string>
#include <vector>

#include "dore/app/app.h"
#include "vantrel-ai-chat/xdb/records/conversation_preview.h"
#include "vantrel-ai-chat/xmodels/vec_entity/vec_entity.h"

namespace vantrel_ai_chat::xmodels {

using xdb::ConversationPreview;
using xdb::Prompt;

// Also titled "Conversation": id, name, provider_id, is_temporary, is_pinned.
std::string debug_text(const ConversationPreview& preview);

// Empties the list (reset event) and appends one entity per record, in order.
template <typename T>
void replace_vec_entity(dore::App& app, const VecHandle<T>& list, std::vector<T> records) {
  vec_clear(app, list);
  for (auto& record : records) vec_push(app, list, std::move(record));
  app.notify(list.entity_id());
}

}  // namespace vantrel_ai_chat::xmodels
