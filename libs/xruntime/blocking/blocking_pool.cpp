#include "xruntime/blocking/blocking_pool.h"

#include <condition_variable>
#include <deque>
#include <thread>

namespace xruntime {

// Shared with the threads, which are detached: a thread stuck in a call that never returns
// keeps this alive instead of holding up the pool's owner.
struct BlockingPool::State {
  Options options;
  mutable std::mutex mutex;
  std::condition_variable work;
  std::deque<std::function<void()>> jobs;
  std::size_t threads = 0;
  std::size_t idle = 0;
  bool stopping = false;

  void run_thread() {
    std::unique_lock lock(mutex);
    for (;;) {
      ++idle;
      bool woken = work.wait_for(lock, options.keep_alive, [&] { return stopping || !jobs.empty(); });
      --idle;
      if (stopping || !woken) break;
      auto job = std::move(jobs.front());
      jobs.pop_front();
      lock.unlock();
      job();
      job = nullptr;  // what the call held goes on this thread, outside the lock
      lock.lock();
    }
    --threads;
  }
};

BlockingPool::BlockingPool(Options options) : state_(std::make_shared<State>()) { state_->options = options; }

void BlockingPool::submit(std::function<void()> job) {
  bool start_thread = false;
  {
    std::lock_guard lock(state_->mutex);
    if (state_->stopping) return;
    state_->jobs.push_back(std::move(job));
    // Each idle thread takes one queued job; a job beyond them gets a thread of its own.
    if (state_->idle < state_->jobs.size() && state_->threads < state_->options.max_threads) {
      ++state_->threads;
      start_thread = true;
    }
  }
  if (start_thread) {
    std::thread([state = state_] { state->run_thread(); }).detach();
  } else {
    state_->work.notify_one();
  }
}

void BlockingPool::shutdown() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    dropped.swap(state_->jobs);
  }
  state_->work.notify_all();
}

std::size_t BlockingPool::thread_count() const {
  std::lock_guard lock(state_->mutex);
  return state_->threads;
}

}  // namespace xruntime
