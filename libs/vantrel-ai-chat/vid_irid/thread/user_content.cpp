/*
 * Writes one exchange to the database and to the screen, in steps the caller runs in order: the
 * row pair, its entities, then the finished content. create_user_assistant_messages gives the two
 * ids that add_user_assistant_messages puts on the thread's list. compute_user_content builds the
 * full content without touching database or entities; update_user_message then stores it in the
 * row, and set_message_content shows it. The steps share no state here: the message id ties them
 * together.
 */
#include "vantrel-ai-chat/vid_irid/thread/user_content.h"

#include "scheduler/join/join_all.h"
#include "vantrel-ai-chat/vid_irid/services/time_limit.h"
#include "vantrel-ai-chat/vid_irid/services/transaction.h"
#include "vantrel-ai-chat/xdb/message/message.h"
#include "vara/text/text.h"
#include "vara/text/utf8.h"
#include "xfile/file/file.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::vid_irid {

namespace {

constexpr std::string_view kCreateTarget = "vantrel_ai_chat::vid_irid::thread::create_user_assistant_messages";
constexpr std::string_view kAddTarget = "vantrel_ai_chat::vid_irid::thread::add_user_assistant_messages";
constexpr std::string_view kContentTarget = "vantrel_ai_chat::vid_irid::thread::compute_user_content";

// Returns the content it was given along with both ids, so the caller can build the user's entity
// without reading the row back.
vara::Result<UserAssistantMessages> insert_pair(sqlite::Connection& connection, std::int64_t thread_id,
                                                const Content& user_content) {
  // One commit: a program that ends meanwhile leaves no reply that is not marked as being written.
  auto ids =
      TRY(in_transaction(connection, [&](sqlite::Connection& c) -> vara::Result<std::pair<std::int64_t, std::int64_t>> {
        auto user = TRY(xdb::message::create_message(c, thread_id, xdb::Role::User, user_content));
        // The assistant row starts with no content at all. It must be inserted before the mark is
        // set, because the mark is addressed by the id this insert returns.
        auto assistant = TRY(xdb::message::create_message(c, thread_id, xdb::Role::Assistant, std::nullopt));
        TRY(xdb::message::update_message_reply_mark(c, assistant, xdb::ReplyMark::generating()));
        return std::pair(user, assistant);
      }));
  auto [user, assistant] = ids;
  XLOG_DEBUG(kCreateTarget, "user_message_id={}", user);
  XLOG_DEBUG(kCreateTarget, "assistant_message_id={}", assistant);
  return UserAssistantMessages{user, assistant, user_content};
}

// The page's body as text, read up to the size limit (cut at a character boundary).
scheduler::Task<vara::Result<std::string>> fetch_page(std::shared_ptr<http_client::HttpClient> client,
                                                      std::string url) {
  auto sent = co_await client->get(url, http_client::HttpBody::empty(), true);
  http_client::Response response = CO_TRY(std::move(sent));
  std::string body;
  for (;;) {
    auto chunk = co_await response.body.next_chunk();
    auto bytes = CO_TRY(std::move(chunk));
    // An empty chunk value is the end of the body. A read error has already left through CO_TRY
    // above, and the text gathered until then is dropped with it.
    if (!bytes) break;
    body += *bytes;
    // The test comes after the append, so the body can pass the limit by part of a chunk before it
    // is cut: 4,194,300 bytes plus a chunk of 100 are cut back to 4,194,304 or a few bytes less.
    if (body.size() >= kMaxLinkBodyBytes) {
      body.resize(vara::floor_char_boundary(body, kMaxLinkBodyBytes));
      break;
    }
  }
  // The whole body is judged at once, after the cut. A cut through the middle of a character would
  // fail this test and blank an otherwise good page.
  if (!vara::is_valid_utf8(body)) body.clear();
  co_return body;
}

// Reports only through *out, which stays empty on failure, so one bad link does not stop the
// others. The slot must outlive the task. A page whose body was cleared still fills it, with empty
// text.
scheduler::Task<void> fetch_link(Services services, SharedString url, std::optional<xdb::Link>* out) {
  XLOG_DEBUG(kContentTarget, "url={}", url.view());
  auto fetch = within_time(*services.runtime, fetch_page(services.http_client, url.str()), kLinkFetchTimeLimit);
  auto fetched = co_await fetch;
  // There are two layers: the outer one is empty when the time ran out, the inner one carries
  // fetch_page's own error.
  if (!fetched) {
    XLOG_ERROR(kContentTarget, "fetching {} took longer than {} ms", url.view(), kLinkFetchTimeLimit.count());
    co_return;
  }
  if (!*fetched) {
    XLOG_ERROR(kContentTarget, "{}", fetched->error().chain());
    co_return;
  }
  *out = xdb::Link{url, SharedString(**fetched)};
}

}  // namespace

