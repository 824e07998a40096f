/*
 * Deletes conversations after stopping their replies in two passes: first for the messages on
 * screen, whose ids are in the window's state, then for the stored ones, whose ids need a
 * background read. The background tasks hold the window weakly and do nothing more once it is
 * gone. Temporary conversations are listed by a read of their own, and each then takes the same
 * path as a single deletion.
 */
#include "vantrel-ai-chat/vid_irid/conversation/remove_conversation.h"

#include <algorithm>

#include <fmt/ranges.h>
#include <utility>
#include <vector>

#include "vantrel-ai-chat/xdb/conversation/conversation.h"
#include "vantrel-ai-chat/xdb/store/store.h"
#include "vantrel-ai-chat/xdb/thread/thread.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::vid_irid {

namespace {

constexpr std::string_view kTarget = "vantrel_ai_chat::vid_irid::conversation::remove_conversation";

// Gives no ids unless this conversation is the one shown. An id of 0 in the window counts as none
// shown, so asking for 0 finds nothing either.
std::vector<std::int64_t> shown_message_ids(const dore::App& app, const AIChatWindowState& s,
                                            std::int64_t conversation_id) {
  std::vector<std::int64_t> ids;
  const xmodels::Conversation& shown = s.conversation.read(app);
  if (shown.id == 0 || shown.id != conversation_id) return ids;
  for (const auto& thread : shown.thread_vec_entity.read(app).items) {
    for (const auto& message : thread.read(app).message_vec_entity.read(app).items) ids.push_back(message.read(app).id);
  }
  return ids;
}

// Waits for the stored messages, stops their generations, then deletes the conversation. A
// failed read still deletes it: the deletion reads again and keeps the row when it fails too.
scheduler::Task<void> stop_then_delete(scheduler::Task<vara::Result<std::vector<xdb::ThreadMessages>>> read,
                                       dore::WeakEntity<AIChatWindowState> weak, std::int64_t conversation_id,
                                       vara::SourceLocation at, dore::AsyncApp cx) {
  auto stored = co_await read;
  if (!stored) XLOG_ERROR(kTarget, "{}", stored.error().chain());
  (void)cx.update([&](dore::App& app) {
    auto state = weak.upgrade();
    if (!state) return;
    if (stored) {
      // This covers what the first pass could not see: if another conversation is on screen, that
      // pass had no ids and the generations are found here.
      std::vector<std::int64_t> ids;
      for (const auto& thread : *stored) {
        for (const auto& message : thread.messages) ids.push_back(message.id);
      }
      stop_message_generations(app, state->read(app).message_task_manager, ids);
    }
    xmodels::conversation::delete_conversation(app, conversation_id, state->read(app).models(), at);
  });
}

void delete_one(dore::App& app, const dore::Entity<AIChatWindowState>& state, std::int64_t conversation_id,
                vara::SourceLocation at) {
  const AIChatWindowState& s = state.read(app);
  stop_message_generations(app, s.message_task_manager, shown_message_ids(app, s, conversation_id));
  auto read = xdb::spawn_statement(
      app,
      [conversation_id](sqlite::Connection& connection) {
        return xdb::thread::read_conversation_threads_messages(connection, conversation_id);
      },
      at);
  // The closure moves its captured read on, so it must be mutable and can run only once. Detaching
  // lets the task go on without an owner, where dropping it would cancel it.
  app.spawn([read = std::move(read), weak = state.downgrade(), conversation_id, at](dore::AsyncApp cx) mutable {
       return stop_then_delete(std::move(read), std::move(weak), conversation_id, at, std::move(cx));
     })
      .detach();
}

// The parameters are taken by value so that they live in the coroutine's frame across the
// co_await, whatever becomes of the closure that called it.
scheduler::Task<void> delete_each_temporary(scheduler::Task<vara::Result<std::vector<std::int64_t>>> read,
                                            dore::WeakEntity<AIChatWindowState> weak, std::optional<std::int64_t> keep,
                                            vara::SourceLocation at, dore::AsyncApp cx) {
  auto ids = co_await read;
  // Unlike stop_then_delete, a failed read ends the work here: without the list there is no id to
  // delete.
  if (!ids) {
    XLOG_ERROR(kTarget, "{}", ids.error().chain());
    co_return;
  }
  // With ids 3, 5 and 8 and a `keep` of 5, 3 and 8 remain to be deleted. Without `keep` the
  // predicate is false throughout and the list stays whole.
  std::erase_if(*ids, [&](std::int64_t id) { return keep && id == *keep; });
  XLOG_DEBUG(kTarget, "temporary_conversation_ids=[{}]", fmt::join(*ids, ", "));
  (void)cx.update([&](dore::App& app) {
    auto state = weak.upgrade();
    if (!state) return;
    for (std::int64_t id : *ids) delete_conversation_and_generations(app, *state, id, at);
  });
}

}  // namespace

void stop_message_generations(dore::App& app, const dore::Entity<MessageTaskManager>& manager,
                              std::span<const std::int64_t> message_ids) {
  if (message_ids.empty()) return;
  auto stopped = app.update(manager, [&](MessageTaskManager& m, dore::Context<MessageTaskManager>&) {
    std::vector<scheduler::Task<void>> tasks;
    for (std::int64_t id : message_ids) {
      // Messages without a task to take are skipped, so callers can pass all the ids of a
      // conversation, finished replies and user messages included.
      if (auto task = m.take_for_stop(id)) tasks.push_back(std::move(*task));
    }
    return tasks;
  });
  // Dropped here, outside the update: dropping a chain cancels it and may run its destructors.
  stopped.clear();
}

void delete_conversation_and_generations(dore::App& app, const dore::Entity<AIChatWindowState>& state,
                                         std::int64_t conversation_id, vara::SourceLocation at) {
  const auto& previews = state.read(app).conversation_preview_vec_entity;
  // Temporary conversations come through here too; for an id that has no preview the list keeps
  // all its entries.
  xmodels::vec_retain(app, previews, [&](const xmodels::ConversationPreview& p) { return p.id != conversation_id; });
  app.notify(previews.entity_id());
  delete_one(app, state, conversation_id, at);
}

void delete_temporary_conversations_and_generations(dore::App& app, const dore::Entity<AIChatWindowState>& state,
                                                    std::optional<std::int64_t> keep, vara::SourceLocation at) {
  // The query returns all temporary conversations; `keep` is applied to the result in
  // delete_each_temporary.
  auto read = xdb::spawn_statement(
      app, [](sqlite::Connection& connection) { return xdb::conversation::read_temporary_conversations(connection); },
      at);
  app.spawn([read = std::move(read), weak = state.downgrade(), keep, at](dore::AsyncApp cx) mutable {
       return delete_each_temporary(std::move(read), std::move(weak), keep, at, std::move(cx));
     })
      .detach();
}

}  // namespace vantrel_ai_chat::vid_irid
