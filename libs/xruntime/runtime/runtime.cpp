#include "xruntime/runtime/runtime.h"

#include <algorithm>

namespace xruntime {

void Runtime::Schedule::operator()(scheduler::Runnable runnable) const {
  // This function lives in the task's record. Once the lock is let go a worker may run the
  // runnable and the record may be freed, so the worker is notified while the lock is held.
  std::lock_guard lock(queue->mutex);
  if (queue->stopping) return;  // shut down: dropped after the lock, which destroys the frame
  queue->runnables.push_back(std::move(runnable));
  queue->condition.notify_one();
}

vara::Result<std::unique_ptr<Runtime>> Runtime::create(Options options) {
  auto driver = IoDriver::create();
  if (!driver) return vara::fail(std::move(driver.error()).context("Building the async runtime"));
  return std::unique_ptr<Runtime>(new Runtime(options, std::move(*driver)));
}

Runtime::Runtime(Options options, std::unique_ptr<IoDriver> driver) : driver_(std::move(driver)) {
  for (std::size_t i = 0; i < options.worker_threads; ++i) workers_.emplace_back([this] { work(); });
}

Runtime::~Runtime() { shutdown(); }

void Runtime::shutdown() {
  {
    std::lock_guard lock(queue_->mutex);
    queue_->stopping = true;
  }
  queue_->condition.notify_all();
  // Workers end after their current poll; nothing new is queued from here on.
  for (auto& worker : workers_) {
    if (!worker.joinable()) continue;
    if (worker.get_id() == std::this_thread::get_id()) {
      worker.detach();
    } else {
      worker.join();
    }
  }
  workers_.clear();
  // Dropping the queued runnables destroys their futures; the driver's wakers go last, and a
  // future they were the last hold on is dropped through the stopped queue.
  std::deque<scheduler::Runnable> dropped;
  {
    std::lock_guard lock(queue_->mutex);
    dropped.swap(queue_->runnables);
  }
  dropped.clear();
  // Suspended futures are dropped through their join states, before the driver lets their
  // wakers go; their waiters stay pending instead of seeing a cancelled task.
  std::vector<std::weak_ptr<detail::Droppable>> tracked;
  {
    std::lock_guard lock(tracked_mutex_);
    tracked.swap(tracked_);
  }
  for (auto& weak : tracked) {
    if (auto task = weak.lock()) task->drop_for_shutdown();
  }
  driver_->stop();
  blocking_.shutdown();
}

void Runtime::track(std::weak_ptr<detail::Droppable> task) {
  std::lock_guard lock(tracked_mutex_);
  tracked_.push_back(std::move(task));
  if (tracked_.size() >= compact_at_) {
    std::erase_if(tracked_, [](const auto& weak) { return weak.expired(); });
    compact_at_ = std::max<std::size_t>(64, tracked_.size() * 2);
  }
}

bool Runtime::has_awaited_tasks() {
  std::lock_guard lock(tracked_mutex_);
  return std::any_of(tracked_.begin(), tracked_.end(), [](const auto& weak) {
    auto task = weak.lock();
    return task && task->awaited();
  });
}

void Runtime::work() {
  for (;;) {
    scheduler::Runnable runnable;
    {
      std::unique_lock lock(queue_->mutex);
      queue_->condition.wait(lock, [&] { return queue_->stopping || !queue_->runnables.empty(); });
      if (queue_->stopping) return;
      runnable = std::move(queue_->runnables.front());
      queue_->runnables.pop_front();
    }
    std::move(runnable).run();
  }
}

}  // namespace xruntime
