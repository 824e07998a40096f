#include "vantrel-ai-chat/vid_irid/conversation/read_conversation_thread_vec_entity.h"

#include "xlog/log/log.h"

namespace vantrel_ai_chat::vid_irid {

namespace {

scheduler::Task<void> fill(dore::Entity<xmodels::Conversation> conversation,
                           scheduler::Task<vara::Result<std::vector<xmodels::Thread>>> threads_task,
                           dore::AsyncApp cx) {
  auto threads = co_await threads_task;
  if (!threads) co_return;
  XLOG_DEBUG("vantrel_ai_chat::vid_irid::conversation::read_conversation_thread_vec_entity",
             "read_conversation_thread_vec_entity, threads.len={}", threads->size());
  auto filled = cx.update([&](dore::App& app) {
    auto list = conversation.read(app).thread_vec_entity;
    xmodels::vec_clear(app, list);
    for (auto& thread : *threads) xmodels::vec_push(app, list, std::move(thread));
    app.notify(list.entity_id());
  });
  if (!filled) vara::panic("app was released before async operation completed");
}

}  // namespace

scheduler::Task<void> read_conversation_thread_vec_entity(
    dore::App& app, dore::Entity<xmodels::Conversation> conversation,
    scheduler::Task<vara::Result<std::vector<xmodels::Thread>>> threads) {
  return app.spawn([conversation = std::move(conversation), threads = std::move(threads)](dore::AsyncApp cx) mutable {
    return fill(std::move(conversation), std::move(threads), std::move(cx));
  });
}

}  // namespace vantrel_ai_chat::vid_irid
