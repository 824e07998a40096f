/*
 * Builds new message records and applies edits, bookmark changes and deletions to them. An
 * operation looks the message up by thread id and message id in the conversation on screen,
 * changes the entities at once, and then hands the matching database statement to the background.
 * Removing a bookmark is the exception: it works without a match, because the bookmark list also
 * shows messages of conversations that are not open. Bookmark entries are matched by message id
 * and not by entity, since the list may hold its own entity for a message that a thread also
 * shows.
 */
#include "vantrel-ai-chat/xmodels/message/message.h"

#include <fmt/format.h>

#include "vantrel-ai-chat/xdb/iden/iden.h"
#include "vantrel-ai-chat/xdb/message/message.h"
#include "vantrel-ai-chat/xmodels/background/background.h"
#include "vantrel-ai-chat/xmodels/conversation/conversation.h"
#include "vantrel-ai-chat/xmodels/debug/debug_text.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::xmodels {

Message user_message(std::int64_t id, std::int64_t thread_id, std::optional<Content> content) {
  return Message{id,           thread_id,     Role::User,  std::nullopt, std::move(content),
                 std::nullopt, AsyncStatus{}, std::nullopt};
}

Message assistant_message(std::int64_t id, std::int64_t thread_id) {
  return Message{id,
                 thread_id,
                 Role::Assistant,
                 std::nullopt,
                 std::nullopt,
                 std::nullopt,
                 AsyncStatus{AsyncStatus::Kind::Awaiting, {}},
                 xdb::ReplyMark::generating()};
}

std::string debug_text(const Message& message) {
  return fmt::format(
      "Message {{ id: {}, thread_id: {}, role: {}, provider_message_id: {}, content: {}, is_pinned: {}, "
      "async_status: {} }}",
      message.id, message.thread_id, xdb::role_text(message.role), debug::optional_text(message.provider_message_id),
      debug::content(message.content), debug::optional_bool(message.is_pinned),
      debug::async_status(message.async_status));
}

