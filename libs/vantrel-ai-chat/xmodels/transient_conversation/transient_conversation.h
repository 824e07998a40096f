// The draft of the new-conversation view, before anything is stored: the typed message, the
// attached file paths (each an entity of its own), and the temporary and web-search flags. The
// draft of a thread is the store's `TransientThread`.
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

}  // namespace vantrel_ai_chat::xmodels
