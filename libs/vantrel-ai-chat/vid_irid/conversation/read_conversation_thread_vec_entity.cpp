/*
 * Waits in a spawned task for a conversation's threads and then puts them into its list within a
 * single `cx.update`. That last step is also open to callers that hold the threads already.
 * Running generations are attached before the list is emptied, and the list's observers are
 * notified after the last thread was added.
 */
#include "vantrel-ai-chat/vid_irid/conversation/read_conversation_thread_vec_entity.h"

#include "xlog/log/log.h"

namespace vantrel_ai_chat::vid_irid {

namespace {

scheduler::Task<void> fill(dore::Entity<xmodels::Conversation> conversation,
                           scheduler::Task<vara::Result<std::vector<xmodels::Thread>>> threads_task,
                           dore::Entity<MessageTaskManager> message_task_manager, dore::AsyncApp cx) {
  auto threads = co_await threads_task;
  // The error goes no further: the task yields no value, so a caller cannot tell a failed read
  // from a finished one.
  if (!threads) co_return;
  XLOG_DEBUG("vantrel_ai_chat::vid_irid::conversation::read_conversation_thread_vec_entity",
             "read_conversation_thread_vec_entity, threads.len={}", threads->size());
  auto filled = cx.update([&](dore::App& app) {
    fill_conversation_threads(app, conversation, std::move(*threads), message_task_manager);
  });
  if (!filled) vara::panic("app was released before async operation completed");
}

}  // namespace

scheduler::Task<void> read_conversation_thread_vec_entity(
    dore::App& app, dore::Entity<xmodels::Conversation> conversation,
    scheduler::Task<vara::Result<std::vector<xmodels::Thread>>> threads,
    dore::Entity<MessageTaskManager> message_task_manager) {
  // The lambda is no coroutine itself: it moves its captures into the frame of `fill`, so nothing
  // refers to the closure once it has returned.
  return app.spawn([conversation = std::move(conversation), threads = std::move(threads),
                    message_task_manager = std::move(message_task_manager)](dore::AsyncApp cx) mutable {
    return fill(std::move(conversation), std::move(threads), std::move(message_task_manager), std::move(cx));
  });
}

void fill_conversation_threads(dore::App& app, const dore::Entity<xmodels::Conversation>& conversation,
                               std::vector<xmodels::Thread> threads,
                               const dore::Entity<MessageTaskManager>& message_task_manager) {
  // Has to come first, because it works on the thread values in place and the loop below moves
  // them away.
  attach_running_generations(app, message_task_manager, threads);
  auto list = conversation.read(app).thread_vec_entity;
  xmodels::vec_clear(app, list);
  for (auto& thread : threads) xmodels::vec_push(app, list, std::move(thread));
  app.notify(list.entity_id());
}

}  // namespace vantrel_ai_chat::vid_irid
