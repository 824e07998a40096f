/*
 * Changes the entities on the app side at once and leaves the database work to follow. A flag
 * change is written to the entities and then submitted as a row write keyed by table and id. A
 * deletion is a chain: read the threads and messages, clean up bookmarks and files from what was
 * read, then delete the row. Deleting the temporary conversations reads their ids and sends each
 * one through that same chain.
 */
#include "vantrel-ai-chat/xmodels/conversation/conversation.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "vantrel-ai-chat/xdb/conversation/conversation.h"
#include "vantrel-ai-chat/xdb/iden/iden.h"
#include "vantrel-ai-chat/xdb/thread/thread.h"
#include "vantrel-ai-chat/xmodels/background/background.h"
#include "vantrel-ai-chat/xmodels/conversation_preview/conversation_preview.h"
#include "vantrel-ai-chat/xmodels/debug/debug_text.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::xmodels {

std::string debug_text(const Conversation& conversation) {
  return fmt::format(
      "Conversation {{ id: {}, name: {}, provider_id: {}, is_temporary: {}, is_web_search_enabled: {} }}",
      conversation.id, debug::optional_text(conversation.name), debug::optional_text(conversation.provider_id),
      conversation.is_temporary, conversation.is_web_search_enabled);
}

// The output also starts with "Conversation", but it ends with the pinned flag where the other
// form has the web-search flag.
std::string debug_text(const ConversationPreview& preview) {
  return fmt::format("Conversation {{ id: {}, name: {}, provider_id: {}, is_temporary: {}, is_pinned: {} }}",
                     preview.id, debug::optional_text(preview.name), debug::optional_text(preview.provider_id),
                     debug::optional_bool(preview.is_temporary), debug::optional_bool(preview.is_pinned));
}

