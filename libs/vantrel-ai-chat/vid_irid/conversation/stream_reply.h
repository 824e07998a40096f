// The streaming of a language-model reply into an assistant message, shared by a send and a
// regeneration. The stream is read ahead on the runtime, each item's media stored there; the main
// thread takes every item that has arrived at once and appends them to the message, in order, in
// one update (one change of the message, one frame), so a slow frame takes many deltas instead of
// drawing each; while the reply streams it takes them at most once a display frame (60 Hz), so a
// fast stream draws the window once a frame instead of as often as the main thread can, and the
// end of the stream at once. The message's row follows through a ReplyRowWriter (at most one write every
// 100 ms, in order, the finished row at once), so the stream is read without waiting for the disk.
// An error item or a failed row write ends the streaming with its error; what arrived before it
// stays. A message deleted meanwhile makes the remaining items be ignored.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "ai/language_model/dispatch.h"
#include "ai/language_model/request.h"
#include "ai/language_model/response.h"
#include "ai/provider/provider.h"
#include "dore/app/app.h"
#include "scheduler/task/task.h"
#include "vantrel-ai-chat/vid_irid/services/services.h"
#include "vantrel-ai-chat/xmodels/thread/thread.h"

namespace vantrel_ai_chat::vid_irid {

// A reply being received, with the provider it came from (the stream may refer to it).
struct LiveReply {
  ai::provider::Provider provider;
  std::optional<ai::language_model::LanguageModelResponseStream> stream;
};

// Sends the request; the runtime future of the provider request step.
scheduler::Task<vara::Result<std::shared_ptr<LiveReply>>> open_reply(ai::provider::Provider provider,
                                                                     ai::language_model::LanguageModelRequest request);

// What the message holds when the stream starts.
enum class StreamInto {
  EmptyMessage,  // a new assistant message
  // A regeneration: the old reply stays, in the message and its row, until the first item with
  // content; a provider message id that comes before it is held until then. A reply that brings
  // no content, or one stopped before its first content, leaves the old reply as it was.
  OldReply,
};

// Streams the reply into the message `message_id` of the thread, its content and provider message
// id into the row.
scheduler::Task<vara::Result<void>> stream_reply(std::shared_ptr<LiveReply> reply, dore::Entity<xmodels::Thread> thread,
                                                 std::int64_t message_id, StreamInto into, Services services,
                                                 dore::AsyncApp cx);

}  // namespace vantrel_ai_chat::vid_irid
