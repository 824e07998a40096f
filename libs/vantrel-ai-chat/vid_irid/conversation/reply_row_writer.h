// The writes of a streaming reply into its message row: at most one every 100 ms while the reply
// streams, each of the latest content and provider message id (the ones in between are skipped),
// and the finished row at once. The writes go through the store's queue of the message's row,
// queued on the main thread when the row is handed over: the row follows the reply in order, and
// a change the user makes to the message afterwards (an edit, a regeneration) is written after
// them. The reply is read and shown without waiting for the writes.
//
//   auto writer = CO_TRY(ReplyRowWriter::start(cx, services, message_id));
//   writer.update(content, provider_message_id);     // after each item, on the main thread
//   if (writer.failed()) ...                         // a write failed: the streaming stops
//   auto written = co_await writer.finish(final_content, final_provider_message_id);
//
// Dropping the writer (a stopped generation) lets the writing end on its own: the row not yet
// written is written at once, so a stopped reply is stored as it was shown.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "dore/app/app.h"
#include "scheduler/task/task.h"
#include "vantrel-ai-chat/vid_irid/services/services.h"
#include "vantrel-ai-chat/xdb/background/row_write_queue.h"
#include "vantrel-ai-chat/xmodels/message/message.h"
#include "vara/error/error.h"

namespace vantrel_ai_chat::vid_irid {

class ReplyRowWriter {
 public:
  static constexpr std::chrono::milliseconds kInterval{100};

  struct Row {
    std::optional<xmodels::Content> content;
    std::optional<xmodels::SharedString> provider_message_id;
  };
  struct State;

  // A writer of the message's row; "app was released" once the App is gone. On the main thread.
  static vara::Result<ReplyRowWriter> start(const dore::AsyncApp& cx, Services services, std::int64_t message_id);

  ReplyRowWriter(ReplyRowWriter&&) = default;
  ReplyRowWriter& operator=(ReplyRowWriter&&) = delete;
  ~ReplyRowWriter();

  // The row as the message holds it now; replaces a row not yet written.
  void update(Row row);
  // A write failed, which ended the writing.
  bool failed() const;
  // Writes `row` (none: nothing more) once the write running has ended, without waiting for the
  // interval, and yields the result of the writing: the first failed write, or success.
  scheduler::Task<vara::Result<void>> finish(std::optional<Row> row);

 private:
  ReplyRowWriter(std::shared_ptr<xdb::RowWriteQueue> queue, std::shared_ptr<State> state)
      : queue_(std::move(queue)), state_(std::move(state)) {}

  // Held here, not in the state that the queued writes hold, so that no cycle keeps either alive.
  std::shared_ptr<xdb::RowWriteQueue> queue_;
  std::shared_ptr<State> state_;
};

}  // namespace vantrel_ai_chat::vid_irid
