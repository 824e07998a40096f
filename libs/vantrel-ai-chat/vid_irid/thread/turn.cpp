/*
 * Moves a turn back and forth between the runtime, which does the database, search and file work,
 * and the main thread, where entities change inside App updates. start_turn stores and shows the
 * message pair, then completes the user content; the sender produces the reply, and finish_turn
 * closes the turn. The shared id cell links these ends: it is filled once the rows exist, and
 * finish_turn does nothing while it is empty. Row writes are either awaited, which returns their
 * failure to the caller, or queued under the message's row key, which keeps them in order.
 */
#include "vantrel-ai-chat/vid_irid/thread/turn.h"

#include <algorithm>

#include "ai/xmessage_content/find_links.h"
#include "ai/xmessage_content/web_search.h"
#include "vantrel-ai-chat/vid_irid/services/transaction.h"
#include "vantrel-ai-chat/xdb/iden/iden.h"
#include "vantrel-ai-chat/xdb/message/message.h"
#include "vantrel-ai-chat/xmodels/content/delete_content_files.h"

namespace vantrel_ai_chat::vid_irid {

namespace {

// Runs on the runtime, so it takes copies and touches no entity. The row is updated before the
// content is returned, so what the caller goes on to show has already been stored.
scheduler::Task<vara::Result<Content>> complete_user_content(SharedString message_content,
                                                             std::vector<std::filesystem::path> file_paths,
                                                             bool search_web, std::int64_t user_message_id,
                                                             Services services) {
  std::vector<SharedString> urls = ai::xmessage_content::find_links(message_content.view());
  if (search_web) {
    auto search = ai::xmessage_content::compute_content_web_search_urls(services.http_client, message_content.str());
    auto found = co_await search;
    // Search results follow the links written in the text: one written link and two results give
    // three URLs, the written one first.
    urls.insert(urls.end(), found.begin(), found.end());
  }
  auto computed = co_await compute_user_content(message_content, std::move(urls), std::move(file_paths), services);
  Content content = CO_TRY(std::move(computed));
  auto updated = co_await update_user_message(services, user_message_id, content);
  CO_TRY(std::move(updated));
  co_return content;
}

}  // namespace

// The turn, services and cx are references used after suspension points, so the caller must keep
// them alive until this task ends. A failure before the rows exist leaves the id cell empty; a
// later one leaves it filled, so finish_turn can still mark the reply as failed.
scheduler::Task<vara::Result<StartedTurn>> start_turn(const ThreadTurn& turn, bool search_web, const Services& services,
                                                      const dore::AsyncApp& cx) {
  auto rows_task =
      CO_TRY(spawn_runtime(cx, create_user_assistant_messages(services, turn.thread_id, turn.message_content)));
  auto rows_result = co_await rows_task;
  UserAssistantMessages rows = CO_TRY(std::move(rows_result));

  // One update does all three steps, so no other main-thread work sees the pair half set up. The
  // messages must be added before registration, because the lookup's result is dereferenced
  // without a check.
  auto registered = cx.update([&](dore::App& app) {
    *turn.assistant_message_id = rows.assistant_message_id;
    add_user_assistant_messages(app, rows.user_message_id, rows.user_content, rows.assistant_message_id, turn.thread);
    register_message(app, turn.message_task_manager, *find_message(app, turn.thread, rows.assistant_message_id),
                     turn.key);
  });
  CO_TRY(std::move(registered));

  auto content_task = CO_TRY(spawn_runtime(
      cx, complete_user_content(turn.message_content, turn.file_paths, search_web, rows.user_message_id, services)));
  auto content_result = co_await content_task;
  Content content = CO_TRY(std::move(content_result));

  // The content is shown only now, after its row was written. The files of a deleted message are
  // removed here because no message would name them any longer, and the turn still goes on.
  auto shown = cx.update([&](dore::App& app) {
    // The user message was deleted while its attachments were being copied.
    if (!set_message_content(app, rows.user_message_id, content, turn.thread)) {
      remove_content_files(app, services, content);
    }
  });
  CO_TRY(std::move(shown));
  co_return StartedTurn{rows.user_message_id, rows.assistant_message_id, std::move(content)};
}

// Senders look the message up again at each step instead of keeping it, since it can be deleted
// while they wait.
std::optional<dore::Entity<xmodels::Message>> find_message(const dore::App& app,
                                                           const dore::Entity<xmodels::Thread>& thread,
                                                           std::int64_t message_id) {
  return xmodels::vec_find(app, thread.read(app).message_vec_entity,
                           [&](const xmodels::Message& m) { return m.id == message_id; });
}

void remove_content_files(dore::App& app, const Services& services, const Content& content) {
  const auto* parts = content.as_parts();
  // Content that is not made of parts, has no parts or holds no file needs no background task.
  if (!parts || std::none_of(parts->begin(), parts->end(),
                             [](const xdb::Part& p) { return std::holds_alternative<xdb::File>(p.kind); })) {
    return;
  }
  // Detached because nobody awaits the removal, and dropping the task would stop it.
  xruntime_app::spawn_on_runtime(app, xmodels::content::delete_content_files({content}, services.files_dir)).detach();
}

// Changes the entity only; no row is written here.
void set_async_status(dore::App& app, const dore::Entity<xmodels::Thread>& thread, std::int64_t message_id,
                      xdb::AsyncStatus::Kind status) {
  auto message = find_message(app, thread, message_id);
  if (!message) return;
  app.update(*message, [&](xmodels::Message& m, dore::Context<xmodels::Message>& cx) {
    m.async_status = xdb::AsyncStatus{status, {}};
    cx.notify();
  });
}

void set_reply_mark(dore::App& app, const dore::Entity<xmodels::Thread>& thread, std::int64_t message_id,
                    const std::optional<xdb::ReplyMark>& mark) {
  if (auto message = find_message(app, thread, message_id)) {
    app.update(*message, [&](xmodels::Message& m, dore::Context<xmodels::Message>& cx) {
      m.reply_mark = mark;
      cx.notify();
    });
  }
  // Queued even when the entity is gone from the thread, so the stored row gets the mark in any
  // case. The closure holds copies because it may run after this call has returned.
  xdb::submit_row_write(app, xdb::RowKey{xdb::name(xdb::MessageIden::Table), message_id},
                        [message_id, mark](sqlite::Connection& connection) {
                          return xdb::message::update_message_reply_mark(connection, message_id, mark);
                        });
}

// A failure already shown takes precedence over the result: steps that return success after
// showing "quota exceeded" still give a failed mark with that text.
std::optional<xdb::ReplyMark> ended_mark(const vara::Result<void>& result,
                                         const std::optional<vara::Error>& shown_failure) {
  if (shown_failure) return xdb::ReplyMark::failed(shown_failure->message());
  if (result) return std::nullopt;
  return xdb::ReplyMark::failed(result.error().message());
}

void finish_turn(const dore::AsyncApp& cx, const dore::Entity<xmodels::Thread>& thread,
                 const AssistantMessageIdCell& assistant_message_id, const std::optional<xdb::ReplyMark>& mark) {
  // An empty cell means that no assistant row was created, so there is nothing to finish.
  if (!*assistant_message_id) return;
  (void)cx.update([&](dore::App& app) {
    // The status is Succeeded for failed turns too: it only says that generation has ended, and
    // the mark tells a failure from a success. The update's own result is ignored, as this is the
    // last step.
    set_async_status(app, thread, **assistant_message_id, xdb::AsyncStatus::Kind::Succeeded);
    set_reply_mark(app, thread, **assistant_message_id, mark);
  });
}

namespace {

// If writing the provider message id fails, the new content is rolled back with it, so the row
// never pairs new content with an old id.
vara::Result<void> store_message_row(sqlite::Connection& connection, std::int64_t message_id,
                                     const std::optional<Content>& content,
                                     const std::optional<SharedString>& provider_message_id) {
  // One commit for both.
  return in_transaction(connection, [&](sqlite::Connection& c) -> vara::Result<void> {
    TRY(xdb::message::update_message_content(c, message_id, content));
    std::optional<std::string_view> id;
    // The view borrows from provider_message_id, which outlives the update below.
    if (provider_message_id) id = provider_message_id->view();
    return xdb::message::update_message_provider_message_id(c, message_id, id);
  });
}

}  // namespace

// Everything is taken by value and moved into the statement, since the connection may come only
// after the caller's own values have gone.
scheduler::Task<vara::Result<void>> write_message_row(Services services, std::int64_t message_id,
                                                      std::optional<Content> content,
                                                      std::optional<SharedString> provider_message_id) {
  auto write = services.statement(
      [message_id, content = std::move(content),
       provider_message_id = std::move(provider_message_id)](sqlite::Connection& connection) -> vara::Result<void> {
        return store_message_row(connection, message_id, content, provider_message_id);
      });
  auto written = co_await write;
  co_return written;
}

// The outer optional tells whether to touch the provider message id at all. None leaves the stored
// id alone, an inner none writes an absent id, and an inner "abc" writes "abc".
void queue_message_row(dore::App& app, std::int64_t message_id, std::optional<Content> content,
                       std::optional<std::optional<SharedString>> provider_message_id) {
  xdb::submit_row_write(app, xdb::RowKey{xdb::name(xdb::MessageIden::Table), message_id},
                        [message_id, content = std::move(content), provider_message_id = std::move(provider_message_id)](
                            sqlite::Connection& connection) -> vara::Result<void> {
                          if (provider_message_id) {
                            return store_message_row(connection, message_id, content, *provider_message_id);
                          }
                          // A single update needs no explicit transaction.
                          return xdb::message::update_message_content(connection, message_id, content);
                        });
}

}  // namespace vantrel_ai_chat::vid_irid
