#include "vantrel-ai-chat/ai_chat_window/xcomponents/thread_list_section/delete_thread_dialog/confirm_delete_thread.h"

#include <vector>

#include "vantrel-ai-chat/ai_chat_window/popover_targets/popover_targets.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::ai_chat_window {

using vid_irid::MessageTaskManager;

void confirm_delete_thread(dore::App& app, const dore::Entity<vid_irid::AIChatWindowState>& state,
                           std::int64_t thread_id, vara::SourceLocation at) {
  XLOG_DEBUG("vantrel_ai_chat::ai_chat_window::xcomponents::thread_list_section::xcomponents::delete_thread_dialog",
             "thread_id={}", thread_id);
  const vid_irid::AIChatWindowState& s = state.read(app);
  auto thread = read_popover_target(s.conversation, thread_id, app);
  if (!thread) return;
  std::vector<std::int64_t> message_ids;
  for (const auto& message : thread->read(app).message_vec_entity.read(app).items)
    message_ids.push_back(message.read(app).id);
  auto stopped =
      app.update(s.message_task_manager, [&](MessageTaskManager& manager, dore::Context<MessageTaskManager>&) {
        std::vector<scheduler::Task<void>> tasks;
        for (auto id : message_ids) {
          if (auto task = manager.take_for_stop(id)) tasks.push_back(std::move(*task));
        }
        return tasks;
      });
  // Dropped here, outside the update: dropping a chain cancels it and may run its destructors.
  stopped.clear();
  xmodels::thread::delete_thread(app, state.read(app).models(), thread_id, at);
}

}  // namespace vantrel_ai_chat::ai_chat_window
