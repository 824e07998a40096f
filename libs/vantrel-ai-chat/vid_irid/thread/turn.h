// One turn of a thread: what a sender needs to answer a user message with the thread's model, and
// the steps every sender shares. The first steps store the message pair and show it, complete the
// user content (links, attachments, web-search results) and store it; the last step marks the
// assistant message finished, whatever happened before, unless the chain was stopped (dropped),
// and leaves a failure's text as its mark.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "ai/provider/provider_model.h"
#include "dore/app/app.h"
#include "scheduler/task/task.h"
#include "vantrel-ai-chat/vid_irid/message_task/message_task_manager.h"
#include "vantrel-ai-chat/vid_irid/services/services.h"
#include "vantrel-ai-chat/vid_irid/thread/user_content.h"
#include "vantrel-ai-chat/xmodels/thread/thread.h"
#include "vara/error/error.h"

namespace vantrel_ai_chat::vid_irid {

// The assistant message's id, once its row exists; shared by the steps of one chain, which all
// run on the main thread where they read it.
using AssistantMessageIdCell = std::shared_ptr<std::optional<std::int64_t>>;

struct ThreadTurn {
  dore::Entity<xmodels::Thread> thread;
  std::int64_t thread_id = 0;
  ai::provider::Provider provider;
  ai::provider::ModelEntry model;
  SharedString message_content;
  std::vector<std::filesystem::path> file_paths;
  GenerationKey key;
  dore::Entity<MessageTaskManager> message_task_manager;
  AssistantMessageIdCell assistant_message_id = std::make_shared<std::optional<std::int64_t>>();
};

struct StartedTurn {
  std::int64_t user_message_id = 0;
  std::int64_t assistant_message_id = 0;
  Content user_content;  // complete, as stored
};

// The shared first steps. `search_web` adds the results of a web search for the message text to
// the links written in it.
scheduler::Task<vara::Result<StartedTurn>> start_turn(const ThreadTurn& turn, bool search_web, const Services& services,
                                                      const dore::AsyncApp& cx);

// The message of that id in the thread, if it is still there.
std::optional<dore::Entity<xmodels::Message>> find_message(const dore::App& app,
                                                           const dore::Entity<xmodels::Thread>& thread,
                                                           std::int64_t message_id);

// Removes, in the background, the stored files that `content` names: the media written for a
// message that was deleted meanwhile, which nothing refers to any more.
void remove_content_files(dore::App& app, const Services& services, const Content& content);

// Sets the message's generation state (when it is still in the thread) and notifies it.
void set_async_status(dore::App& app, const dore::Entity<xmodels::Thread>& thread, std::int64_t message_id,
                      xdb::AsyncStatus::Kind status);
// Sets the reply's mark (none: it finished) in its entity, when still in the thread, and in its
// row, behind the row's earlier writes.
void set_reply_mark(dore::App& app, const dore::Entity<xmodels::Thread>& thread, std::int64_t message_id,
                    const std::optional<xdb::ReplyMark>& mark);
// The mark of a generation whose steps ended with `result`, or with a failure already shown by its
// toast (`shown_failure`, which the steps do not return): the error's text, none for success.
std::optional<xdb::ReplyMark> ended_mark(const vara::Result<void>& result,
                                         const std::optional<vara::Error>& shown_failure = std::nullopt);
// The last step: the message named by the cell, if still there, is finished, with `mark`.
void finish_turn(const dore::AsyncApp& cx, const dore::Entity<xmodels::Thread>& thread,
                 const AssistantMessageIdCell& assistant_message_id, const std::optional<xdb::ReplyMark>& mark);

// Writes the message's content and its provider message id, in one transaction.
scheduler::Task<vara::Result<void>> write_message_row(Services services, std::int64_t message_id,
                                                      std::optional<Content> content,
                                                      std::optional<SharedString> provider_message_id);
// Queues the content (and, when given, the provider message id) of a finished media reply behind
// the row's earlier writes, like every other write of a message's row, so that an edit or a mark
// made afterwards lands after it.
void queue_message_row(dore::App& app, std::int64_t message_id, std::optional<Content> content,
                       std::optional<std::optional<SharedString>> provider_message_id);

}  // namespace vantrel_ai_chat::vid_irid
