/*
 * Runs runnables on worker threads and holds delayed ones back until their deadline. Submitted
 * work enters one of three deques under a mutex, and a woken worker takes it out and runs it with
 * the lock released. The timer thread keeps its own mutex and a map ordered by deadline, and feeds
 * due entries through the pool's submit(). Both stop() methods raise a flag and swap the pending
 * work out under one lock, then wake the waiters and join.
 */
#include "dore-linux/dispatcher/thread_pool.h"

#include "scheduler/timings/task_timings.h"

namespace dore_linux {

namespace {
void join_or_detach(std::thread& thread) {
  if (!thread.joinable()) return;
  // A thread can't join itself, and destroying a std::thread that is still joinable ends the
  // process, so a self-stop detaches.
  if (thread.get_id() == std::this_thread::get_id()) {
    thread.detach();
  } else {
    thread.join();
  }
}

void run_timed(scheduler::Runnable runnable) {
  scheduler::TimedRun timed(runnable.location());
  std::move(runnable).run();
}
}  // namespace

ThreadPool::ThreadPool(std::size_t threads) : queues_(std::make_shared<Queues>()) {
  if (threads == 0) threads = 1;
  workers_.reserve(threads);
  // Each worker captures a copy of the shared pointer instead of `this`, which keeps the queues
  // alive until the last worker returns.
  for (std::size_t i = 0; i < threads; ++i) workers_.emplace_back([queues = queues_] { work(queues); });
}

ThreadPool::~ThreadPool() { stop(); }

void ThreadPool::submit(scheduler::Runnable runnable, WorkPriority priority) {
  {
    std::lock_guard lock(queues_->mutex);
    // Tested under the mutex stop() holds while swapping, so nothing enters a queue after the
    // swap.
    if (queues_->stopping) return;  // `runnable` is dropped after the lock
    queues_->queues[static_cast<std::size_t>(priority)].push_back(std::move(runnable));
  }
  queues_->condition.notify_one();
}

void ThreadPool::stop() {
  std::array<std::deque<scheduler::Runnable>, 3> dropped;
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(queues_->mutex);
    queues_->stopping = true;
    dropped.swap(queues_->queues);
    workers.swap(workers_);
  }
  queues_->condition.notify_all();
  for (auto& worker : workers) join_or_detach(worker);
  // `dropped` goes last, outside the lock: dropping a runnable may submit more work, which the
  // stopped pool drops in turn.
}

void ThreadPool::work(const std::shared_ptr<Queues>& queues) {
  for (;;) {
    scheduler::Runnable runnable;
    {
      std::unique_lock lock(queues->mutex);
      queues->condition.wait(lock, [&] {
        return queues->stopping || !queues->queues[0].empty() || !queues->queues[1].empty() ||
               !queues->queues[2].empty();
      });
      if (queues->stopping) return;
      for (auto& queue : queues->queues) {
        if (queue.empty()) continue;
        runnable = std::move(queue.front());
        queue.pop_front();
        break;
      }
    }
    run_timed(std::move(runnable));
  }
}

TimerThread::TimerThread(ThreadPool& pool) : pool_(pool), thread_([this] { work(); }) {}

TimerThread::~TimerThread() { stop(); }

void TimerThread::submit_after(std::chrono::nanoseconds delay, scheduler::Runnable runnable) {
  const auto now = Clock::now();
  // Comparing with the time left before max() avoids overflow in `now + delay`; a huge delay is
  // clamped to max().
  const auto deadline = delay >= Clock::time_point::max() - now ? Clock::time_point::max() : now + delay;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    timers_.emplace(deadline, std::move(runnable));
  }
  // Wakes the thread even if it sleeps towards a later deadline, so that it looks at the earliest
  // timer again.
  condition_.notify_one();
}

void TimerThread::stop() {
  std::multimap<Clock::time_point, scheduler::Runnable> dropped;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(timers_);
  }
  condition_.notify_all();
  join_or_detach(thread_);
}

void TimerThread::work() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (timers_.empty()) {
      condition_.wait(lock);
      continue;
    }
    auto first = timers_.begin();
    if (first->first > Clock::now()) {
      condition_.wait_until(lock, first->first);
      continue;
    }
    scheduler::Runnable runnable = std::move(first->second);
    timers_.erase(first);
    // Released because submit() may drop the runnable, and a drop that calls submit_after() would
    // need this mutex.
    lock.unlock();
    pool_.submit(std::move(runnable), WorkPriority::Normal);
    lock.lock();
  }
}

}  // namespace dore_linux
