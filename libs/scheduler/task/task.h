// Task<T>: the program's one future type, a C++20 coroutine.
//
// A function returning Task<T> is a coroutine that does nothing until it is awaited or spawned:
//
//   Task<Result<int>> fetch(Client& c) {
//     Result<Body> body = co_await c.get(url);   // g++ 12 cannot build CO_TRY(co_await ...)
//     co_return parse(CO_TRY(std::move(body)));
//   }
//   Task<Result<int>> task = executor.spawn(fetch(client));   // scheduled at once
//   Result<int> awaited = co_await task;                       // from another coroutine
//   int n = CO_TRY(std::move(awaited));
//
// A Task is in one of three states: a coroutine not yet started (awaiting it runs it inline, on
// the awaiting task's executor), Ready (holds a value), or Spawned (the handle of a scheduled
// task, see task_core.h). Dropping a Spawned task cancels it: its coroutine is destroyed at its
// suspension point and never resumed. `detach()` lets it run to its end instead. Awaiting a Task
// whose value was already taken is a broken invariant. Exceptions are not used: a coroutine that
// can fail returns a Result; an exception escaping a coroutine stops the program.
//
// Inside a Task coroutine, `co_await` accepts Tasks and pollables (see Pollable below).
#pragma once

#include <array>
#include <bit>
#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "scheduler/task/task_core.h"
#include "scheduler/task/waker.h"

namespace scheduler {

template <typename T>
class Task;

// Something a task can wait for: `poll_ready` answers whether it is done, `poll_suspend` keeps
// the waker to wake once it is done (answering false when it became done meanwhile), and
// `poll_resume` yields its result.
template <typename A>
concept Pollable = requires(A& a, Waker waker) {
  { a.poll_ready() } -> std::convertible_to<bool>;
  { a.poll_suspend(std::move(waker)) } -> std::convertible_to<bool>;
  a.poll_resume();
};

namespace detail {

[[noreturn]] void panic_exception_in_task();
[[noreturn]] void panic_empty_task();

template <typename T>
struct TaskAwaiter;
template <typename T>
struct Promise;

template <Pollable A>
struct PollAwaiter {
  A& pollable;
  TaskCore* core;
  bool await_ready() { return pollable.poll_ready(); }
  bool await_suspend(std::coroutine_handle<> coroutine) {
    core->set_resume_point(coroutine);
    return pollable.poll_suspend(Waker(core));
  }
  decltype(auto) await_resume() { return pollable.poll_resume(); }
};

// A coroutine awaits on behalf of the task whose poll runs it (TaskCore::current()): the one it
// was spawned as, or the one that awaits it inline.
struct PromiseBase {
  union {
    // The coroutine awaiting this one inline; resumed when this one finishes.
    std::coroutine_handle<> continuation{};
    // A spawned task's root, which nothing awaits inline: its spawn location, pointed at from
    // here rather than from its record (see TypedTaskCore::location).
    const vara::SourceLocation* spawn_location;
  };

  // Holds nothing, so that the frame keeps no room for it.
  struct FinalAwaiter {
    bool await_ready() noexcept { return TaskCore::current()->root_ended(); }
    template <typename P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
      return self.promise().continuation;
    }
    void await_resume() noexcept {}
  };

  std::suspend_always initial_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { panic_exception_in_task(); }

  template <typename U>
  TaskAwaiter<U> await_transform(Task<U>& task) {
    return TaskAwaiter<U>{task, TaskCore::current()};
  }
  template <typename U>
  TaskAwaiter<U> await_transform(Task<U>&& task) {
    return TaskAwaiter<U>{task, TaskCore::current()};
  }
  template <Pollable A>
  PollAwaiter<std::remove_reference_t<A>> await_transform(A&& pollable) {
    return {pollable, TaskCore::current()};
  }
};

// Every frame is allocated with its task record ahead of it (task_core.h): the record holds the
// coroutine's result, and when the coroutine is spawned it is the scheduled task itself.
template <typename T>
struct PromiseOf : PromiseBase {
  static void* operator new(std::size_t size) { return TypedTaskCore<T>::allocate_frame(size); }
  static void operator delete(void* frame) { TypedTaskCore<T>::deallocate_frame(frame); }

  // Nothing awaits a spawned task's root coroutine inline: it ends without suspending, so its
  // frame goes at once, and the poll running it learns so from the record.
  FinalAwaiter final_suspend() noexcept {
    TypedTaskCore<T>& core = record();
    if (core.spawned()) core.end_root();
    return {};
  }

