#include "vantrel-ai-chat/vid_irid/conversation/reply_row_writer.h"

#include <mutex>

#include "vantrel-ai-chat/vid_irid/thread/turn.h"
#include "xruntime/runtime/io_driver.h"

namespace vantrel_ai_chat::vid_irid {

using Clock = xruntime::Clock;

// Shared by the main thread, which hands rows over, and the writing task on the runtime.
struct ReplyRowWriter::State {
  std::mutex mutex;
  std::optional<Row> pending;
  bool closed = false;
  // The task waits for the interval to pass: it needs no wake for a row handed over meanwhile.
  bool waits_for_interval = false;
  scheduler::Waker waker;
};

namespace {

using State = ReplyRowWriter::State;
using Row = ReplyRowWriter::Row;

// What the writing task does next.
struct Next {
  enum class Kind { Write, Wait, End } kind = Kind::Wait;
  Row row;
};

// Ready when there is a row to write and the interval since the last write has passed (or the
// reply is finished), or when the reply is finished and nothing is left.
class NextRow {
 public:
  NextRow(std::shared_ptr<State> state, Clock::time_point not_before, xruntime::IoDriver& io)
      : state_(std::move(state)), not_before_(not_before), io_(&io) {}
  NextRow(const NextRow&) = delete;
  NextRow& operator=(const NextRow&) = delete;
  ~NextRow() { cancel_timer(); }

  bool poll_ready() {
    std::lock_guard lock(state_->mutex);
    return ready_locked();
  }
  bool poll_suspend(scheduler::Waker waker) {
    std::lock_guard lock(state_->mutex);
    if (ready_locked()) return false;
    state_->waits_for_interval = state_->pending.has_value();
    if (state_->waits_for_interval && timer_ == 0) timer_ = io_->add_timer(not_before_, waker);
    state_->waker = std::move(waker);
    return true;
  }
  Next poll_resume() {
    cancel_timer();
    std::lock_guard lock(state_->mutex);
    state_->waits_for_interval = false;
    state_->waker.reset();
    if (!ready_locked()) return Next{};  // woken early: wait again
    if (!state_->pending) return Next{Next::Kind::End, {}};
    Next next{Next::Kind::Write, std::move(*state_->pending)};
    state_->pending.reset();
    return next;
  }

 private:
  bool ready_locked() const {
    if (state_->closed) return true;
    return state_->pending && Clock::now() >= not_before_;
  }
  void cancel_timer() {
    if (timer_ != 0) io_->cancel_timer(std::exchange(timer_, 0));
  }

  std::shared_ptr<State> state_;
  Clock::time_point not_before_;
  xruntime::IoDriver* io_;
  std::uint64_t timer_ = 0;
};

scheduler::Task<vara::Result<void>> write_rows(std::shared_ptr<State> state, Services services,
                                               std::int64_t message_id) {
  Clock::time_point not_before{};
  for (;;) {
    NextRow wait(state, not_before, services.runtime->io());
    Next next = co_await wait;
    if (next.kind == Next::Kind::End) co_return vara::Result<void>{};
    if (next.kind == Next::Kind::Wait) continue;
    not_before = Clock::now() + ReplyRowWriter::kInterval;
    auto write =
        write_message_row(services, message_id, std::move(next.row.content), std::move(next.row.provider_message_id));
    auto written = co_await write;
    CO_TRY(std::move(written));
  }
}

void hand_over(State& state, std::optional<Row> row, bool close) {
  scheduler::Waker waker;
  {
    std::lock_guard lock(state.mutex);
    if (row) state.pending = std::move(row);
    state.closed = state.closed || close;
    if (close || !state.waits_for_interval) waker = std::move(state.waker);
  }
  waker.wake();
}

}  // namespace

vara::Result<ReplyRowWriter> ReplyRowWriter::start(const dore::AsyncApp& cx, Services services,
                                                   std::int64_t message_id) {
  auto state = std::make_shared<State>();
  auto task = TRY(spawn_runtime(cx, write_rows(state, std::move(services), message_id)));
  return ReplyRowWriter(std::move(state), std::move(task));
}

ReplyRowWriter::~ReplyRowWriter() {
  if (!state_) return;  // moved from
  hand_over(*state_, std::nullopt, true);
  std::move(task_).detach();
}

void ReplyRowWriter::update(Row row) { hand_over(*state_, std::move(row), false); }

scheduler::Task<vara::Result<void>>& ReplyRowWriter::finish(std::optional<Row> row) {
  hand_over(*state_, std::move(row), true);
  return task_;
}

}  // namespace vantrel_ai_chat::vid_irid
