/*
 * Holds pool work and timers under one mutex and runs them, with main-thread work, one at a time
 * from tick(). A timer moves to the back of the pool queue once the virtual clock reaches its
 * instant, and tick() then takes from that queue or from the main-thread receiver. Two atomic
 * counts mirror the sizes of the pool and of the timers; code that changes either container must
 * store its count before it releases the mutex, or ticks would miss the work.
 */
#include "scheduler/test_support/test_dispatcher.h"

#include <time.h>

#include "scheduler/task/thread_id.h"
#include "vara/panic/panic.h"

namespace scheduler::test {
namespace {

std::chrono::nanoseconds thread_cpu_now() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

}  // namespace

TestDispatcher::TestDispatcher() : TestDispatcher(make_main_thread_queue()) {}

// Takes both ends as a pair so that they come from a single make_main_thread_queue() call. The
// constructing thread becomes the main thread. The clock starts at one hour, so a test can form
// instants up to an hour before the start without going below Instant{}.
TestDispatcher::TestDispatcher(std::pair<MainThreadSender, MainThreadReceiver> queue)
    : main_thread_(current_thread_id()),
      now_(Instant{} + std::chrono::hours(1)),
      main_sender_(queue.first),
      main_receiver_(queue.second) {
  // Main-thread work dispatched on the test thread skips the queue's lock, and the executors'
  // sends of it the virtual call (there is nothing to wake).
  main_receiver_.take_sends_of_this_thread();
  set_main_thread_sender(&main_sender_, nullptr);
}

TestDispatcher::~TestDispatcher() = default;

bool TestDispatcher::is_main_thread() { return current_thread_id() == main_thread_; }

void TestDispatcher::dispatch(Runnable runnable, Priority priority) {
  if (priority == Priority::RealtimeAudio)
    vara::panic("RealtimeAudio priority should use spawn_realtime, not dispatch");
  std::lock_guard lock(mutex_);
  pool_.push_back(std::move(runnable));
  pool_waiting_.store(pool_.size(), std::memory_order_release);
}

void TestDispatcher::dispatch_on_main_thread(Runnable runnable, Priority priority) {
  main_sender_.send(std::move(runnable), priority);
}

// The deadline counts from the virtual clock: at 1h, a duration of 5s gives the key 1h 0m 5s.
// Timers with equal deadlines keep the order in which they were added, as a multimap inserts equal
// keys last.
void TestDispatcher::dispatch_after(Duration duration, Runnable runnable) {
  std::lock_guard lock(mutex_);
  timers_.emplace(now_ + duration, std::move(runnable));
  timers_waiting_.store(timers_.size(), std::memory_order_release);
}

void TestDispatcher::spawn_realtime(Runnable work) {
  std::lock_guard lock(mutex_);
  pool_.push_back(std::move(work));
  pool_waiting_.store(pool_.size(), std::memory_order_release);
}

Instant TestDispatcher::now() {
  std::lock_guard lock(mutex_);
  return now_;
}

// The caller holds mutex_. A timer due exactly at now_ is included.
void TestDispatcher::queue_due_timers_locked() {
  while (!timers_.empty() && timers_.begin()->first <= now_) {
    pool_.push_back(std::move(timers_.begin()->second));
    timers_.erase(timers_.begin());
  }
  timers_waiting_.store(timers_.size(), std::memory_order_release);
  pool_waiting_.store(pool_.size(), std::memory_order_release);
}

// The lock ends with this call, so the caller runs the work unlocked; work that dispatches more
// takes mutex_ again, which is not recursive.
Runnable TestDispatcher::take_pool() {
  std::lock_guard lock(mutex_);
  if (pool_.empty()) return Runnable();
  Runnable runnable = std::move(pool_.front());
  pool_.pop_front();
  pool_waiting_.store(pool_.size(), std::memory_order_release);
  return runnable;
}

bool TestDispatcher::tick() {
  // Due timers join the pool before a queue is chosen, so this same tick can run one of them.
  if (timers_waiting_.load(std::memory_order_acquire) != 0) {
    std::lock_guard lock(mutex_);
    queue_due_timers_locked();
  }
  // The main-thread queue and the pool take turns; the other one's work runs when it is empty.
  const auto take = [this](bool main) {
    if (main) return main_receiver_.pop().runnable;
    return pool_waiting_.load(std::memory_order_acquire) != 0 ? take_pool() : Runnable();
  };
  bool from_main = main_turn_;
  Runnable runnable = take(from_main);
  if (!runnable) {
    from_main = !from_main;
    runnable = take(from_main);
    if (!runnable) return false;
  }
  // The turn goes to the queue that did not run, which is not always a flip: on the main thread's
  // turn with no main work, a pool runnable runs and the next turn is again the main thread's. It
  // is set before the run so that a nested tick sees it.
  main_turn_ = !from_main;
  ++runs_;
  if (from_main || in_pool_run_) {
    std::move(runnable).run();
  } else {
    // Pool work that ticks the dispatcher itself is counted once, by its outermost run.
    in_pool_run_ = true;
    const std::chrono::nanoseconds start = thread_cpu_now();
    std::move(runnable).run();
    // The interval covers all that ran inside it, including main-thread work run by a nested tick.
    pool_cpu_time_ += thread_cpu_now() - start;
    in_pool_run_ = false;
  }
  return true;
}

// The limit is inclusive, and null means none. A true result means that timers were queued, not
// that they ran. A timer already overdue leaves the clock where it is, so time never goes back.
bool TestDispatcher::advance_to_next_timer(const Instant* limit) {
  std::lock_guard lock(mutex_);
  if (timers_.empty()) return false;
  auto first = timers_.begin();
  if (limit && first->first > *limit) return false;
  if (first->first > now_) now_ = first->first;
  queue_due_timers_locked();
  return true;
}

// Only moves the clock; timers that this makes due are queued by the next tick.
void TestDispatcher::advance_clock_to(Instant instant) {
  std::lock_guard lock(mutex_);
  if (instant > now_) now_ = instant;
}

void TestDispatcher::run_until_parked() {
  for (;;) {
    // With no pool work and no timer waiting, a tick runs the main thread's next runnable
    // whichever queue's turn it is: those run here back to back, each as its tick would run it.
    while (pool_waiting_.load(std::memory_order_acquire) == 0 && timers_waiting_.load(std::memory_order_acquire) == 0) {
      Runnable runnable = main_receiver_.pop().runnable;
      if (!runnable) break;
      // Leaves the turn as tick() would. If this runnable queues pool work, the inner loop ends
      // and the tick below runs that work before the next main-thread runnable.
      main_turn_ = false;
      ++runs_;
      std::move(runnable).run();
    }
    if (!tick()) return;
  }
}

void TestDispatcher::advance_clock(Duration by) {
  // The target is fixed before any work runs. From 1h by 10s, a timer at 3s that sets another 4s
  // later gets both run, at 3s and 7s; one that lands at 12s stays pending.
  const Instant target = now() + by;
  run_until_parked();
  while (advance_to_next_timer(&target)) run_until_parked();
  advance_clock_to(target);
  run_until_parked();
}

std::size_t TestDispatcher::queued_main() const { return main_receiver_.len(); }

std::size_t TestDispatcher::queued_pool() const {
  std::lock_guard lock(mutex_);
  return pool_.size();
}

std::size_t TestDispatcher::pending_timers() const {
  std::lock_guard lock(mutex_);
  return timers_.size();
}

void TestDispatcher::drop_queued_work() {
  // Dropping a runnable may queue more work (a cancelled task's awaiter); go on until none is left.
  for (;;) {
    // These are declared outside the locked block so that the runnables are destroyed after mutex_
    // is released: a destructor that dispatches would otherwise deadlock on it.
    std::deque<Runnable> pool;
    std::multimap<Instant, Runnable> timers;
    std::vector<Runnable> main;
    {
      std::lock_guard lock(mutex_);
      pool.swap(pool_);
      timers.swap(timers_);
      pool_waiting_.store(0, std::memory_order_release);
      timers_waiting_.store(0, std::memory_order_release);
      while (Runnable popped = main_receiver_.pop().runnable) main.push_back(std::move(popped));
    }
    if (pool.empty() && timers.empty() && main.empty()) return;
  }
}

// The dispatcher is null in a moved-from object. The body runs before the members are destroyed,
// so the scheduler still exists while the work is dropped.
TestExecutors::~TestExecutors() {
  if (dispatcher) dispatcher->drop_queued_work();
}

// Reads the member and not `d`, which has been moved from; this relies on dispatcher being
// declared before scheduler.
TestExecutors::TestExecutors(std::shared_ptr<TestDispatcher> d)
    : dispatcher(std::move(d)),
      scheduler(std::make_shared<PlatformScheduler>(*dispatcher)),
      foreground(scheduler),
      background(scheduler) {}

}  // namespace scheduler::test
