// The draft of the new-conversation view, before anything is stored: the typed message, the
// attached file paths (each an entity of its own), and the temporary and web-search flags. The
// draft of a thread is the store's `TransientThread`. Both inputs of the chat window write into
// the one draft; a send that goes out empties it (`clear_transient_conversation`).
#pragma once

#include <optional>

#include "dore/app/app.h"
#include "vantrel-ai-chat/xdb/records/thread.h"
#include "vantrel-ai-chat/xmodels/vec_entity/vec_entity.h"

namespace vantrel_ai_chat::xmodels {

using xdb::TransientThread;

struct FilePath {
  xdb::SharedString path;
};

struct TransientConversation {
  std::optional<xdb::SharedString> message_content;
  VecHandle<FilePath> file_path_vec_entity;
  bool is_temporary = false;
  bool is_web_search_enabled = false;
};

inline TransientConversation new_transient_conversation(dore::App& app) {
  return TransientConversation{std::nullopt, new_vec_entity<FilePath>(app), false, false};
}

// Empties the attachment list: every path entity is released and the list's subscribers get its
// reset event; the list is notified.
void clear_file_path_vec(dore::App& app, const VecHandle<FilePath>& file_path_vec_entity);

// Empties the draft (leased by the caller) once its message was taken for sending: no message,
// web search off, no attachments; the temporary flag stays. The caller notifies the draft.
void clear_transient_conversation(dore::App& app, TransientConversation& draft);

}  // namespace vantrel_ai_chat::xmodels
