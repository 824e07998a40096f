/*
 * Stores a provider or model choice, each through one statement run by `Services` and awaited for
 * its result. Ids and strings are taken by value and moved into the statement's closure, so a
 * detached caller need not keep them alive while the write waits. A failure comes back in the
 * result and is neither shown nor retried here.
 */
#include "vantrel-ai-chat/vid_irid/conversation/provider_choice.h"

#include "vantrel-ai-chat/xdb/conversation/conversation.h"
#include "vantrel-ai-chat/xdb/thread/thread.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::vid_irid {

scheduler::Task<vara::Result<void>> update_conversation_provider_id(Services services, std::int64_t conversation_id,
                                                                    std::string provider_id) {
  XLOG_DEBUG("vantrel_ai_chat::vid_irid::conversation::update_conversation_provider_id",
             "update_conversation_provider_id, conversation_id={}", conversation_id);
  auto updated_task =
      services.statement([conversation_id, provider_id = std::move(provider_id)](sqlite::Connection& connection) {
        return xdb::conversation::update_conversation_provider_id(connection, conversation_id, provider_id);
      });
  auto updated = co_await updated_task;
  co_return updated;
}

scheduler::Task<vara::Result<void>> update_thread_provider_id_model_id(Services services, std::int64_t thread_id,
                                                                       std::string provider_id, std::string model_id) {
  // A thread's model is looked up by provider and model id together, so both are handed to the
  // store in one call.
  auto updated_task = services.statement([thread_id, provider_id = std::move(provider_id),
                                          model_id = std::move(model_id)](sqlite::Connection& connection) {
    return xdb::thread::update_thread_provider_id_model_id(connection, thread_id, provider_id, model_id);
  });
  auto updated = co_await updated_task;
  co_return updated;
}

}  // namespace vantrel_ai_chat::vid_irid
