// The scheduled record behind a spawned Task: its header (state, references, schedule function,
// awaiter, spawn location) and its output slot. Every coroutine frame is allocated with room for
// one, just ahead of the frame (see Promise::operator new in task.h), so a spawn costs one
// block (task_memory.h), and the output outlives the frame, which goes as soon as the coroutine
// finishes.
//
// One atomic state word holds the flags and the count of references (runnables and wakers); the
// task handle is the kHandle flag. Every transition is a compare-and-swap on it, and a poll makes
// one (when it ends) unless a wake or a cancellation came while its runnable was queued:
//
// - a wake while the task is queued or running schedules it at most once more (a wake while it
//   is queued is answered by the queued poll, a wake during the poll by one poll more);
// - a cancelled task (handle dropped) has its frame destroyed by the next run, never resumed;
// - a task that nothing can wake any more while it is suspended is handed to its executor once
//   more so that its frame is destroyed where it runs;
// - a thread-bound task stops the program when polled or dropped on another thread.
//
// Application code uses Task<T>; this header is for executors and runtimes.
#pragma once

#include <atomic>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <type_traits>
#include <variant>

#include "scheduler/task/runnable.h"
#include "scheduler/task/task_memory.h"
#include "scheduler/task/thread_id.h"
#include "scheduler/task/waker.h"
#include "vara/source_location/source_location.h"

namespace scheduler {

template <typename T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

struct TaskOptions {
  vara::SourceLocation location;
  // Main-thread tasks: polled and dropped only on the spawning thread.
  bool thread_bound = false;
  // When set and true, a run drops the task instead of polling it. The flag must outlive the
  // task, as the schedule function's referents do (background executors keep theirs in the
  // scheduler).
  const std::atomic<bool>* executor_closed = nullptr;
};

class TaskCore : public RunnableBody {
 public:
  TaskCore(const TaskCore&) = delete;
  TaskCore& operator=(const TaskCore&) = delete;

  // The task whose poll is running on this thread; null outside a poll.
  static TaskCore* current() { return current_; }

  void wake() override;
  void retain() override { state_.fetch_add(kRef, std::memory_order_relaxed); }
  void release() override;

  void run() override;
  void drop() override;
  vara::SourceLocation location() const override { return location_; }

  // The handle's side; each ends the handle.
  void cancel_from_handle();
  void detach_from_handle();

  bool is_completed() const { return (state_.load(std::memory_order_acquire) & kCompleted) != 0; }
  // Registers the one awaiter of the handle; false when the output is already there.
  bool register_awaiter(Waker waker);

  // The innermost suspended coroutine of this task, resumed by the next run.
  void set_resume_point(std::coroutine_handle<> coroutine) { resume_point_ = coroutine; }

  // Whether this record belongs to a spawned task (the frame's deallocation leaves it alone).
  bool spawned() const { return state_.load(std::memory_order_relaxed) != 0; }

 protected:
  // Made with its frame, before anyone knows whether it will be spawned.
  TaskCore() = default;
  ~TaskCore();

  // Makes this the record of a spawned task over the frame that follows it and hands its first
  // runnable over.
  template <typename Schedule>
  void start(Schedule schedule_fn, TaskOptions options);

  // Nothing but the handle refers to a completed task with no reference left, and nothing can
  // take a new one: the record is the handle's alone, to free.
  bool owned_by_handle_alone() const {
    return (state_.load(std::memory_order_acquire) & ~kScheduleOwns) == (kCompleted | kFrameGone | kHandle);
  }
  // Ends the handle, taking the output with it: one transition. The output must be there.
  void take_output_and_end_handle();
  // The root coroutine's frame, which follows the record in its allocation.
  virtual std::coroutine_handle<> root() = 0;
  virtual void drop_output() = 0;
  // Destroys this record and frees its allocation (the frame is gone by then).
  virtual void free_record() = 0;

 private:
  // Flags of the state word; the references count in the bits above them. A record that was
  // never spawned has the word 0.
  static constexpr std::uint64_t kScheduled = 1u << 0;  // a runnable is queued or running
  static constexpr std::uint64_t kWoken = 1u << 1;      // woken while scheduled: poll once more
  static constexpr std::uint64_t kCompleted = 1u << 2;  // the output is (or was) in the slot
  static constexpr std::uint64_t kClosed = 1u << 3;     // never polled again; the output is taken or dropped
  static constexpr std::uint64_t kHandle = 1u << 4;     // the Task handle exists
  static constexpr std::uint64_t kFrameGone = 1u << 5;
  static constexpr std::uint64_t kAwaiterLock = 1u << 6;
  static constexpr std::uint64_t kAwaiter = 1u << 7;       // an awaiter is registered
  static constexpr std::uint64_t kScheduleOwns = 1u << 8;  // the schedule function has a destructor to run
  static constexpr std::uint64_t kRef = 1u << 9;
  static constexpr std::uint64_t kFlags = kRef - 1;
  static constexpr std::size_t kScheduleSpace = 16;

  // What the type-erased schedule function is asked to do.
  enum class ScheduleOp : std::uint8_t { Schedule, Destroy };

  void schedule(Runnable runnable) { schedule_op_(schedule_storage_, ScheduleOp::Schedule, &runnable); }
  void destroy_frame();
  // Takes the awaiter out of its slot (nothing when none is registered).
  Waker take_awaiter();
  void lock_awaiter();
  void unlock_awaiter() { state_.fetch_and(~kAwaiterLock, std::memory_order_release); }
  // What to do once no reference and no handle is left (`state` is the word at that moment).
  void on_unreferenced(std::uint64_t state);
  static bool unreferenced(std::uint64_t state) { return (state & ~kFlags) == 0 && (state & kHandle) == 0; }
  void check_thread(const char* what) const {
    if (spawning_thread_ != 0 && current_thread_id() != spawning_thread_) panic_wrong_thread(what);
  }
  [[noreturn]] void panic_wrong_thread(const char* what) const;

