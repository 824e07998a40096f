// The scheduled record behind a spawned Task: one per spawn, shared by the Task handle, the
// runnable in the dispatcher and every waker. It owns the coroutine frame and decides, under its
// own lock, when the coroutine is resumed, rescheduled, completed or dropped:
//
// - a wake while the task is queued or running schedules it at most once more;
// - a cancelled task (handle dropped) has its frame destroyed by the next run, never resumed;
// - a task whose last reference goes away while it is suspended is handed to its executor once
//   more so that its frame is destroyed where it runs;
// - a thread-bound task stops the program when polled or dropped on another thread.
//
// Application code uses Task<T>; this header is for executors and runtimes.
#pragma once

#include <atomic>
#include <coroutine>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <variant>

#include "scheduler/task/runnable.h"
#include "scheduler/task/waker.h"
#include "vara/source_location/source_location.h"

namespace scheduler {

template <typename T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

struct TaskOptions {
  vara::SourceLocation location;
  // Main-thread tasks: polled and dropped only on the spawning thread.
  bool thread_bound = false;
  // When set and true, pool dispatchers drop the runnable instead of running it.
  std::shared_ptr<const std::atomic<bool>> executor_closed;
};

class TaskCore : public WakeTarget, public RunnableBody {
 public:
  TaskCore(const TaskCore&) = delete;
  TaskCore& operator=(const TaskCore&) = delete;

  void wake() override;
  void retain() override { refs_.fetch_add(1, std::memory_order_relaxed); }
  void release() override;

  void run() override;
  void drop() override;
  vara::SourceLocation location() const override { return location_; }
  bool executor_closed() const override;

  // The handle's side; each consumes the handle's reference.
  void cancel_from_handle();
  void detach_from_handle();

  bool is_completed();
  // Registers the one awaiter of the handle; false when the output is already there.
  bool register_awaiter(Waker waker);

  // The innermost suspended coroutine of this task, resumed by the next run.
  void set_resume_point(std::coroutine_handle<> coroutine) { resume_point_ = coroutine; }

  // Hands the first runnable to the schedule function (once, right after creation).
  void schedule_first();

 protected:
  TaskCore(std::coroutine_handle<> root, TaskOptions options);
  virtual ~TaskCore() = default;

  virtual void schedule(Runnable runnable) = 0;
  // Moves the finished root coroutine's result into the output slot.
  virtual void store_output() = 0;
  virtual void drop_output() = 0;

  std::mutex mutex_;
  bool completed_ = false;

 private:
  void destroy_frame();

  std::atomic<std::uint32_t> refs_{1};
  std::coroutine_handle<> root_;
  std::coroutine_handle<> resume_point_;
  bool scheduled_ = false;
  bool running_ = false;
  bool closed_ = false;
  bool frame_gone_ = false;
  bool handle_ = true;
  Waker awaiter_;
  vara::SourceLocation location_;
  bool thread_bound_ = false;
  std::uint64_t spawning_thread_ = 0;
  std::shared_ptr<const std::atomic<bool>> executor_closed_;
};

namespace detail {

[[noreturn]] void panic_output_taken();

// The output slot of a task whose root coroutine has promise type P.
template <typename T, typename P>
class TypedTaskCore : public TaskCore {
 public:
  Stored<T> take_output() {
    std::lock_guard lock(mutex_);
    if (!completed_ || !output_) panic_output_taken();
    Stored<T> value = std::move(*output_);
    output_.reset();
    return value;
  }

 protected:
  TypedTaskCore(std::coroutine_handle<P> root, TaskOptions options)
      : TaskCore(root, std::move(options)), typed_root_(root) {}

  void store_output() override { output_.emplace(typed_root_.promise().take_value()); }
  void drop_output() override { output_.reset(); }

 private:
  std::coroutine_handle<P> typed_root_;
  std::optional<Stored<T>> output_;
};

template <typename T, typename P, typename Schedule>
class ScheduledTask final : public TypedTaskCore<T, P> {
 public:
  ScheduledTask(std::coroutine_handle<P> root, Schedule schedule, TaskOptions options)
      : TypedTaskCore<T, P>(root, std::move(options)), schedule_(std::move(schedule)) {}

 private:
  void schedule(Runnable runnable) override { schedule_(std::move(runnable)); }
  Schedule schedule_;
};

}  // namespace detail
}  // namespace scheduler
