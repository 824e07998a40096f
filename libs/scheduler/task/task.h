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

#include <concepts>
#include <coroutine>
#include <cstddef>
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
    // A spawned task's root, which nothing awaits inline: the file of its spawn location, kept
    // here rather than in its record (see TypedTaskCore::location).
    const char* spawn_file;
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

}  // namespace detail

template <typename T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::Promise<T>;
  using value_type = T;

  // An empty task; awaiting it is a broken invariant.
  Task() noexcept : core_(nullptr) {}

  static Task ready(Stored<T> value) {
    Task task;
    new (&task.value_) Stored<T>(std::move(value));
    task.kind_ = Kind::Ready;
    return task;
  }
  static Task ready() requires std::is_void_v<T> { return ready(std::monostate{}); }

  Task(Task&& other) noexcept : core_(nullptr) { take_from(other); }
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      reset();
      take_from(other);
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  // Most tasks that go were moved from or taken, and are empty: those cost a test.
  ~Task() {
    if (kind_ != Kind::Empty) reset();
  }

  // Lets a spawned task run to its end with nobody awaiting it; its output is dropped. A ready
  // value or a coroutine never spawned is simply dropped.
  void detach() && {
    if (kind_ == Kind::Spawned) {
      kind_ = Kind::Empty;
      core_->detach_from_handle();
    }
    reset();
  }

  // Whether awaiting would yield at once.
  bool is_ready() const { return kind_ == Kind::Ready || (kind_ == Kind::Spawned && core_->is_completed()); }
  bool is_spawned() const { return kind_ == Kind::Spawned; }
  bool is_empty() const { return kind_ == Kind::Empty; }

  // For adapters: has `waker` woken once a spawned task has completed; false when the value is
  // there already (a Ready task, or a spawned one that has completed).
  bool wake_when_ready(Waker waker) {
    if (kind_ == Kind::Ready) return false;
    if (kind_ != Kind::Spawned) detail::panic_empty_task();
    return core_->register_awaiter(std::move(waker));
  }

  // For drivers outside a coroutine: the value of a task that `is_ready()`.
  Stored<T> take_ready() && { return detail::TaskAwaiter<T>{*this, nullptr}.take(); }

  // For executors: the unstarted coroutine behind this task. A Ready or Spawned task is wrapped
  // in a coroutine that awaits it.
  std::coroutine_handle<promise_type> into_coroutine() && {
    if (kind_ == Kind::Lazy) {
      kind_ = Kind::Empty;
      return lazy_;
    }
    if (kind_ == Kind::Empty) detail::panic_empty_task();
    return wrap(std::move(*this)).into_coroutine();
  }
  // For executors: a Spawned task over `core`, adopting its handle.
  static Task adopt(TypedTaskCore<T>* core) {
    Task task;
    task.kind_ = Kind::Spawned;
    task.core_ = core;
    return task;
  }

 private:
  friend struct detail::Promise<T>;
  friend struct detail::TaskAwaiter<T>;
  enum class Kind : unsigned char { Empty, Lazy, Ready, Spawned };
  using Core = TypedTaskCore<T>;

  explicit Task(std::coroutine_handle<promise_type> coroutine) : kind_(Kind::Lazy), lazy_(coroutine) {}

  static Task wrap(Task inner) {
    if constexpr (std::is_void_v<T>) {
      co_await inner;
    } else {
      co_return co_await inner;
    }
  }

  // Called on an empty task.
  void take_from(Task& other) {
    switch (other.kind_) {
      case Kind::Lazy: lazy_ = other.lazy_; break;
      case Kind::Ready:
        new (&value_) Stored<T>(std::move(other.value_));
        other.value_.~Stored<T>();
        break;
      case Kind::Spawned: core_ = other.core_; break;
      case Kind::Empty: break;
    }
    kind_ = std::exchange(other.kind_, Kind::Empty);
  }
  void reset() {
    switch (std::exchange(kind_, Kind::Empty)) {
      case Kind::Lazy: lazy_.destroy(); break;
      case Kind::Spawned: core_->cancel_from_handle(); break;
      case Kind::Ready: value_.~Stored<T>(); break;
      case Kind::Empty: break;
    }
  }
  // Moves the ready value out; the caller has marked the task empty.
  Stored<T> take_value() {
    Stored<T> value = std::move(value_);
    value_.~Stored<T>();
    return value;
  }

  // What `kind_` says is there; a task is a word and its kind.
  Kind kind_ = Kind::Empty;
  union {
    std::coroutine_handle<promise_type> lazy_;
    Stored<T> value_;
    Core* core_;
  };
};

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
  using Kind = typename Task<T>::Kind;
  Task<T>& task;
  TaskCore* core;

  bool await_ready() {
    switch (task.kind_) {
      case Kind::Empty: panic_empty_task();
      case Kind::Lazy: return false;
      case Kind::Ready: return true;
      case Kind::Spawned: return task.core_->is_completed();
    }
    return false;
  }

  std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) {
    if (task.kind_ == Kind::Lazy) {
      task.lazy_.promise().continuation = awaiting;
      return task.lazy_;
    }
    core->set_resume_point(awaiting);
    if (!task.core_->register_awaiter(Waker(core))) return awaiting;
    return std::noop_coroutine();
  }

  T await_resume() {
    Stored<T> value = take();
    if constexpr (!std::is_void_v<T>) return value;
  }

  Stored<T> take() {
    const Kind kind = std::exchange(task.kind_, Kind::Empty);
    // A spawned task's output is what drivers and awaiters take most: asked for first.
    if (kind == Kind::Spawned) return task.core_->take_output();
    switch (kind) {
      case Kind::Lazy: {
        auto coroutine = task.lazy_;
        Stored<T> value = coroutine.promise().take_value();
        coroutine.destroy();
        return value;
      }
      case Kind::Ready: return task.take_value();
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
