// The main-thread priority queue: three first-in-first-out queues (High, Medium, Low) behind one
// lock, fed by any number of senders and drained by the main-thread runner through receivers.
//
// A pop picks among the non-empty queues with the weights High 60, Medium 30, Low 10, so lower
// priorities are never starved; within a queue the order is first in, first out. Each receiver
// owns a xoshiro256++ generator; a new or copied receiver starts from the fixed seed (SplitMix64
// expansion of 0), so a runner that keeps one receiver gets a reproducible weighted sequence.
//
// Senders take the lock once per send. A receiver takes it only when something was sent since
// its last look: it moves everything sent into queues of its own in one go and pops from those,
// so a burst of work costs the receiver one lock. The weighted choice is made over all that was
// sent before the pop, as if the queues were one. A receiver is used by one thread at a time.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

#include "scheduler/dispatcher/priority.h"
#include "scheduler/task/runnable.h"

namespace scheduler {

namespace detail {
using PriorityQueues = std::array<std::deque<Runnable>, 3>;  // High, Medium, Low

struct MainThreadQueueState {
  std::mutex mutex;
  PriorityQueues queues;
  // How many runnables `queues` holds; written under the lock, read by receivers without it.
  std::atomic<std::size_t> queued{0};
  std::size_t senders = 0;
  std::size_t receivers = 0;
};
}  // namespace detail

// xoshiro256++ seeded through SplitMix64.
class Xoshiro256 {
 public:
  explicit Xoshiro256(std::uint64_t seed = 0);
  std::uint64_t next();
  // A ratio test numerator : denominator; equal numbers succeed without drawing.
  bool ratio(std::uint32_t numerator, std::uint32_t denominator);

 private:
  std::array<std::uint64_t, 4> s_{};
};

class MainThreadSender {
 public:
  explicit MainThreadSender(std::shared_ptr<detail::MainThreadQueueState> state);
  MainThreadSender(const MainThreadSender& other);
  MainThreadSender& operator=(const MainThreadSender&) = delete;
  ~MainThreadSender();

  // Pushes at the back of the priority's queue; with no receiver left the runnable is dropped
  // and false answered. RealtimeAudio is a broken invariant.
  bool send(Runnable runnable, Priority priority);

 private:
  std::shared_ptr<detail::MainThreadQueueState> state_;
};

struct MainThreadPop {
  std::optional<Runnable> runnable;
  // Nothing queued and no sender left.
  bool closed = false;
};

class MainThreadReceiver {
 public:
  explicit MainThreadReceiver(std::shared_ptr<detail::MainThreadQueueState> state);
  MainThreadReceiver(const MainThreadReceiver& other);
  MainThreadReceiver& operator=(const MainThreadReceiver&) = delete;
  ~MainThreadReceiver();

  MainThreadPop pop();
  std::size_t len() const;

 private:
  // Moves what was sent since the last look behind what this receiver holds.
  void take_sent();

  std::shared_ptr<detail::MainThreadQueueState> state_;
  // Sent earlier than anything still in the shared queues.
  detail::PriorityQueues taken_;
  Xoshiro256 rng_;
};

std::pair<MainThreadSender, MainThreadReceiver> make_main_thread_queue();

}  // namespace scheduler