namespace message {

namespace {

// Content and bookmark writes both build their key here, so two writes to one message carry the
// same table and id.
constexpr xdb::RowKey message_row(std::int64_t id) { return xdb::RowKey{xdb::name(xdb::MessageIden::Table), id}; }

// The thread and the message with these ids in the conversation on screen.
struct Found {
  dore::Entity<Thread> thread;
  dore::Entity<Message> message;
};

// Empty when no conversation is open, when the thread is not in it, or when that thread lacks the
// message. A right message id paired with the wrong thread id therefore finds nothing.
std::optional<Found> find_message(const dore::App& app, const ChatWindowModels& models, std::int64_t thread_id,
                                  std::int64_t message_id) {
  if (!models.conversation) return std::nullopt;
  const auto& threads = models.conversation->read(app).thread_vec_entity;
  auto thread = vec_find(app, threads, [&](const Thread& t) { return t.id == thread_id; });
  if (!thread) return std::nullopt;
  auto message =
      vec_find(app, thread->read(app).message_vec_entity, [&](const Message& m) { return m.id == message_id; });
  if (!message) return std::nullopt;
  return Found{std::move(*thread), std::move(*message)};
}

// The closure takes id and flag by value because it can run after this call has returned. `at` is
// the location of the outer caller, passed down from the public operation.
void store_is_pinned(dore::App& app, std::int64_t message_id, bool is_pinned, vara::SourceLocation at) {
  xdb::submit_row_write(
      app, message_row(message_id),
      [message_id, is_pinned](sqlite::Connection& connection) {
        return xdb::message::update_message_is_pinned(connection, message_id, is_pinned);
      },
      at);
}

// Drops every entry with this id, duplicates included, and keeps the order of the rest. An id that
// is not in the list leaves the same entries.
void remove_bookmarks(dore::App& app, const ChatWindowModels& models, std::int64_t message_id) {
  // The kept entries are gathered before the update starts, because the id test has to read each
  // entity through the App.
  std::vector<dore::Entity<Message>> kept;
  for (const auto& entity : models.bookmark_vec_entity.read(app).items) {
    if (message_id_differs(message_id, entity, app)) kept.push_back(entity);
  }
  app.update(models.bookmark_vec_entity, [&](dore::VecEntity<Message>& vec, dore::Context<dore::VecEntity<Message>>&) {
    vec.items = std::move(kept);
  });
}

}  // namespace

bool message_id_differs(std::int64_t message_id, const dore::Entity<Message>& entity, const dore::App& app) {
  return entity.read(app).id != message_id;
}

bool update_message_content(dore::App& app, const ChatWindowModels& models, std::int64_t thread_id,
                            std::int64_t message_id, std::optional<Content> content, vara::SourceLocation at) {
  auto found = find_message(app, models, thread_id, message_id);
  if (!found) return false;
  app.update(found->message, [&](Message& m, dore::Context<Message>& cx) {
    // Copied, not moved: the statement below still needs the content and takes the original by
    // move.
    m.content = content;
    cx.notify();
  });
  xdb::submit_row_write(
      app, message_row(message_id),
      [message_id, content = std::move(content)](sqlite::Connection& connection) {
        return xdb::message::update_message_content(connection, message_id, content);
      },
      at);
  return true;
}

void change_bookmarked_message(dore::App& app, const ChatWindowModels& models, std::int64_t thread_id,
                               std::int64_t message_id, vara::SourceLocation at) {
  auto found = find_message(app, models, thread_id, message_id);
  if (!found) return;
  bool is_pinned = app.update(found->message, [](Message& m, dore::Context<Message>& cx) {
    // An absent flag counts as not bookmarked, so the first flip gives true. The flip back gives
    // false, not absent, which is why the dereference below always has a value.
    m.is_pinned = !m.is_pinned.value_or(false);
    cx.notify();
    return *m.is_pinned;
  });
  XLOG_DEBUG("vantrel_ai_chat::xmodels::message::change_bookmarked_message", "message_id={}, is_pinned={}", message_id,
             is_pinned);
  if (is_pinned) {
    // The list gets the entity that the thread holds, so a later change to it shows in both
    // places.
    vec_insert(app, models.bookmark_vec_entity, 0, found->message);
  } else {
    remove_bookmarks(app, models, message_id);
  }
  store_is_pinned(app, message_id, is_pinned, at);
}

void delete_bookmarked_message(dore::App& app, const ChatWindowModels& models, std::int64_t thread_id,
                               std::int64_t message_id, vara::SourceLocation at) {
  // Done before the lookup and whatever its result, so a bookmark from a conversation that is not
  // open still disappears.
  remove_bookmarks(app, models, message_id);
  if (auto found = find_message(app, models, thread_id, message_id)) {
    // Cleared rather than flipped: a flag that was somehow unset must not become set.
    app.update(found->message, [](Message& m, dore::Context<Message>& cx) {
      m.is_pinned = false;
      cx.notify();
    });
  }
  // Writes a fixed false, so repeating the call leads to the same row value.
  store_is_pinned(app, message_id, false, at);
}

void delete_message(dore::App& app, const ChatWindowModels& models, std::int64_t thread_id, std::int64_t message_id,
                    vara::SourceLocation at) {
  auto found = find_message(app, models, thread_id, message_id);
  // Without a match the row and its files stay too, unlike the removal of a bookmark, which writes
  // the row regardless.
  if (!found) return;
  std::vector<Content> contents;
  // The content is copied out while the entity is still in reach; the file removal runs in the
  // background and needs its own list. A message without content gives an empty list.
  if (const auto& content = found->message.read(app).content) contents.push_back(*content);
  // The statement is only prepared here. It is passed on to follow the file removal, as the files
  // are known from the content and the row goes last.
  auto statement = statement_future(app, [message_id](sqlite::Connection& connection) {
    return xdb::message::delete_message(connection, message_id);
  });
  run_in_background(
      app, remove_files_then(std::move(contents), xdb::ChatStore::global(app).files_dir(), std::move(statement)), at);
  dore::vec_remove(app, found->thread.read(app).message_vec_entity,
                   [&](const Message& m) { return m.id == message_id; });
  // A deleted message must not stay behind as a bookmark.
  remove_bookmarks(app, models, message_id);
}

}  // namespace message
}  // namespace vantrel_ai_chat::xmodels
