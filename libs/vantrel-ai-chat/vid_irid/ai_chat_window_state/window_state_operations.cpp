/*
 * Creates conversations and threads from draft settings and fills the window's preview and
 * bookmark lists from the database. The public functions copy what they need out of the app and
 * spawn a coroutine; it hands a statement to spawn_runtime, awaits the result and then changes
 * entities inside cx.update. Rows are therefore written before the entities show them, and a
 * failed statement ends the coroutine with the entities untouched. Because the window can change
 * during the await, the state is read again afterwards instead of being kept as a reference.
 */
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/window_state_operations.h"

#include "vantrel-ai-chat/vid_irid/services/services.h"
#include "vantrel-ai-chat/vid_irid/services/transaction.h"
#include "vantrel-ai-chat/xdb/conversation/conversation.h"
#include "vantrel-ai-chat/xdb/message/message.h"
#include "vantrel-ai-chat/xdb/thread/thread.h"
#include "vantrel-ai-chat/xmodels/conversation_preview/conversation_preview.h"
#include "vantrel-ai-chat/xmodels/debug/debug_text.h"
#include "vantrel-ai-chat/xtoaster/xtoaster.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::vid_irid {

namespace {

constexpr std::string_view kCreateTarget =
    "vantrel_ai_chat::vid_irid::ai_chat_window_state::create_conversation_and_threads";
constexpr std::string_view kThreadTarget = "vantrel_ai_chat::vid_irid::ai_chat_window_state::create_thread";

// The draft as it was read once, for the rows and the entities alike.
struct Draft {
  bool is_temporary = false;
  bool is_web_search_enabled = false;
  TransientThread thread;
};

// Formats the draft for the debug log: an absent number gives "None", a limit of 20 gives
// "Some(20)".
std::string debug_text(const TransientThread& t) {
  auto number = [](const auto& value) { return value ? fmt::format("Some({})", *value) : std::string("None"); };
  return fmt::format(
      "TransientThread {{ provider_id: {}, model_id: {}, reasoning_effort: {}, message_context_limit: {}, "
      "system_prompt: {}, output_token_limit: {}, temperature: {}, presence_penalty: {}, frequency_penalty: {}, "
      "top_p: {}, top_k: {} }}",
      xmodels::debug::optional_text(t.provider_id), xmodels::debug::optional_text(t.model_id),
      t.reasoning_effort ? fmt::format("Some({})", xdb::reasoning_effort_text(*t.reasoning_effort)) : "None",
      number(t.message_context_limit), xmodels::debug::optional_text(t.system_prompt), number(t.output_token_limit),
      number(t.temperature), number(t.presence_penalty), number(t.frequency_penalty), number(t.top_p), number(t.top_k));
}

// The ids stand in insertion order, which becomes the order of the threads on screen.
struct CreatedRows {
  std::int64_t conversation_id = 0;
  std::vector<std::int64_t> thread_ids;
};

// Writes one conversation row and the given number of thread rows in a single transaction. With
// threads = 2, both thread rows get the same settings from the draft and differ by id; with 0, the
// conversation is stored without threads.
vara::Result<CreatedRows> insert_conversation(sqlite::Connection& connection, const Draft& draft, std::size_t threads) {
  return in_transaction(connection, [&](sqlite::Connection& c) -> vara::Result<CreatedRows> {
    // A view into the draft's own string, which outlives this call; it stays empty when the draft
    // has no provider.
    std::optional<std::string_view> provider_id;
    if (draft.thread.provider_id) provider_id = draft.thread.provider_id->view();
    CreatedRows rows;
    // The conversation goes first because the thread rows need its id.
    rows.conversation_id =
        TRY(xdb::conversation::create_conversation(c, provider_id, draft.is_temporary, draft.is_web_search_enabled));
    for (std::size_t i = 0; i < threads; ++i) {
      rows.thread_ids.push_back(TRY(xdb::thread::create_thread(c, rows.conversation_id, draft.thread)));
    }
    return rows;
  });
}

// Brings the entities in line with rows that are already stored, using the same draft, so screen
// and database agree without reading back. It leaves the content tab alone, unlike
// create_thread_steps.
void fill_new_conversation(dore::App& app, const AIChatWindowState& state, const Draft& draft,
                           const CreatedRows& rows) {
  auto thread_list = state.conversation.read(app).thread_vec_entity;
  // The threads of the conversation shown before must go first, or the new ones would be appended
  // to them.
  xmodels::vec_clear(app, thread_list);
  app.notify(thread_list.entity_id());
  for (auto id : rows.thread_ids) {
    xmodels::vec_push(app, thread_list, xmodels::thread_from_transient(app, id, rows.conversation_id, draft.thread));
    app.notify(thread_list.entity_id());
  }
  // The flags are set along with the id because the reset for the new-conversation view leaves
  // them at their earlier values.
  app.update(state.conversation, [&](Conversation& c, dore::Context<Conversation>&) {
    c.id = rows.conversation_id;
    c.provider_id = draft.thread.provider_id;
    c.is_temporary = draft.is_temporary;
    c.is_web_search_enabled = draft.is_web_search_enabled;
  });
  auto preview = app.new_entity<ConversationPreview>(
      ConversationPreview{rows.conversation_id, std::nullopt, draft.thread.provider_id, false, draft.is_temporary,
                          draft.is_web_search_enabled, 0});
  // Index 0 puts the new conversation at the head of the preview list; its name is still empty.
  xmodels::vec_insert(app, state.conversation_preview_vec_entity, 0, std::move(preview));
  app.notify(state.conversation_preview_vec_entity.entity_id());
  // The draft's switch goes off now that the conversation exists.
  app.update(state.transient_conversation,
             [](TransientConversation& t, dore::Context<TransientConversation>&) { t.is_temporary = false; });
}

// The parameters are taken by value so that the coroutine owns them across its suspension; a
// reference could outlive what the caller passed.
scheduler::Task<vara::Result<void>> create_conversation_steps(dore::Entity<AIChatWindowState> state, Draft draft,
                                                              std::size_t threads, Services services,
                                                              dore::AsyncApp cx) {
  XLOG_DEBUG(kCreateTarget, "create_conversation_and_thread, transient_thread={}", debug_text(draft.thread));
  // The statement gets its own copy of the draft, since the draft is needed again after the await
  // to fill the entities. CO_TRY here covers a failure to start the work; the one after the await
  // covers a failed insert.
  auto insert_task = CO_TRY(spawn_runtime(cx, services.statement([draft, threads](sqlite::Connection& connection) {
    return insert_conversation(connection, draft, threads);
  })));
  auto inserted = co_await insert_task;
  CreatedRows rows = CO_TRY(std::move(inserted));
  XLOG_DEBUG(kCreateTarget, "conversation_id={}, thread_ids=[{}]", rows.conversation_id,
             fmt::join(rows.thread_ids, ", "));
  (void)cx.update([&](dore::App& app) { fill_new_conversation(app, state.read(app), draft, rows); });
  // Success means that the rows are stored; the outcome of the entity update does not enter into
  // it.
  co_return vara::Result<void>{};
}

// The new thread's id; none when the conversation has its three threads already.
vara::Result<std::optional<std::int64_t>> insert_thread_within_limit(sqlite::Connection& connection,
                                                                     std::int64_t conversation_id,
                                                                     const TransientThread& thread) {
  // The count and the insert share one transaction, so the limit is checked against the same data
  // the new row joins.
  return in_transaction(connection, [&](sqlite::Connection& c) -> vara::Result<std::optional<std::int64_t>> {
    auto count = TRY(xdb::thread::count_threads_in(c, conversation_id));
    // A full conversation is a successful result without an id, which lets the caller tell it from
    // a database error. With a limit of 3, a count of 2 still inserts and a count of 3 does not.
    if (count >= kMaxConversationThreads) return std::optional<std::int64_t>{};
    XLOG_DEBUG(kThreadTarget, "create_conversation_thread");
    return std::optional<std::int64_t>(TRY(xdb::thread::create_thread(c, conversation_id, thread)));
  });
}

scheduler::Task<vara::Result<void>> create_thread_steps(dore::Entity<AIChatWindowState> state,
                                                        std::int64_t conversation_id, TransientThread thread,
                                                        Services services, dore::AsyncApp cx) {
  auto insert_task =
      CO_TRY(spawn_runtime(cx, services.statement([conversation_id, thread](sqlite::Connection& connection) {
        return insert_thread_within_limit(connection, conversation_id, thread);
      })));
  auto inserted = co_await insert_task;
  auto created = CO_TRY(std::move(inserted));
  // Only the limit leads to the toast; a database error has already returned above. The caller
  // gets a failure in both cases.
  if (!created) {
    auto shown = cx.update([&](dore::App& app) {
      xtoaster::show_toast("Conversation is limited to a maximum of 3 threads", state.read(app).toaster, app);
    });
    CO_TRY(std::move(shown));
    co_return vara::fail("conversation should not have more than 3 threads");
  }
  std::int64_t thread_id = *created;
  // From here on the thread row exists, so an error from this update means that it could not be
  // shown, not that it was not stored.
  auto attached = cx.update([&](dore::App& app) {
    const AIChatWindowState& s = state.read(app);
    // Another conversation opened meanwhile: the thread is stored and shows when this one opens
    // again, but the one on screen must not get it.
    if (s.conversation.read(app).id != conversation_id) return;
    auto list = s.conversation.read(app).thread_vec_entity;
    // The thread joins the list before the tab changes, so whoever reacts to the tab finds it
    // there.
    xmodels::vec_push(app, list, xmodels::thread_from_transient(app, thread_id, conversation_id, thread));
    set_ai_chat_content_tab(app, s.content_tab, AIChatContentTab::kConversation);
  });
  CO_TRY(std::move(attached));
  co_return vara::Result<void>{};
}

// Shared by both list readers: `read` fetches the rows from a connection, `list` picks the handle
// to refill from the state. The two string views must refer to storage that outlives the
// coroutine; the callers pass literals.
template <typename Read, typename List>
scheduler::Task<void> refill(dore::Entity<AIChatWindowState> state, Services services, Read read, List list,
                             std::string_view target, std::string_view what, dore::AsyncApp cx) {
  auto read_task = spawn_runtime(cx, services.statement(std::move(read)));
  if (!read_task) vara::panic("app was released before async operation completed");
  auto rows = co_await *read_task;
  // A failed read ends quietly and the list keeps its present items.
  if (!rows) co_return;
  XLOG_DEBUG(target, "{}={}", what, rows->size());
  auto updated = cx.update([&](dore::App& app) {
    auto handle = list(state.read(app));
    // The rows replace the whole list, so calling this again does not duplicate items.
    xmodels::replace_vec_entity(app, handle, std::move(*rows));
  });
  if (!updated) vara::panic("app was released before async operation completed");
}

}  // namespace