scheduler::Task<vara::Result<UserAssistantMessages>> create_user_assistant_messages(Services services,
                                                                                    std::int64_t thread_id,
                                                                                    SharedString message_content) {
  // The closure owns the id and the content, so it does not depend on this coroutine's parameters.
  auto created_task =
      services.statement([thread_id, content = Content::text(message_content.view())](sqlite::Connection& connection) {
        return insert_pair(connection, thread_id, content);
      });
  auto created = co_await created_task;
  co_return created;
}

void add_user_assistant_messages(dore::App& app, std::int64_t user_message_id, Content user_content,
                                 std::int64_t assistant_message_id, const dore::Entity<xmodels::Thread>& thread) {
  const xmodels::Thread& value = thread.read(app);
  XLOG_DEBUG(kAddTarget, "add_user_assistant_messages");
  XLOG_DEBUG(kAddTarget, "thread_id={}", value.id);
  XLOG_DEBUG(kAddTarget, "user_message_id={}", user_message_id);
  XLOG_DEBUG(kAddTarget, "assistant_message_id={}", assistant_message_id);
  auto messages = value.message_vec_entity;
  xmodels::vec_push(app, messages, xmodels::user_message(user_message_id, value.id, std::move(user_content)));
  app.notify(messages.entity_id());
  xmodels::vec_push(app, messages, xmodels::assistant_message(assistant_message_id, value.id));
  app.notify(messages.entity_id());
}

scheduler::Task<vara::Result<Content>> compute_user_content(SharedString message_content,
                                                            std::vector<SharedString> urls,
                                                            std::vector<std::filesystem::path> file_paths,
                                                            Services services) {
  XLOG_DEBUG(kContentTarget, "compute_user_content");
  // This is the same plain text value that create_user_assistant_messages stored, not a list
  // holding a single text part.
  if (urls.empty() && file_paths.empty()) co_return Content::text(message_content.view());
  Content::Parts parts = {xdb::Part::text(message_content.view())};

  // The pages are fetched at the same time; the parts keep the order of the links.
  std::vector<std::optional<xdb::Link>> links(urls.size());
  std::vector<scheduler::Task<void>> fetches;
  // Each fetch keeps a pointer into links, so that vector is sized beforehand and must not grow or
  // be read until the join is done. With three urls of which the second fails, links[1] stays
  // empty and the parts get links 0 and 2.
  for (std::size_t i = 0; i < urls.size(); ++i) fetches.push_back(fetch_link(services, urls[i], &links[i]));
  co_await scheduler::join_all(std::move(fetches));
  for (auto& link : links) {
    if (link) parts.push_back(xdb::Part::link(std::move(*link)));
  }

  for (const auto& source : file_paths) {
    auto copied_task = xfile::copy_file(services.blocking(), source, xfile::new_target_path(services.files_dir));
    auto copied = co_await copied_task;
    xfile::StoredFile stored = CO_TRY(std::move(copied));
    std::string name = source.filename().string();
    std::optional<SharedString> file_name;
    // A path without a last component, or a name that is not UTF-8, leaves the name unset; the
    // file is attached all the same.
    if (!name.empty() && vara::is_valid_utf8(name)) file_name = SharedString(name);
    parts.push_back(
        xdb::Part::file(xdb::File{SharedString(xfile::path_text(stored.path)), file_name, stored.file_type}));
  }
  co_return Content::parts(std::move(parts));
}

// Changes the stored row only; the entity on screen keeps its old content until
// set_message_content runs.
scheduler::Task<vara::Result<void>> update_user_message(Services services, std::int64_t message_id, Content content) {
  XLOG_DEBUG("vantrel_ai_chat::vid_irid::thread::update_user_message", "update_user_message");
  auto update = services.statement([message_id, content = std::move(content)](sqlite::Connection& connection) {
    return xdb::message::update_message_content(connection, message_id, content);
  });
  auto updated = co_await update;
  co_return updated;
}

bool set_message_content(dore::App& app, std::int64_t message_id, std::optional<Content> content,
                         const dore::Entity<xmodels::Thread>& thread) {
  // A copy of the list of handles, so the loop does not walk storage owned by the app while
  // app.update changes the app.
  auto messages = thread.read(app).message_vec_entity.read(app).items;
  bool found = false;
  bool changed = false;
  for (const auto& message : messages) {
    app.update(message, [&](xmodels::Message& m, dore::Context<xmodels::Message>& cx) {
      if (m.id != message_id) return;
      found = true;
      // The content written back is most often the one shown already (a text without links or
      // attachments): nothing to draw again.
      if (m.content == content) return;
      // Copied rather than moved, because the loop goes on and content must still be whole for
      // later comparisons.
      m.content = content;
      changed = true;
      cx.notify();
    });
  }
  if (changed || !found) app.notify(thread.entity_id());
  return found;
}

}  // namespace vantrel_ai_chat::vid_irid