  TypedTaskCore<T>& record() {
    return *TypedTaskCore<T>::of_frame(std::coroutine_handle<Promise<T>>::from_promise(self()).address());
  }
  Stored<T> take_value() { return record().take_inline_output(); }

 private:
  Promise<T>& self() { return static_cast<Promise<T>&>(*this); }
};

template <typename T>
struct Promise : PromiseOf<T> {
  Task<T> get_return_object();
  template <typename U>
  requires std::constructible_from<T, U&&>
  void return_value(U&& result) { this->record().set_output(std::forward<U>(result)); }
};

template <>
struct Promise<void> : PromiseOf<void> {
  Task<void> get_return_object();
  void return_void() { record().set_output(); }
};

// What a task handle holds.
enum class TaskKind : unsigned char { Empty, Lazy, Ready, Spawned };

// Whether a task's handle is one word: a value small and plain enough for the word's upper half,
// beside the bits that say what the word holds. A pointer leaves those bits free: frames and
// records lie on 16 bytes (task_memory.h).
template <typename T>
inline constexpr bool kOneWordTask = sizeof(void*) == 8 && std::is_trivially_copyable_v<Stored<T>> &&
                                     sizeof(Stored<T>) <= 4;

// What a handle holds, and which: a kind beside a union of its contents.
template <typename T, bool = kOneWordTask<T>>
class TaskSlot {
 public:
  using Handle = std::coroutine_handle<Promise<T>>;

  TaskSlot() noexcept : core_(nullptr) {}
  TaskSlot(const TaskSlot&) = delete;
  TaskSlot& operator=(const TaskSlot&) = delete;
  // The handle destroys what the slot holds.
  ~TaskSlot() {}

  TaskKind kind() const { return kind_; }
  bool empty() const { return kind_ == TaskKind::Empty; }
  Handle lazy() const { return lazy_; }
  TypedTaskCore<T>* core() const { return core_; }

  // Each on an empty slot.
  void set_lazy(Handle coroutine) {
    lazy_ = coroutine;
    kind_ = TaskKind::Lazy;
  }
  void set_spawned(TypedTaskCore<T>* core) {
    core_ = core;
    kind_ = TaskKind::Spawned;
  }
  void set_ready(Stored<T>&& value) {
    new (&value_) Stored<T>(std::move(value));
    kind_ = TaskKind::Ready;
  }
  // Takes what `other` holds, leaving it empty.
  void take_from(TaskSlot& other) {
    switch (other.kind_) {
      case TaskKind::Lazy: lazy_ = other.lazy_; break;
      case TaskKind::Ready:
        new (&value_) Stored<T>(std::move(other.value_));
        other.value_.~Stored<T>();
        break;
      case TaskKind::Spawned: core_ = other.core_; break;
      case TaskKind::Empty: break;
    }
    kind_ = std::exchange(other.kind_, TaskKind::Empty);
  }

  // Empties a slot that holds a coroutine or a record, which the caller looks after.
  void clear() { kind_ = TaskKind::Empty; }
  // Empties a Ready slot, moving its value out or destroying it.
  Stored<T> take_value() {
    kind_ = TaskKind::Empty;
    Stored<T> value = std::move(value_);
    value_.~Stored<T>();
    return value;
  }
  void drop_value() {
    kind_ = TaskKind::Empty;
    value_.~Stored<T>();
  }

 private:
  TaskKind kind_ = TaskKind::Empty;
  union {
    Handle lazy_;
    Stored<T> value_;
    TypedTaskCore<T>* core_;
  };
};

// One word: a flag of the kind in its low bits, and above them the frame's or the record's
// address, or the value in the upper half. Empty is the word 0, and a move copies the word.
template <typename T>
class TaskSlot<T, true> {
 public:
  using Handle = std::coroutine_handle<Promise<T>>;

  TaskSlot() noexcept = default;
  TaskSlot(const TaskSlot&) = delete;
  TaskSlot& operator=(const TaskSlot&) = delete;