namespace conversation {

namespace {

// The web-search, temporary and pinned writes of one conversation share this key, so they belong
// to the same row for submit_row_write.
constexpr xdb::RowKey conversation_row(std::int64_t id) {
  return xdb::RowKey{xdb::name(xdb::ConversationIden::Table), id};
}

// Selects both the field to set and the statement to run, which lets the two public toggles share
// update_flag.
enum class Flag { WebSearch, Temporary };

void update_flag(dore::App& app, const ChatWindowModels& models, std::int64_t conversation_id, bool current, Flag flag,
                 vara::SourceLocation at) {
  // The new value comes from the caller's view, not from the entities: two calls that both pass
  // current = false both set true. A caller that toggles repeatedly must read the flag again
  // before each call.
  bool value = !current;
  const auto& previews = models.conversation_preview_vec_entity;
  auto preview = vec_find(app, previews, [&](const ConversationPreview& p) { return p.id == conversation_id; });
  // The conversation on screen may be absent or a different one. Its entity is then left alone,
  // but the row is still written.
  if (models.conversation && models.conversation->read(app).id == conversation_id) {
    app.update(*models.conversation, [&](Conversation& c, dore::Context<Conversation>&) {
      (flag == Flag::WebSearch ? c.is_web_search_enabled : c.is_temporary) = value;
    });
  }
  // The statement captures its values by copy, because it may run after this function has
  // returned.
  xdb::submit_row_write(
      app, conversation_row(conversation_id),
      [conversation_id, value, flag](sqlite::Connection& connection) {
        return flag == Flag::WebSearch
                   ? xdb::conversation::update_conversation_is_web_search_enabled(connection, conversation_id, value)
                   : xdb::conversation::update_conversation_is_temporary(connection, conversation_id, value);
      },
      at);
  if (preview) {
    app.update(*preview, [&](ConversationPreview& p, dore::Context<ConversationPreview>&) {
      (flag == Flag::WebSearch ? p.is_web_search_enabled : p.is_temporary) = value;
    });
    // The flag lives in the item's own entity, so the list entity is notified separately.
    app.notify(previews.entity_id());
  }
}

// The handles and the path are taken by value so that the coroutine owns them across its
// suspensions.
scheduler::Task<vara::Result<void>> clean_up_conversation(
    scheduler::Task<vara::Result<std::vector<xdb::ThreadMessages>>> read, VecHandle<Message> bookmarks,
    std::filesystem::path files_dir, dore::AsyncApp cx) {
  auto read_threads = co_await read;
  // A failed read returns here, before any bookmark or file is touched.
  std::vector<xdb::ThreadMessages> threads = CO_TRY(std::move(read_threads));
  std::vector<std::int64_t> thread_ids;
  for (const auto& thread : threads) thread_ids.push_back(thread.thread.id);
  auto removed = cx.update([&](dore::App& app) {
    vec_retain(app, bookmarks, [&](const Message& m) {
      return std::find(thread_ids.begin(), thread_ids.end(), m.thread_id) == thread_ids.end();
    });
  });
  // A failure to update the bookmarks is only logged, and the file clean-up still goes ahead.
  if (!removed) XLOG_ERROR("vantrel_ai_chat::xmodels::conversation::delete_conversation", "{}", removed.error());
  for (auto& thread : threads) {
    // The contents are moved out of the messages, which are not used again. Messages without
    // content are skipped.
    std::vector<Content> contents;
    for (auto& message : thread.messages) {
      if (message.content) contents.push_back(std::move(*message.content));
    }
    // One detached task per thread: the row deletion does not wait for the files to go. The path
    // is copied for each task, while the contents are moved into it.
    auto spawned = cx.update([&](dore::App& app) {
      xruntime_app::spawn_on_runtime(app, content::delete_content_files(std::move(contents), files_dir)).detach();
    });
    // Unlike the bookmark step, an error here is returned, and delete_after_clean_up then does not
    // go on to the statement.
    CO_TRY(std::move(spawned));
  }
  co_return vara::Result<void>{};
}

// The order matters: deleting the row takes its threads and messages with it, so the read inside
// clean_up must have finished first. An error from clean_up is returned without awaiting the
// statement.
scheduler::Task<vara::Result<void>> delete_after_clean_up(scheduler::Task<vara::Result<void>> clean_up,
                                                          scheduler::Task<vara::Result<void>> statement) {
  auto cleaned = co_await clean_up;
  CO_TRY(std::move(cleaned));
  auto deleted = co_await statement;
  co_return deleted;
}

scheduler::Task<vara::Result<void>> delete_each_temporary(scheduler::Task<vara::Result<std::vector<std::int64_t>>> read,
                                                          ChatWindowModels models, vara::SourceLocation at,
                                                          dore::AsyncApp cx) {
  auto read_ids = co_await read;
  std::vector<std::int64_t> ids = CO_TRY(std::move(read_ids));
  XLOG_DEBUG("vantrel_ai_chat::xmodels::conversation::delete_temporary_conversations",
             "temporary_conversation_ids=[{}]", fmt::join(ids, ", "));
  // Drops the previews of all ids in one pass, so the filter in delete_conversation finds nothing
  // more to remove for them.
  auto removed = cx.update([&](dore::App& app) {
    vec_retain(app, models.conversation_preview_vec_entity,
               [&](const ConversationPreview& p) { return std::find(ids.begin(), ids.end(), p.id) == ids.end(); });
  });
  if (!removed)
    XLOG_ERROR("vantrel_ai_chat::xmodels::conversation::delete_temporary_conversations", "{}", removed.error());
  for (std::int64_t id : ids) {
    // delete_conversation only starts its work, so this task can end before the rows are gone. A
    // failed update is logged and the loop goes on with the next id.
    auto deleted = cx.update([&](dore::App& app) { delete_conversation(app, id, models, at); });
    if (!deleted) {
      XLOG_ERROR("vantrel_ai_chat::xmodels::conversation::delete_temporary_conversations", "{}", deleted.error());
    }
  }
  co_return vara::Result<void>{};
}

}  // namespace

void update_conversation_is_web_search_enabled(dore::App& app, const ChatWindowModels& models,
                                               std::int64_t conversation_id, bool current, vara::SourceLocation at) {
  update_flag(app, models, conversation_id, current, Flag::WebSearch, at);
}

void update_conversation_is_temporary(dore::App& app, const ChatWindowModels& models, std::int64_t conversation_id,
                                      bool current, vara::SourceLocation at) {
  update_flag(app, models, conversation_id, current, Flag::Temporary, at);
}

void change_conversation_is_pinned(dore::App& app, const ChatWindowModels& models, std::int64_t conversation_id,
                                   vara::SourceLocation at) {
  const auto& previews = models.conversation_preview_vec_entity;
  auto preview = vec_find(app, previews, [&](const ConversationPreview& p) { return p.id == conversation_id; });
  // The current state is read from the preview itself, so without one there is nothing to flip or
  // store.
  if (!preview) return;
  bool is_pinned = app.update(*preview, [](ConversationPreview& p, dore::Context<ConversationPreview>&) {
    // An unset flag counts as false: the first flip gives true, the second false, and it does not
    // return to unset.
    p.is_pinned = !p.is_pinned.value_or(false);
    return *p.is_pinned;
  });
  app.notify(previews.entity_id());
  xdb::submit_row_write(
      app, conversation_row(conversation_id),
      [conversation_id, is_pinned](sqlite::Connection& connection) {
        return xdb::conversation::update_conversation_is_pinned(connection, conversation_id, is_pinned);
      },
      at);
}

void delete_conversation(dore::App& app, std::int64_t conversation_id, const ChatWindowModels& models,
                         vara::SourceLocation at) {
  const auto& previews = models.conversation_preview_vec_entity;
  // Reads before anything is removed, because the stored messages are the source of the file names
  // and thread ids.
  auto read = xdb::spawn_statement(
      app,
      [conversation_id](sqlite::Connection& connection) {
        return xdb::thread::read_conversation_threads_messages(connection, conversation_id);
      },
      at);
  // Runs as an app task because the clean-up needs an AsyncApp to reach the bookmark entities. The
  // lambda is mutable so that it can move its captures into the coroutine.
  auto clean_up = app.spawn(
      [read = std::move(read), bookmarks = models.bookmark_vec_entity,
       files_dir = xdb::ChatStore::global(app).files_dir()](dore::AsyncApp cx) mutable {
        return clean_up_conversation(std::move(read), std::move(bookmarks), std::move(files_dir), std::move(cx));
      },
      at);
  auto statement = statement_future(app, [conversation_id](sqlite::Connection& connection) {
    return xdb::conversation::delete_conversation(connection, conversation_id);
  });
  run_in_background(app, delete_after_clean_up(std::move(clean_up), std::move(statement)), at);
  // Runs without waiting for the background work, so the sidebar changes even if the row is later
  // kept because of an error.
  vec_retain(app, previews, [&](const ConversationPreview& p) { return p.id != conversation_id; });
  app.notify(previews.entity_id());
}

void delete_temporary_conversations(dore::App& app, const ChatWindowModels& models, vara::SourceLocation at) {
  auto read = xdb::spawn_statement(
      app, [](sqlite::Connection& connection) { return xdb::conversation::read_temporary_conversations(connection); },
      at);
  // The models and the source location are copied into the task, which outlives this call. Passing
  // the location on keeps errors logged at the original caller.
  auto task = app.spawn(
      [read = std::move(read), models, at](dore::AsyncApp cx) mutable {
        return delete_each_temporary(std::move(read), std::move(models), at, std::move(cx));
      },
      at);
  app.detach_and_log_err(std::move(task), at);
}

}  // namespace conversation
}  // namespace vantrel_ai_chat::xmodels
