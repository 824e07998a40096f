/*
 * Writes thread settings to the database one write at a time for each thread.
 * store_thread_settings puts the newest snapshot in the thread's slot, replacing one that has not
 * started, and starts drain only if none is running. drain takes the waiting snapshot, stores it
 * through write_row, logs a failure and looks again until nothing waits.
 */
#include "vantrel-ai-chat/ai_chat_window/edit_thread_drawer/thread_settings_writer.h"

#include <optional>
#include <unordered_map>
#include <utility>

#include "vantrel-ai-chat/vid_irid/services/services.h"
#include "vantrel-ai-chat/xdb/thread/thread.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::ai_chat_window {

namespace {

struct ThreadWrite {
  xdb::Thread row;
  bool with_reasoning_effort = false;
  vara::SourceLocation at;
};

// `running` is set when a drain is started and goes away with the slot, so a slot with nothing
// waiting still means a write is under way.
struct ThreadWriteSlot {
  bool running = false;
  std::optional<ThreadWrite> waiting;
};

// The writes of every thread the drawers changed, by thread id; a slot goes once it is drained.
struct ThreadWriteQueue {
  std::unordered_map<std::int64_t, ThreadWriteSlot> slots;
};

scheduler::Task<vara::Result<void>> write_row(vid_irid::Services services, ThreadWrite write) {
  auto settings = services.statement(
      [row = write.row](sqlite::Connection& connection) { return xdb::thread::update_thread(connection, row); });
  auto stored = co_await settings;
  // The effort has a second statement, run only when asked for and only after the row was stored;
  // a failed first statement is returned as it is.
  if (!stored || !write.with_reasoning_effort) co_return stored;
  auto effort = services.statement(
      [id = write.row.id, value = write.row.settings.reasoning_effort](sqlite::Connection& connection) {
        return xdb::thread::update_thread_reasoning_effort(connection, id, value);
      });
  auto effort_stored = co_await effort;
  co_return effort_stored;
}

// The next write waiting for the thread, or none (the slot dropped) when it is drained.
std::optional<ThreadWrite> take_waiting(dore::App& app, std::int64_t thread_id) {
  auto& slots = app.default_global<ThreadWriteQueue>().slots;
  auto found = slots.find(thread_id);
  if (found == slots.end()) return std::nullopt;
  // Emptied before the write starts, so a snapshot that arrives meanwhile waits for the next turn.
  std::optional<ThreadWrite> next = std::exchange(found->second.waiting, std::nullopt);
  if (!next) slots.erase(found);
  return next;
}

scheduler::Task<vara::Result<void>> drain(dore::AsyncApp cx, std::int64_t thread_id) {
  for (;;) {
    auto next = cx.update([thread_id](dore::App& app) { return take_waiting(app, thread_id); });
    if (!next || !*next) co_return vara::Result<void>{};
    // Copied first, because the write is moved away below and the location is needed again for the
    // log.
    vara::SourceLocation at = (*next)->at;
    auto services = cx.update([](dore::App& app) { return vid_irid::Services::of(app); });
    if (!services) co_return vara::Result<void>{};
    auto running = vid_irid::spawn_runtime(cx, write_row(*services, std::move(**next)), at);
    if (!running) co_return vara::Result<void>{};
    vara::Result<void> stored = co_await *running;
    (void)xlog::log_err(std::move(stored), at);
  }
}

}  // namespace

void store_thread_settings(dore::App& app, xdb::Thread snapshot, bool with_reasoning_effort, vara::SourceLocation at) {
  const std::int64_t id = snapshot.id;
  ThreadWriteSlot& slot = app.default_global<ThreadWriteQueue>().slots[id];
  // Keeps the flag of the snapshot being replaced. If an effort change is waiting and a slider
  // move follows, the merged write must still store the effort.
  if (slot.waiting) with_reasoning_effort = with_reasoning_effort || slot.waiting->with_reasoning_effort;
  slot.waiting = ThreadWrite{std::move(snapshot), with_reasoning_effort, at};
  if (slot.running) return;
  slot.running = true;
  app.detach_and_log_err(app.spawn([id](dore::AsyncApp cx) { return drain(std::move(cx), id); }, at), at);
}

// Gives 0 when idle, 1 during a write and 2 when another snapshot waits behind it.
std::size_t pending_thread_writes(const dore::App& app, std::int64_t thread_id) {
  const ThreadWriteQueue* queue = app.try_global<ThreadWriteQueue>();
  if (!queue) return 0;
  auto found = queue->slots.find(thread_id);
  if (found == queue->slots.end()) return 0;
  return (found->second.running ? 1 : 0) + (found->second.waiting ? 1 : 0);
}

}  // namespace vantrel_ai_chat::ai_chat_window