  TaskKind kind() const {
    if (word_ & kSpawned) return TaskKind::Spawned;
    if (word_ & kLazy) return TaskKind::Lazy;
    return word_ == 0 ? TaskKind::Empty : TaskKind::Ready;
  }
  bool empty() const { return word_ == 0; }
  // Each asked of a slot of its kind.
  Handle lazy() const { return Handle::from_address(reinterpret_cast<void*>(word_ & ~kKindBits)); }
  TypedTaskCore<T>* core() const { return reinterpret_cast<TypedTaskCore<T>*>(word_ & ~kKindBits); }

  void set_lazy(Handle coroutine) { word_ = address_bits(coroutine.address()) | kLazy; }
  void set_spawned(TypedTaskCore<T>* core) { word_ = address_bits(core) | kSpawned; }
  void set_ready(Stored<T>&& value) {
    const auto bytes = std::bit_cast<std::array<unsigned char, sizeof(Stored<T>)>>(value);
    std::uint32_t bits = 0;
    std::memcpy(&bits, bytes.data(), bytes.size());
    word_ = std::uintptr_t{bits} << 32 | kReady;
  }
  void take_from(TaskSlot& other) { word_ = std::exchange(other.word_, 0); }

  void clear() { word_ = 0; }
  Stored<T> take_value() {
    const auto bits = static_cast<std::uint32_t>(std::exchange(word_, 0) >> 32);
    std::array<unsigned char, sizeof(Stored<T>)> bytes;
    std::memcpy(bytes.data(), &bits, bytes.size());
    return std::bit_cast<Stored<T>>(bytes);
  }
  void drop_value() { word_ = 0; }

 private:
  // One flag each, so that asking for a kind tests one bit (a spawned task's, asked most, the
  // lowest).
  static constexpr std::uintptr_t kSpawned = 1;
  static constexpr std::uintptr_t kLazy = 2;
  static constexpr std::uintptr_t kReady = 4;
  static constexpr std::uintptr_t kKindBits = 7;
  static_assert(kTaskBlockAlign > kKindBits && TypedTaskCore<T>::kSpace % kTaskBlockAlign == 0,
                "a frame's and a record's addresses leave the kind's bits free");

  static std::uintptr_t address_bits(const void* address) {
    const auto bits = reinterpret_cast<std::uintptr_t>(address);
    // Said to the compiler, so that a word just made is known to be of its kind where its kind
    // is asked next (a spawn's handle as it is moved).
    if ((bits & kKindBits) != 0) __builtin_unreachable();
    return bits;
  }

  std::uintptr_t word_ = 0;
};

}  // namespace detail

template <typename T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::Promise<T>;
  using value_type = T;

  // An empty task; awaiting it is a broken invariant.
  Task() noexcept = default;

  static Task ready(Stored<T> value) {
    Task task;
    task.slot_.set_ready(std::move(value));
    return task;
  }
  static Task ready() requires std::is_void_v<T> { return ready(std::monostate{}); }

  Task(Task&& other) noexcept { slot_.take_from(other.slot_); }
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      reset();
      slot_.take_from(other.slot_);
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  // Most tasks that go were moved from or taken, and are empty: those cost a test.
  ~Task() {
    if (!slot_.empty()) reset();
  }

  // Lets a spawned task run to its end with nobody awaiting it; its output is dropped. A ready
  // value or a coroutine never spawned is simply dropped.
  void detach() && {
    if (slot_.kind() == Kind::Spawned) {
      Core* core = slot_.core();
      slot_.clear();
      core->detach_from_handle();
    }
    reset();
  }

  // Whether awaiting would yield at once.
  bool is_ready() const {
    return slot_.kind() == Kind::Ready || (slot_.kind() == Kind::Spawned && slot_.core()->is_completed());
  }
  bool is_spawned() const { return slot_.kind() == Kind::Spawned; }
  bool is_empty() const { return slot_.empty(); }

  // For adapters: has `waker` woken once a spawned task has completed; false when the value is
  // there already (a Ready task, or a spawned one that has completed).
  bool wake_when_ready(Waker waker) {
    if (slot_.kind() == Kind::Ready) return false;
    if (slot_.kind() != Kind::Spawned) detail::panic_empty_task();
    return slot_.core()->register_awaiter(std::move(waker));
  }

  // For drivers outside a coroutine: the value of a task that `is_ready()`.
  Stored<T> take_ready() && { return detail::TaskAwaiter<T>{*this, nullptr}.take(); }

  // For executors: the unstarted coroutine behind this task. A Ready or Spawned task is wrapped
  // in a coroutine that awaits it.
  std::coroutine_handle<promise_type> into_coroutine() && {
    if (slot_.kind() == Kind::Lazy) {
      const std::coroutine_handle<promise_type> coroutine = slot_.lazy();
      slot_.clear();
      return coroutine;
    }
    if (slot_.kind() == Kind::Empty) detail::panic_empty_task();
    return wrap(std::move(*this)).into_coroutine();
  }
  // For executors: a Spawned task over `core`, adopting its handle.
  static Task adopt(TypedTaskCore<T>* core) {
    Task task;
    task.slot_.set_spawned(core);
    return task;
  }

 private:
  friend struct detail::Promise<T>;
  friend struct detail::TaskAwaiter<T>;
  using Kind = detail::TaskKind;
  using Core = TypedTaskCore<T>;

  explicit Task(std::coroutine_handle<promise_type> coroutine) { slot_.set_lazy(coroutine); }

  static Task wrap(Task inner) {
    if constexpr (std::is_void_v<T>) {
      co_await inner;
    } else {
      co_return co_await inner;
    }
  }

  void reset() {
    switch (slot_.kind()) {
      case Kind::Lazy: {
        const std::coroutine_handle<promise_type> coroutine = slot_.lazy();
        slot_.clear();
        coroutine.destroy();
        break;
      }
      case Kind::Spawned: {
        Core* core = slot_.core();
        slot_.clear();
        core->cancel_from_handle();
        break;
      }
      case Kind::Ready: slot_.drop_value(); break;
      case Kind::Empty: break;
    }
  }

  // A word with the kind of what it holds, or the kind beside the word (see detail::TaskSlot).
  detail::TaskSlot<T> slot_;
};

