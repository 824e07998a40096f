// The pool that runs background work, and the timer thread that hands delayed work to it.
//
// Work items have three priorities; an idle worker always takes the oldest item of the highest
// non-empty priority. A task whose executor was closed drops itself unpolled when run. Stopping the
// pool (or destroying it) joins the workers and drops the work not yet started; work submitted
// afterwards is dropped at once.
//
// The owner stops the pool from a thread that is not one of its workers (the dispatcher does so
// on the main thread). The workers share the queues with the pool object and never touch the
// object itself, so even a pool destroyed by work running on it leaves its workers safe: they
// see the stop and end on their own.
#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "scheduler/task/runnable.h"

namespace dore_linux {

enum class WorkPriority : std::uint8_t { High = 0, Normal = 1, Low = 2 };

class ThreadPool {
 public:
  explicit ThreadPool(std::size_t threads);
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;
  ~ThreadPool();

  void submit(scheduler::Runnable runnable, WorkPriority priority);
  // Joins the workers (a worker stopping its own pool is left to end by itself) and drops the
  // queued work. Idempotent.
  void stop();

 private:
  struct Queues {
    std::mutex mutex;
    std::condition_variable condition;
    std::array<std::deque<scheduler::Runnable>, 3> queues;
    bool stopping = false;
  };
  static void work(const std::shared_ptr<Queues>& queues);

  std::shared_ptr<Queues> queues_;
  std::vector<std::thread> workers_;
};

class TimerThread {
 public:
  using Clock = std::chrono::steady_clock;

  // `pool` must outlive the timer thread's stop.
  explicit TimerThread(ThreadPool& pool);
  TimerThread(const TimerThread&) = delete;
  TimerThread& operator=(const TimerThread&) = delete;
  ~TimerThread();

  // Submits `runnable` to the pool once `delay` has passed.
  void submit_after(std::chrono::nanoseconds delay, scheduler::Runnable runnable);
  // Joins the thread and drops the timers not yet due. Idempotent.
  void stop();

 private:
  void work();

  ThreadPool& pool_;
  std::mutex mutex_;
  std::condition_variable condition_;
  std::multimap<Clock::time_point, scheduler::Runnable> timers_;
  bool stopping_ = false;
  // Last: the thread starts in the constructor's initialiser list and reads the members above.
  std::thread thread_;
};

}  // namespace dore_linux
