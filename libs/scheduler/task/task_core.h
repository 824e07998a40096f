// The scheduled record behind a spawned Task: its header (state, references, schedule function,
// awaiter) and its output slot, 48 bytes for an output of four bytes or less. Every coroutine
// frame is allocated with room for one, just ahead of the frame (see Promise::operator new in
// task.h), so a spawn costs one block (task_memory.h), and the output outlives the frame, which
// goes as soon as the coroutine finishes. A spawn turns the record into one of the schedule
// function's type (ScheduledTaskCore), so that scheduling is a call through the record's own table
// of virtual functions. The spawn location is kept once for every spawn from its call site
// (spawn_location.h), and the root frame's promise points at it.
//
// One atomic state word holds the flags and the count of references (runnables and wakers); the
// task handle is the kHandle flag. The word is 32 bits wide, so a task holds at most 2^23 - 1
// references at once (far more wakers than anything keeps). Every transition is a
// compare-and-swap on it, and a poll makes one (when it ends) unless a wake or a cancellation
// came while its runnable was queued:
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

#include <algorithm>
#include <atomic>
#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <type_traits>
#include <variant>

#include "scheduler/task/runnable.h"
#include "scheduler/task/spawn_location.h"
#include "scheduler/task/task_memory.h"
#include "scheduler/task/thread_id.h"
#include "scheduler/task/waker.h"
#include "vara/source_location/source_location.h"

namespace scheduler {

template <typename T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

namespace detail {
template <typename T>
struct Promise;
}  // namespace detail

struct TaskOptions {
  vara::SourceLocation location;
  // Main-thread tasks: polled and dropped only on the spawning thread.
  bool thread_bound = false;
};

// A schedule function is a value called with each runnable of its task. One of a word or less
// is kept in the record; a larger one in a box of its own that the record points at (one
// allocation more for each spawn, which the executors that spawn most avoid). When it has
// `bool closed() const` and that answers true, a run drops the task instead of polling it (a
// closed executor). What it refers to without owning must outlive the task (the dispatcher does).
template <typename S>
concept ClosableSchedule = requires(const S& schedule) {
  { schedule.closed() } -> std::convertible_to<bool>;
};

class TaskCore : public RunnableBody {
 public:
  TaskCore(const TaskCore&) = delete;
  TaskCore& operator=(const TaskCore&) = delete;

  // The task whose poll is running on this thread; null outside a poll.
  static TaskCore* current() { return current_; }

  void wake() override;
  void retain() override {
    if ((state_.fetch_add(kRef, std::memory_order_relaxed) & ~kFlags) == kMaxRefs) panic_too_many_references();
  }
  void release() override;

  void drop() override;

  // The handle's side; each ends the handle.
  void cancel_from_handle();
  void detach_from_handle();

  bool is_completed() const { return (state_.load(std::memory_order_acquire) & kCompleted) != 0; }
  // Registers the one awaiter of the handle; false when the output is already there.
  bool register_awaiter(Waker waker);

  // The innermost suspended coroutine of this task, resumed by the next run.
  void set_resume_point(std::coroutine_handle<> coroutine) { resume_point_ = coroutine; }
  // Called by the root coroutine as it ends (its frame goes right after): the poll completes.
  void end_root() { resume_point_ = {}; }
  bool root_ended() const { return !resume_point_; }

  // Whether this record belongs to a spawned task (the frame's deallocation leaves it alone).
  bool spawned() const { return state_.load(std::memory_order_relaxed) != 0; }

 protected:
  // Made with its frame, before anyone knows whether it will be spawned.
  explicit TaskCore(detail::TaskBlockPlace place) : block_place_(place) {}
  // Made anew over the same block when the task is spawned over the frame that follows it, with
  // the handle and the reference of its first runnable (see TypedTaskCore::spawn).
  // `trivially_freed`: nothing in the record but its output needs destroying (a trivially
  // destructible schedule function). `spawning_thread` is the thread a thread-bound task keeps
  // to (0 for none), asked for before the record is made so that making it calls nothing.
  TaskCore(detail::TaskBlockPlace place, std::coroutine_handle<> root, std::uint32_t spawning_thread,
           bool trivially_freed)
      : resume_point_(root),
        spawning_thread_(spawning_thread),
        state_(kScheduled | kHandle | kRef | (trivially_freed ? kTriviallyFreed : 0)),
        block_place_(place) {}
  ~TaskCore() = default;