  bool executor_closed() const { return executor_closed_ && executor_closed_->load(std::memory_order_acquire); }

  static constinit inline thread_local TaskCore* current_ = nullptr;

  // Ordered so that what a run and a take read lies next to the output and the frame, and what
  // only a spawn writes comes first.
  vara::SourceLocation location_;
  alignas(void*) unsigned char schedule_storage_[kScheduleSpace];
  const std::atomic<bool>* executor_closed_ = nullptr;
  std::coroutine_handle<> resume_point_;
  // Main-thread tasks: the spawning thread (0 for tasks that may run anywhere).
  std::uint32_t spawning_thread_ = 0;

 protected:
  // Where the block of the record and its frame lies (see task_memory.h).
  detail::TaskBlockPlace block_place_ = detail::kHeapTaskBlock;

 private:
  void (*schedule_op_)(void* storage, ScheduleOp op, Runnable* runnable) = nullptr;
  Waker awaiter_;
  std::atomic<std::uint64_t> state_{0};
};

namespace detail {
[[noreturn]] void panic_output_taken();
[[noreturn]] void panic_frame_layout();
}  // namespace detail

// The record of a coroutine whose result is of type T, with its output slot.
template <typename T>
class TypedTaskCore final : public TaskCore {
 public:
  // The room a coroutine frame reserves ahead of itself for its record.
  static constexpr std::size_t kSpace =
      (sizeof(TypedTaskCore) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
  static_assert(alignof(Stored<T>) <= alignof(std::max_align_t), "over-aligned task outputs are not supported");

  // A frame of `frame_size` bytes with its record ahead of it; answers the frame.
  static void* allocate_frame(std::size_t frame_size) {
    detail::TaskBlockPlace place;
    void* block = detail::allocate_task_block(kSpace + frame_size, place);
    new (block) TypedTaskCore;  // not value-initialised: start() writes what a spawn needs
    static_cast<TypedTaskCore*>(block)->block_place_ = place;
    return static_cast<unsigned char*>(block) + kSpace;
  }
  // Called when the frame is destroyed: a record that was never spawned goes with it; a spawned
  // one stays until its last reference and its handle are gone.
  static void deallocate_frame(void* frame) {
    TypedTaskCore* core = of_frame(frame);
    if (!core->spawned()) core->free_record();
  }
  static TypedTaskCore* of_frame(void* frame) {
    return std::launder(reinterpret_cast<TypedTaskCore*>(static_cast<unsigned char*>(frame) - kSpace));
  }

  template <typename Schedule>
  void start(std::coroutine_handle<> root, Schedule schedule_fn, TaskOptions options) {
    // The record is found from the frame's address; a compiler that placed the frame elsewhere
    // in the allocation would break that.
    if (root.address() != frame()) detail::panic_frame_layout();
    TaskCore::start(std::move(schedule_fn), std::move(options));
  }

  template <typename... Args>
  void set_output(Args&&... args) {
    output_.emplace(std::forward<Args>(args)...);
  }
  // The output of a coroutine awaited inline (never spawned); it stays in the record until the
  // frame and its record go.
  Stored<T> take_inline_output() {
    Stored<T> value = std::move(*output_);
    output_.reset();
    return value;
  }
  // The output of a spawned task, ending its handle.
  Stored<T> take_output() {
    if (!output_) detail::panic_output_taken();
    Stored<T> value = std::move(*output_);
    output_.reset();
    if (owned_by_handle_alone()) {
      free_record();
    } else {
      take_output_and_end_handle();
    }
    return value;
  }

 private:
  TypedTaskCore() = default;

  void* frame() { return reinterpret_cast<unsigned char*>(this) + kSpace; }
  std::coroutine_handle<> root() override { return std::coroutine_handle<>::from_address(frame()); }
  void drop_output() override { output_.reset(); }
  void free_record() override {
    const detail::TaskBlockPlace place = block_place_;
    this->~TypedTaskCore();
    detail::free_task_block(this, place);
  }

  std::optional<Stored<T>> output_;
};

template <typename Schedule>
void TaskCore::start(Schedule schedule_fn, TaskOptions options) {
  static_assert(sizeof(Schedule) <= kScheduleSpace && alignof(Schedule) <= alignof(void*),
                "a schedule function is a small value: a pointer and a word, or one shared pointer");
  new (schedule_storage_) Schedule(std::move(schedule_fn));
  schedule_op_ = [](void* storage, ScheduleOp op, Runnable* runnable) {
    auto& schedule = *static_cast<Schedule*>(storage);
    if (op == ScheduleOp::Schedule) {
      schedule(std::move(*runnable));
    } else {
      schedule.~Schedule();
    }
  };
  resume_point_ = root();
  location_ = options.location;
  if (options.thread_bound) spawning_thread_ = current_thread_id();
  executor_closed_ = options.executor_closed;
  // The handle, and the reference of the first runnable.
  const std::uint64_t owns = std::is_trivially_destructible_v<Schedule> ? 0 : kScheduleOwns;
  state_.store(kScheduled | kHandle | kRef | owns, std::memory_order_release);
  schedule(Runnable(this));
}

}  // namespace scheduler
