/*
 * Both lookups are linear searches by id over entity lists held by the models. They return the
 * entity itself rather than a copy of its contents, so the caller reads and updates the live
 * object.
 */
#include "vantrel-ai-chat/ai_chat_window/popover_targets/popover_targets.h"

namespace vantrel_ai_chat::ai_chat_window {

std::optional<dore::Entity<xmodels::Thread>> read_popover_target(
    const dore::Entity<xmodels::Conversation>& conversation, std::int64_t thread_id, const dore::App& app) {
  for (const auto& thread : conversation.read(app).thread_vec_entity.read(app).items) {
    if (thread.read(app).id == thread_id) return thread;
  }
  return std::nullopt;
}

std::optional<dore::Entity<xmodels::ConversationPreview>> read_preview_target(const xmodels::ChatWindowModels& models,
                                                                              const dore::App& app) {
  if (!models.conversation) return std::nullopt;
  // The preview is a separate entity from the conversation; their equal ids are the link.
  std::int64_t id = models.conversation->read(app).id;
  for (const auto& preview : models.conversation_preview_vec_entity.read(app).items) {
    if (preview.read(app).id == id) return preview;
  }
  return std::nullopt;
}

}  // namespace vantrel_ai_chat::ai_chat_window