  // Hands the first runnable of a spawned task to its executor.
  void schedule_first() { schedule(Runnable(this)); }
  // Hands a runnable of this task to its executor.
  virtual void schedule(Runnable runnable) = 0;
  // A run: polls the task (or destroys the frame of a cancelled one).
  void poll();

  // Nothing but the handle refers to a completed task with no reference left, and nothing can
  // take a new one: the record is the handle's alone, to free.
  bool owned_by_handle_alone() const {
    return (state_.load(std::memory_order_acquire) & ~kTriviallyFreed) == (kCompleted | kFrameGone | kHandle);
  }
  // Owned by the handle alone, with nothing in the record but its output to destroy: one read
  // of the word answers both.
  bool owned_by_handle_alone_and_trivially_freed() const {
    return state_.load(std::memory_order_acquire) == (kCompleted | kFrameGone | kHandle | kTriviallyFreed);
  }
  // Frees the block of a record owned by the handle alone with nothing left in it to destroy.
  void free_block() { detail::free_task_block(this, block_place_); }
  // Frees the block of a record owned by the handle alone whose output is gone, and answers true,
  // when nothing else in it needs destroying (no awaiter is left then): its storage simply goes,
  // without a call through the record's table. False when free_record must do it.
  bool free_trivially() {
    if (!(state_.load(std::memory_order_relaxed) & kTriviallyFreed)) return false;
    free_block();
    return true;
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
  static constexpr std::uint32_t kScheduled = 1u << 0;  // a runnable is queued or running
  static constexpr std::uint32_t kWoken = 1u << 1;      // woken while scheduled: poll once more
  static constexpr std::uint32_t kCompleted = 1u << 2;  // the output is (or was) in the slot
  static constexpr std::uint32_t kClosed = 1u << 3;     // never polled again; the output is taken or dropped
  static constexpr std::uint32_t kHandle = 1u << 4;     // the Task handle exists
  static constexpr std::uint32_t kFrameGone = 1u << 5;
  static constexpr std::uint32_t kAwaiterLock = 1u << 6;
  static constexpr std::uint32_t kAwaiter = 1u << 7;         // an awaiter is registered
  static constexpr std::uint32_t kTriviallyFreed = 1u << 8;  // set at spawn, never cleared
  static constexpr std::uint32_t kRef = 1u << 9;
  static constexpr std::uint32_t kFlags = kRef - 1;
  // The count of references at its greatest: one more would overflow the word.
  static constexpr std::uint32_t kMaxRefs = ~kFlags;

  void destroy_frame();
  // The parts of a poll that most polls skip, out of line so that the common one stays short.
  // Before the resume, when a wake or a cancellation came while queued: false when the task was
  // cancelled (its frame is gone, the run is over).
  [[gnu::noinline]] bool start_after_wake_or_cancel(std::uint32_t state);
  // The root ended with an awaiter to wake or without a handle (`state` is the word as read).
  [[gnu::noinline]] void complete_for_others(std::uint32_t state);
  // The coroutine suspended: idle, polled again, or destroyed.
  [[gnu::noinline]] void after_suspended_poll();
  // Takes the awaiter out of its slot (nothing when none is registered).
  Waker take_awaiter();
  void lock_awaiter();
  void unlock_awaiter() { state_.fetch_and(~kAwaiterLock, std::memory_order_release); }
  // What to do once no reference and no handle is left (`state` is the word at that moment).
  void on_unreferenced(std::uint32_t state);
  static bool unreferenced(std::uint32_t state) { return (state & ~kFlags) == 0 && (state & kHandle) == 0; }
  void check_thread(const char* what) const {
    // A thread that has no id yet is not the spawning one, which took one: its id is read as it
    // stands.
    if (spawning_thread_ != 0 && detail::this_thread_id != spawning_thread_) panic_wrong_thread(what);
  }
  [[noreturn]] void panic_wrong_thread(const char* what) const;
  [[noreturn]] static void panic_too_many_references();

  static constinit inline thread_local TaskCore* current_ = nullptr;

  // Ordered so that what a take reads (the state, the block's place, the output and its flag) lies
  // in the record's last 16 bytes, next to the frame; packed so that with an output of four bytes
  // the record takes 48 bytes, the output's flag and the output in what would be the end's
  // padding.
 protected:
  static constexpr std::size_t kScheduleSpace = sizeof(void*);
  // Where ScheduledTaskCore keeps the schedule function.
  alignas(void*) unsigned char schedule_storage_[kScheduleSpace];

 private:
  std::coroutine_handle<> resume_point_;
  Waker awaiter_;
  // Main-thread tasks: the spawning thread (0 for tasks that may run anywhere). Set by a spawn;
  // a record that is never spawned leaves it unread and unwritten.
  std::uint32_t spawning_thread_;
  std::atomic<std::uint32_t> state_{0};

 protected:
  // Where the block of the record and its frame lies (see task_memory.h).
  detail::TaskBlockPlace block_place_;
  // Whether TypedTaskCore's output slot holds a value; here, so that the slot follows it in what
  // would be this class's padding.
  bool has_output_ = false;
};

// The header and the output's flag take 43 bytes: an output of four bytes follows at 44.
static_assert(sizeof(TaskCore) <= 48, "a task record keeps to 48 bytes with an output of four bytes");

namespace detail {
[[noreturn]] void panic_output_taken();
[[noreturn]] void panic_frame_layout();
[[noreturn]] void panic_never_spawned();
}  // namespace detail

template <typename T, typename Schedule>
class ScheduledTaskCore;

// The record of a coroutine whose result is of type T, with its output slot.
template <typename T>
class TypedTaskCore : public TaskCore {
 public:
  // The room a coroutine frame reserves ahead of itself for its record.
  static constexpr std::size_t kSpace =
      (sizeof(TypedTaskCore) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
  static_assert(alignof(Stored<T>) <= alignof(std::max_align_t), "over-aligned task outputs are not supported");

  // A frame of `frame_size` bytes with its record ahead of it; answers the frame.
  static void* allocate_frame(std::size_t frame_size) {
    detail::TaskBlockPlace place;
    void* block = detail::allocate_task_block(kSpace + frame_size, place);
    new (block) TypedTaskCore(place);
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

  // Makes this the record of a spawned task scheduled by `schedule_fn` and answers it (the same
  // address, now of the schedule function's type).
  template <typename Schedule>
  TypedTaskCore* spawn(std::coroutine_handle<> root, Schedule schedule_fn, TaskOptions options);

  template <typename... Args>
  void set_output(Args&&... args) {
    reset_output();
    new (&output_) Stored<T>(std::forward<Args>(args)...);
    this->has_output_ = true;
  }
  // The output of a coroutine awaited inline (never spawned); it stays in the record until the
  // frame and its record go.
  Stored<T> take_inline_output() {
    Stored<T> value = std::move(output_);
    reset_output();
    return value;
  }
  // The output of a spawned task, ending its handle.
  Stored<T> take_output() {
    if (!this->has_output_) detail::panic_output_taken();
    Stored<T> value = std::move(output_);
    if constexpr (std::is_trivially_destructible_v<Stored<T>>) {
      // A record that goes at once is not written to empty its slot: the take is then a read of
      // the record alone.
      if (this->owned_by_handle_alone_and_trivially_freed()) {
        this->free_block();
        return value;
      }
    }
    reset_output();
    if (owned_by_handle_alone()) {
      // The output is gone: what is left of the record may need no destructor.
      if (!free_trivially()) free_record();
    } else {
      take_output_and_end_handle();
    }
    return value;
  }

 protected:
  explicit TypedTaskCore(detail::TaskBlockPlace place) : TaskCore(place) {}
  TypedTaskCore(detail::TaskBlockPlace place, std::coroutine_handle<> root, std::uint32_t spawning_thread,
                bool trivially_freed)
      : TaskCore(place, root, spawning_thread, trivially_freed) {}
  ~TypedTaskCore() { reset_output(); }

  // The root coroutine's frame, which follows the record in its allocation.
  std::coroutine_handle<> root() final { return std::coroutine_handle<>::from_address(frame()); }
  // The root frame's promise, which points at the spawn location: a root has no coroutine awaiting
  // it inline, whose place in the promise the location takes.
  detail::Promise<T>& root_promise() const {
    return std::coroutine_handle<detail::Promise<T>>::from_address(frame()).promise();
  }

 private:
  void* frame() const { return const_cast<unsigned char*>(reinterpret_cast<const unsigned char*>(this)) + kSpace; }
  // Asked only through a runnable of the task, which exists only while its frame does.
  vara::SourceLocation location() const final { return *root_promise().spawn_location; }
  // Nothing runs a record that was never spawned.
  void run() override { detail::panic_never_spawned(); }
  void drop_output() override { reset_output(); }
  void reset_output() {
    if (!this->has_output_) return;
    this->has_output_ = false;
    output_.~Stored<T>();
  }
  // Nothing wakes or schedules a record that was never spawned.
  void schedule(Runnable) override { detail::panic_never_spawned(); }
  void free_record() override {
    const detail::TaskBlockPlace place = block_place_;
    this->TypedTaskCore::~TypedTaskCore();  // this very type: a never-spawned record
    detail::free_task_block(this, place);
  }

  // Holds a value while has_output_ says so.
  union {
    Stored<T> output_;
  };
};

// A task of a small result takes a block of 96 bytes with a frame of 48.
static_assert(sizeof(TypedTaskCore<int>) == 48, "a task record of an output of four bytes takes 48 bytes");

// A schedule function too large for the record, kept in a box of its own.
template <typename Schedule>
struct BoxedSchedule {
  std::unique_ptr<Schedule> schedule;
  void operator()(Runnable runnable) const { (*schedule)(std::move(runnable)); }
  bool closed() const requires ClosableSchedule<Schedule> { return schedule->closed(); }
};

// The record of a spawned task with its schedule function, in the record's schedule storage.
template <typename T, typename Schedule>
class ScheduledTaskCore final : public TypedTaskCore<T> {
 public:
  ScheduledTaskCore(detail::TaskBlockPlace place, std::coroutine_handle<> root, std::uint32_t spawning_thread,
                    Schedule schedule_fn)
      : TypedTaskCore<T>(place, root, spawning_thread, std::is_trivially_destructible_v<Schedule>) {
    static_assert(sizeof(Schedule) <= TaskCore::kScheduleSpace && alignof(Schedule) <= alignof(void*),
                  "a schedule function kept in the record is a word");
    static_assert(sizeof(ScheduledTaskCore) == sizeof(TypedTaskCore<T>), "the record keeps its size when spawned");
    new (this->schedule_storage_) Schedule(std::move(schedule_fn));
  }

  void run() override {
    if constexpr (ClosableSchedule<Schedule>) {
      if (schedule_fn().closed()) {
        this->drop();
        return;
      }
    }
    this->poll();
  }

 private:
  ~ScheduledTaskCore() { schedule_fn().~Schedule(); }

  Schedule& schedule_fn() { return *std::launder(reinterpret_cast<Schedule*>(this->schedule_storage_)); }
  void schedule(Runnable runnable) override { schedule_fn()(std::move(runnable)); }
  void free_record() override {
    const detail::TaskBlockPlace place = this->block_place_;
    this->~ScheduledTaskCore();
    detail::free_task_block(this, place);
  }
};

template <typename T>
template <typename Schedule>
TypedTaskCore<T>* TypedTaskCore<T>::spawn(std::coroutine_handle<> root, Schedule schedule_fn, TaskOptions options) {
  // The record is found from the frame's address; a compiler that placed the frame elsewhere
  // in the allocation would break that.
  if (root.address() != frame()) detail::panic_frame_layout();
  // The record is made anew in its place, of the schedule function's type. It held nothing yet
  // but where its block lies (no awaiter, no output), so the old one needs no destructor.
  const std::uint32_t spawning_thread = options.thread_bound ? current_thread_id() : 0;
  const vara::SourceLocation* location = detail::keep_spawn_location(options.location);
  TypedTaskCore* core;
  if constexpr (sizeof(Schedule) <= kScheduleSpace && alignof(Schedule) <= alignof(void*)) {
    core = new (this) ScheduledTaskCore<T, Schedule>(block_place_, root, spawning_thread, std::move(schedule_fn));
  } else {
    core = new (this) ScheduledTaskCore<T, BoxedSchedule<Schedule>>(
        block_place_, root, spawning_thread,
        BoxedSchedule<Schedule>{std::make_unique<Schedule>(std::move(schedule_fn))});
  }
  core->root_promise().spawn_location = location;
  core->schedule_first();
  return core;
}

}  // namespace scheduler
