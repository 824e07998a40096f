#include "scheduler/join/join_all.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>

#include "scheduler/task/counted_hold.h"

namespace scheduler {
namespace {

// What the joined tasks and the join share: the runnables of the woken tasks, waiting for the
// join to run them, and the waker of the join's own task.
struct JoinState {
  std::mutex mutex;
  std::vector<Runnable> ready;
  Waker join;
  bool closed = false;
  // The join's hold and each joined task's; the state goes with the last.
  std::atomic<std::uint32_t> holds{1};

  std::vector<Runnable> take_ready() {
    std::lock_guard lock(mutex);
    return std::exchange(ready, {});
  }
};

// The join holds its state first, each joined task once more (one word, so that a joined task's
// record keeps its schedule function).
using JoinStateRef = CountedHold<JoinState>;

// The schedule function of every joined task: queue the runnable for the join and wake it.
struct JoinSchedule {
  JoinStateRef state;
  void operator()(Runnable runnable) const {
    Waker join;
    {
      std::lock_guard lock(state->mutex);
      // Once the join is gone the runnable is dropped (after the lock), which drops its task.
      if (state->closed) return;
      state->ready.push_back(std::move(runnable));
      join = std::move(state->join);
    }
    join.wake();
  }
};

// Awaited by the join while no joined task is ready to run.
struct NextWake {
  JoinState& state;
  bool poll_ready() {
    std::lock_guard lock(state.mutex);
    return !state.ready.empty();
  }
  bool poll_suspend(Waker waker) {
    std::lock_guard lock(state.mutex);
    if (!state.ready.empty()) return false;
    state.join = std::move(waker);
    return true;
  }
  void poll_resume() {}
};

// Drops the unfinished joined tasks when the join ends or is dropped: their handles first, which
// hands each idle one back through its schedule function, then every queued runnable.
struct DropUnfinished {
  JoinStateRef state;
  std::vector<Task<void>>& tasks;
  ~DropUnfinished() {
    tasks.clear();
    std::vector<Runnable> dropped;
    {
      std::lock_guard lock(state->mutex);
      state->closed = true;
      dropped = std::exchange(state->ready, {});
    }
  }
};

bool all_ready(const std::vector<Task<void>>& tasks) {
  for (const Task<void>& task : tasks) {
    if (!task.is_ready()) return false;
  }
  return true;
}

}  // namespace

Task<void> join_all(std::vector<Task<void>> tasks, vara::SourceLocation at) {
  JoinStateRef state;
  std::vector<Task<void>> joined;
  joined.reserve(tasks.size());
  for (Task<void>& task : tasks) {
    if (task.is_ready() && !task.is_spawned()) continue;
    joined.push_back(spawn_scheduled(std::move(task), JoinSchedule{state}, TaskOptions{at, false}));
  }
  tasks.clear();
  DropUnfinished guard{state, joined};
  for (;;) {
    for (Runnable& runnable : state->take_ready()) std::move(runnable).run();
    if (all_ready(joined)) co_return;
    co_await NextWake{*state};
  }
}

}  // namespace scheduler
