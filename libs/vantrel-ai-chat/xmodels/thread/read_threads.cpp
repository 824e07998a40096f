/*
 * Loads a conversation's threads and their messages as one coroutine that alternates between
 * database statements and short steps on the App. Thread rows become records with message lists
 * first; the ids of those records then select the messages, which are filled into the lists. The
 * records returned hold the same list handles that were filled.
 */
#include "vantrel-ai-chat/xmodels/thread/read_threads.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "vantrel-ai-chat/xdb/message/message.h"
#include "vantrel-ai-chat/xdb/store/store.h"
#include "vantrel-ai-chat/xdb/thread/thread.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::xmodels::thread {

namespace {

constexpr std::string_view kTarget = "vantrel_ai_chat::xdb::thread::read_conversation_threads_messages";

// Parameters are taken by value because the coroutine outlives the call that starts it.
scheduler::Task<vara::Result<std::vector<Thread>>> read_steps(std::int64_t conversation_id, dore::AsyncApp cx) {
  auto rows_task = cx.update([&](dore::App& app) {
    return xdb::spawn_statement(app, [conversation_id](sqlite::Connection& connection) {
      return xdb::thread::read_conversation_threads(connection, conversation_id);
    });
  });
  // Two results are unwrapped for each statement: this one fails if the App could not be reached
  // to start it, the one after the wait if the statement itself failed.
  auto rows_waiting = CO_TRY(std::move(rows_task));
  auto rows_read = co_await rows_waiting;
  std::vector<xdb::Thread> rows = CO_TRY(std::move(rows_read));
  XLOG_DEBUG(kTarget, "conversation_id={}, rows.len={}", conversation_id, rows.size());

  auto decoded = cx.update([&](dore::App& app) {
    std::vector<Thread> threads;
    for (const auto& row : rows) threads.push_back(thread_from_row(app, row));
    return threads;
  });
  std::vector<Thread> threads = CO_TRY(std::move(decoded));
  std::vector<std::int64_t> ids;
  for (const auto& thread : threads) ids.push_back(thread.id);
  XLOG_DEBUG(kTarget, "thread_ids=[{}]", fmt::join(ids, ", "));

  auto messages_task = cx.update([&](dore::App& app) {
    // The ids are copied into the closure for the statement. A conversation without threads passes
    // an empty list, and the fill loop below then does nothing.
    return xdb::spawn_statement(
        app, [ids](sqlite::Connection& connection) { return xdb::message::read_messages_by_thread(connection, ids); });
  });
  auto messages_waiting = CO_TRY(std::move(messages_task));
  auto messages_read = co_await messages_waiting;
  // One list per thread, in the order of `threads`.
  std::vector<std::vector<xdb::Message>> lists = CO_TRY(std::move(messages_read));

  auto filled = cx.update([&](dore::App& app) {
    for (std::size_t i = 0; i < threads.size(); ++i) {
      // Lists are matched by position: with thread ids 4 and 9, lists[0] belongs to 4 and lists[1]
      // to 9. Reordering `threads` between the two reads would put messages under the wrong
      // thread.
      const Thread& thread = threads[i];
      vec_clear(app, thread.message_vec_entity);
      for (auto& message : lists[i]) vec_push(app, thread.message_vec_entity, std::move(message));
      app.notify(thread.message_vec_entity.entity_id());
    }
  });
  CO_TRY(std::move(filled));
  co_return threads;
}

}  // namespace

scheduler::Task<vara::Result<std::vector<Thread>>> read_conversation_threads_messages(dore::App& app,
                                                                                      std::int64_t conversation_id) {
  // The id is passed on as an argument, so the coroutine keeps its own copy and does not depend on
  // the lambda's capture.
  return app.spawn([conversation_id](dore::AsyncApp cx) { return read_steps(conversation_id, std::move(cx)); });
}

}  // namespace vantrel_ai_chat::xmodels::thread
