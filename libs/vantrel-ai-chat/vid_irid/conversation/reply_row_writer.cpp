#include "vantrel-ai-chat/vid_irid/conversation/reply_row_writer.h"

#include <mutex>

#include "vantrel-ai-chat/vid_irid/thread/turn.h"
#include "vantrel-ai-chat/xdb/iden/iden.h"
#include "xruntime/runtime/io_driver.h"

namespace vantrel_ai_chat::vid_irid {

using Clock = xruntime::Clock;

// Shared by the main thread, which hands rows over, and the writes queued on the runtime.
struct ReplyRowWriter::State {
  Services services;
  std::int64_t message_id = 0;

  std::mutex mutex;
  std::optional<Row> pending;
  bool closed = false;
  // A write is queued that has not taken `pending` yet: a row handed over meanwhile needs none.
  bool write_queued = false;
  int unfinished = 0;  // writes queued or running
  Clock::time_point not_before{};
  std::optional<vara::Error> failure;  // the first failed write
  scheduler::Waker interval_waker;     // a queued write waiting for the interval
  scheduler::Waker finish_waker;       // finish() waiting for the writes
};

namespace {

using State = ReplyRowWriter::State;
using Row = ReplyRowWriter::Row;

// Ready once the interval since the last write has passed, or the reply is finished.
class IntervalPassed {
 public:
  explicit IntervalPassed(std::shared_ptr<State> state) : state_(std::move(state)) {}
  IntervalPassed(const IntervalPassed&) = delete;
  IntervalPassed& operator=(const IntervalPassed&) = delete;
  ~IntervalPassed() { cancel_timer(); }

  bool poll_ready() {
    std::lock_guard lock(state_->mutex);
    return ready_locked();
  }
  bool poll_suspend(scheduler::Waker waker) {
    std::lock_guard lock(state_->mutex);
    if (ready_locked()) return false;
    if (timer_ == 0) timer_ = state_->services.runtime->io().add_timer(state_->not_before, waker);
    state_->interval_waker = std::move(waker);
    return true;
  }
  bool poll_resume() {
    cancel_timer();
    std::lock_guard lock(state_->mutex);
    state_->interval_waker.reset();
    return ready_locked();
  }

 private:
  bool ready_locked() const { return state_->closed || Clock::now() >= state_->not_before; }
  void cancel_timer() {
    if (timer_ != 0) state_->services.runtime->io().cancel_timer(std::exchange(timer_, 0));
  }

  std::shared_ptr<State> state_;
  std::uint64_t timer_ = 0;
};

// Ready once no write is queued or running.
class WritesDone {
 public:
  explicit WritesDone(std::shared_ptr<State> state) : state_(std::move(state)) {}
  bool poll_ready() {
    std::lock_guard lock(state_->mutex);
    return state_->unfinished == 0;
  }
  bool poll_suspend(scheduler::Waker waker) {
    std::lock_guard lock(state_->mutex);
    if (state_->unfinished == 0) return false;
    state_->finish_waker = std::move(waker);
    return true;
  }
  bool poll_resume() {
    std::lock_guard lock(state_->mutex);
    state_->finish_waker.reset();
    return state_->unfinished == 0;
  }

 private:
  std::shared_ptr<State> state_;
};

// One queued write: once the interval has passed, the latest row handed over. Its failure is the
// writer's result, so the queue sees success.
scheduler::Task<vara::Result<void>> write_latest(std::shared_ptr<State> state) {
  for (;;) {
    IntervalPassed wait(state);
    if (co_await wait) break;
  }
  Row row;
  {
    std::lock_guard lock(state->mutex);
    row = std::move(*state->pending);
    state->pending.reset();
    state->write_queued = false;
    state->not_before = Clock::now() + ReplyRowWriter::kInterval;
  }
  auto write =
      write_message_row(state->services, state->message_id, std::move(row.content), std::move(row.provider_message_id));
  auto written = co_await write;
  scheduler::Waker finish;
  {
    std::lock_guard lock(state->mutex);
    if (!written && !state->failure) state->failure = std::move(written).error();
    if (--state->unfinished == 0) finish = std::move(state->finish_waker);
  }
  finish.wake();
  co_return vara::Result<void>{};
}

// On the main thread, like every other write of the message's row: a write queued here reaches
// the row before whatever the user does to the message afterwards.
void hand_over(xdb::RowWriteQueue& queue, const std::shared_ptr<State>& state, std::optional<Row> row, bool close) {
  scheduler::Waker interval;
  bool queue_write = false;
  {
    std::lock_guard lock(state->mutex);
    if (row) state->pending = std::move(row);
    state->closed = state->closed || close;
    if (state->pending && !state->write_queued && !state->failure) {
      state->write_queued = true;
      ++state->unfinished;
      queue_write = true;
    }
    if (close) interval = std::move(state->interval_waker);
  }
  if (queue_write) {
    queue.submit(xdb::RowKey{xdb::name(xdb::MessageIden::Table), state->message_id},
                 [state] { return write_latest(state); });
  }
  interval.wake();
}

scheduler::Task<vara::Result<void>> all_written(std::shared_ptr<State> state) {
  for (;;) {
    WritesDone done(state);
    if (co_await done) break;
  }
  std::lock_guard lock(state->mutex);
  if (state->failure) co_return vara::Unexpected(*state->failure);
  co_return vara::Result<void>{};
}

}  // namespace

vara::Result<ReplyRowWriter> ReplyRowWriter::start(const dore::AsyncApp& cx, Services services,
                                                   std::int64_t message_id) {
  auto app = cx.weak_app().upgrade();
  if (!app) return vara::fail("app was released");
  auto state = std::make_shared<State>();
  state->services = std::move(services);
  state->message_id = message_id;
  return ReplyRowWriter(xdb::ChatStore::global(*app).writes_shared(), std::move(state));
}

ReplyRowWriter::~ReplyRowWriter() {
  if (state_) hand_over(*queue_, state_, std::nullopt, true);  // else moved from
}

void ReplyRowWriter::update(Row row) { hand_over(*queue_, state_, std::move(row), false); }

bool ReplyRowWriter::failed() const {
  std::lock_guard lock(state_->mutex);
  return state_->failure.has_value();
}

scheduler::Task<vara::Result<void>> ReplyRowWriter::finish(std::optional<Row> row) {
  hand_over(*queue_, state_, std::move(row), true);
  return all_written(state_);
}

}  // namespace vantrel_ai_chat::vid_irid
