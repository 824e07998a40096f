// The message pair of one send to a thread, and the user content: both rows are inserted first
// (the user message holding its text, the assistant message empty), then their entities are
// appended to the thread; then the user content is completed (one "link" part per web page named
// in the text, with the page's text, and one "file" part per attachment, copied into the "files"
// folder under a UUID name), stored in the user row and put into the user entity.
//
// Runtime steps (the rows, the content) touch no entity; the entity steps run on the main thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "dore/app/app.h"
#include "scheduler/task/task.h"
#include "vantrel-ai-chat/vid_irid/services/services.h"
#include "vantrel-ai-chat/xmodels/thread/thread.h"
#include "vara/error/error.h"

namespace vantrel_ai_chat::vid_irid {

using xmodels::Content;
using xmodels::SharedString;

struct UserAssistantMessages {
  std::int64_t user_message_id = 0;
  std::int64_t assistant_message_id = 0;
  Content user_content;  // the text alone
};

// A fetched page's body is read up to this many bytes, within this time.
inline constexpr std::size_t kMaxLinkBodyBytes = 4 * 1024 * 1024;
inline constexpr std::chrono::milliseconds kLinkFetchTimeLimit{20'000};

// Inserts the user row (its text) and the empty assistant row, one after the other on one
// connection; a user row stays when the second insert fails.
scheduler::Task<vara::Result<UserAssistantMessages>> create_user_assistant_messages(Services services,
                                                                                    std::int64_t thread_id,
                                                                                    SharedString message_content);
// Appends the user message (not generating) and the assistant message (generating, no content).
void add_user_assistant_messages(dore::App& app, std::int64_t user_message_id, Content user_content,
                                 std::int64_t assistant_message_id, const dore::Entity<xmodels::Thread>& thread);

// The text alone when there are no links and no attachments; otherwise a "text" part, the "link"
// parts of the pages that could be fetched (in link order, whatever their status; a body that is
// not UTF-8 gives an empty text) and the "file" parts of the copies, in attachment order. A copy
// that fails ends it with the error; copies made before stay.
scheduler::Task<vara::Result<Content>> compute_user_content(SharedString message_content,
                                                            std::vector<SharedString> urls,
                                                            std::vector<std::filesystem::path> file_paths,
                                                            Services services);
scheduler::Task<vara::Result<void>> update_user_message(Services services, std::int64_t message_id, Content content);

// Replaces the content of the message with that id in the thread and notifies both; a content
// equal to the message's changes nothing and notifies neither. The thread is notified when it no
// longer holds the message, which gives false.
bool set_message_content(dore::App& app, std::int64_t message_id, std::optional<Content> content,
                         const dore::Entity<xmodels::Thread>& thread);

}  // namespace vantrel_ai_chat::vid_irid