scheduler::Task<vara::Result<void>> create_conversation_and_threads(dore::App& app,
                                                                    const dore::Entity<AIChatWindowState>& state,
                                                                    std::size_t threads) {
  const AIChatWindowState& s = state.read(app);
  const TransientConversation& draft = s.transient_conversation.read(app);
  // The draft is copied before the coroutine starts, so edits made while the insert runs affect
  // neither the rows nor the entities.
  Draft read{draft.is_temporary, draft.is_web_search_enabled, s.transient_thread.read(app)};
  // The lambda is no coroutine itself: it passes its captures on as by-value parameters, so the
  // coroutine's frame owns them however long the closure lives. It is mutable so that they can be
  // moved.
  return app.spawn([state, read = std::move(read), threads, services = Services::of(app)](dore::AsyncApp cx) mutable {
    return create_conversation_steps(std::move(state), std::move(read), threads, std::move(services), std::move(cx));
  });
}

scheduler::Task<vara::Result<void>> create_thread(dore::App& app, const dore::Entity<AIChatWindowState>& state,
                                                  std::int64_t conversation_id,
                                                  std::optional<vara::SharedString> provider_id,
                                                  std::optional<vara::SharedString> model_id) {
  // Only provider and model are filled in; the remaining settings keep the defaults of
  // TransientThread, and the window's own draft is not consulted.
  TransientThread thread;
  thread.provider_id = std::move(provider_id);
  thread.model_id = std::move(model_id);
  return app.spawn(
      [state, conversation_id, thread = std::move(thread), services = Services::of(app)](dore::AsyncApp cx) mutable {
        return create_thread_steps(std::move(state), conversation_id, std::move(thread), std::move(services),
                                   std::move(cx));
      });
}

