/*
 * Turns stored rows and drafts into thread entities, merges streamed content into a message
 * entity, and takes a deleted thread out of the window's lists. A row becomes a Thread with its
 * own message list, which is filled before the Thread itself becomes an entity. Streaming works on
 * a copy of the message's content and puts it back in one update, so observers see either the old
 * or the merged content. Deletion hands the store and file work to the background and changes the
 * lists without waiting for it.
 */
#include "vantrel-ai-chat/xmodels/thread/thread.h"

#include "vantrel-ai-chat/xdb/content/content_json.h"
#include "vantrel-ai-chat/xdb/iden/iden.h"
#include "vantrel-ai-chat/xdb/message/message.h"
#include "vantrel-ai-chat/xdb/thread/thread.h"
#include "vantrel-ai-chat/xmodels/background/background.h"
#include "vantrel-ai-chat/xmodels/conversation/conversation.h"
#include "vantrel-ai-chat/xmodels/debug/debug_text.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::xmodels {

// Each call makes a fresh list, so two Threads built from the same row do not share messages.
Thread thread_from_row(dore::App& app, const xdb::Thread& row) {
  return Thread{row.id, row.conversation_id, new_vec_entity<Message>(app), row.settings};
}

Thread thread_from_transient(dore::App& app, std::int64_t id, std::int64_t conversation_id,
                             const TransientThread& draft) {
  return Thread{id, conversation_id, new_vec_entity<Message>(app), draft};
}

dore::Entity<Thread> new_thread_entity(dore::App& app, const xdb::ThreadMessages& read) {
  Thread thread = thread_from_row(app, read.thread);
  for (const auto& message : read.messages) vec_push(app, thread.message_vec_entity, message);
  return app.new_entity<Thread>(std::move(thread));
}

namespace thread {

namespace {

constexpr std::string_view kTarget = "vantrel_ai_chat::xmodels::thread::thread";

// Keeps neighbouring text in one piece: "Hel" then "lo" gives the plain text "Hello". After a file
// part there is no text to extend, so the new text becomes a part of its own.
void append_text(std::optional<Content>& content, std::string_view text) {
  if (!content) {
    content = Content::text(text);
    return;
  }
  if (const auto* plain = content->as_text()) {
    std::string joined(plain->text.view());
    joined += text;
    content = Content::text(joined);
    return;
  }
  // What is neither empty nor plain text is taken as a part list; std::get throws on any other
  // alternative.
  auto& parts = std::get<Content::Parts>(content->value);
  if (!parts.empty()) {
    if (auto* last = std::get_if<xdb::Part::Text>(&parts.back().kind)) {
      std::string joined(last->text.view());
      joined += text;
      last->text = SharedString(joined);
      return;
    }
  }
  parts.push_back(xdb::Part::text(text));
}

// Text parts go through append_text, so a text part that follows text never starts a second one,
// and plain text stays plain until the first part of another kind arrives.
void append_part(std::optional<Content>& content, xdb::Part part) {
  if (const auto* text = std::get_if<xdb::Part::Text>(&part.kind)) {
    append_text(content, text->text.view());
    return;
  }
  if (!content) {
    content = Content::parts({std::move(part)});
  } else if (const auto* plain = content->as_text()) {
    // The old text is read into the new list before the assignment replaces the content that plain
    // points into.
    content = Content::parts({xdb::Part{xdb::Part::Text{plain->text}}, std::move(part)});
  } else {
    std::get<Content::Parts>(content->value).push_back(std::move(part));
  }
}

}  // namespace

vara::Result<void> append_message_content(dore::App& app, const VecHandle<Message>& message_vec_entity,
                                          std::int64_t message_id, std::optional<Content> delta,
                                          std::optional<SharedString> provider_message_id) {
  auto entity = vec_find(app, message_vec_entity, [&](const Message& m) { return m.id == message_id; });
  if (!entity) return {};
  const Message& before = entity->read(app);
  XLOG_DEBUG(kTarget, "provider_message_id={}", debug::optional_text(provider_message_id));
  XLOG_DEBUG(kTarget, "message={}", debug_text(before));

  // The chat engine stores the message after each item, so the entity must never hold what the
  // row cannot: a part with no stored form is refused here. Text always has one, and what the
  // message held was checked when it came, so only the new parts are encoded.
  if (delta && !delta->as_text()) {
    if (auto encoded = xdb::write_content_json(*delta); !encoded) {
      return vara::fail(std::move(encoded).error().context(
          fmt::format("message content cannot be stored: message_id={}", message_id)));
    }
  }
  std::optional<Content> content = before.content;
  if (delta) {
    if (const auto* text = delta->as_text()) {
      append_text(content, text->text.view());
    } else {
      for (auto& part : std::get<Content::Parts>(delta->value)) append_part(content, std::move(part));
    }
  }
  app.update(*entity, [&](Message& m, dore::Context<Message>& cx) {
    // Without a delta this puts back an equal copy, and the update still notifies.
    m.content = std::move(content);
    if (provider_message_id) m.provider_message_id = std::move(provider_message_id);
    cx.notify();
  });
  return {};
}

void delete_thread(dore::App& app, const ChatWindowModels& models, std::int64_t thread_id, vara::SourceLocation at) {
  if (!models.conversation) return;
  const auto& threads = models.conversation->read(app).thread_vec_entity;
  auto thread = vec_find(app, threads, [&](const Thread& t) { return t.id == thread_id; });
  if (!thread) return;
  // Contents are copied out now, because the background step needs their file references after the
  // list has dropped the thread.
  std::vector<Content> contents;
  for (const auto& message : thread->read(app).message_vec_entity.read(app).items) {
    if (const auto& content = message.read(app).content) contents.push_back(*content);
  }
  auto statement = statement_future(
      app, [thread_id](sqlite::Connection& connection) { return xdb::thread::delete_thread(connection, thread_id); });
  run_in_background(
      app,
      statement_then_remove_files(std::move(statement), std::move(contents), xdb::ChatStore::global(app).files_dir()),
      at);
  vec_retain(app, threads, [&](const Thread& t) { return t.id != thread_id; });
  app.notify(threads.entity_id());
  // The thread's messages go with its row; their bookmarks must not stay behind.
  vec_retain(app, models.bookmark_vec_entity, [&](const Message& m) { return m.thread_id != thread_id; });
}

}  // namespace thread
}  // namespace vantrel_ai_chat::xmodels