// The handles that the program keeps most (results of a word's half or less) take one word.
static_assert(sizeof(Task<int>) == sizeof(void*) && sizeof(Task<void>) == sizeof(void*));

namespace detail {

template <typename T>
Task<T> Promise<T>::get_return_object() {
  return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() {
  return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}

template <typename T>
struct TaskAwaiter {
  using Kind = TaskKind;
  Task<T>& task;
  TaskCore* core;

  bool await_ready() {
    switch (task.slot_.kind()) {
      case Kind::Empty: panic_empty_task();
      case Kind::Lazy: return false;
      case Kind::Ready: return true;
      case Kind::Spawned: return task.slot_.core()->is_completed();
    }
    return false;
  }

  std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) {
    if (task.slot_.kind() == Kind::Lazy) {
      task.slot_.lazy().promise().continuation = awaiting;
      return task.slot_.lazy();
    }
    core->set_resume_point(awaiting);
    if (!task.slot_.core()->register_awaiter(Waker(core))) return awaiting;
    return std::noop_coroutine();
  }

  T await_resume() {
    Stored<T> value = take();
    if constexpr (!std::is_void_v<T>) return value;
  }

  Stored<T> take() {
    const Kind kind = task.slot_.kind();
    // A spawned task's output is what drivers and awaiters take most: asked for first.
    if (kind == Kind::Spawned) {
      TypedTaskCore<T>* spawned = task.slot_.core();
      task.slot_.clear();
      return spawned->take_output();
    }
    switch (kind) {
      case Kind::Lazy: {
        auto coroutine = task.slot_.lazy();
        task.slot_.clear();
        Stored<T> value = coroutine.promise().take_value();
        coroutine.destroy();
        return value;
      }
      case Kind::Ready: return task.slot_.take_value();
      case Kind::Spawned:
      case Kind::Empty: break;
    }
    panic_empty_task();
  }
};

}  // namespace detail

// Schedules `future` with `schedule` (called with each runnable of the task: at once, and again
// whenever the task is woken) and returns its handle; `future` is left empty (taken by reference,
// so that a spawn moves no task on its way). Executors and runtimes build on this.
template <typename T, typename Schedule>
Task<T> spawn_scheduled(Task<T>&& future, Schedule schedule, TaskOptions options) {
  auto coroutine = std::move(future).into_coroutine();
  TypedTaskCore<T>* core = coroutine.promise().record().spawn(coroutine, std::move(schedule), std::move(options));
  return Task<T>::adopt(core);
}

// Runs `make()` inside a coroutine that owns `make`, so that a lambda's captures live as long as
// the coroutine it returns.
template <typename F>
auto call_owned(F make) -> decltype(make()) {
  co_return co_await make();
}

}  // namespace scheduler