// The task carries no result, so a caller cannot tell from it whether the previews were refilled
// or the read failed.
scheduler::Task<void> read_conversation_preview_vec_entity(dore::App& app,
                                                           const dore::Entity<AIChatWindowState>& state) {
  return app.spawn([state, services = Services::of(app)](dore::AsyncApp cx) {
    return refill(
        state, services,
        [](sqlite::Connection& connection) { return xdb::conversation::read_conversation_previews(connection); },
        [](const AIChatWindowState& s) { return s.conversation_preview_vec_entity; },
        "vantrel_ai_chat::vid_irid::ai_chat_window_state::read_conversation_preview_vec_entity",
        "read_conversation_preview_vec_entity, conversation_previews.len", std::move(cx));
  });
}

// The bookmark list is filled from the pinned messages, whichever conversation is on screen.
scheduler::Task<void> read_bookmarked_message_vec_entity(dore::App& app, const dore::Entity<AIChatWindowState>& state) {
  return app.spawn([state, services = Services::of(app)](dore::AsyncApp cx) {
    return refill(
        state, services, [](sqlite::Connection& connection) { return xdb::message::read_pinned_messages(connection); },
        [](const AIChatWindowState& s) { return s.bookmark_vec_entity; },
        "vantrel_ai_chat::vid_irid::ai_chat_window_state::read_bookmarked_message_vec_entity",
        "read_bookmarked_message_vec_entity, pinned_messages.len", std::move(cx));
  });
}

}  // namespace vantrel_ai_chat::vid_irid
