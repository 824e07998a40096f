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
//
// A receiver may also take the sends of the thread that uses it (the main thread, which queues
// most of its own work): those go straight into the receiver's queues without the lock, behind
// whatever other threads sent before, and are weighed with the rest. When that receiver goes, its
// thread's sends take the lock again and find what it held handed back, or dropped with it.
#pragma once

#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>

#include "scheduler/dispatcher/priority.h"
#include "scheduler/task/runnable.h"
#include "scheduler/task/thread_id.h"
#include "vara/ring_queue/ring_queue.h"

namespace scheduler {

namespace detail {
// The three queues (High, Medium, Low) with a mask of those that hold work, so that a pop finds
// them without looking at each.
class PriorityQueues {
 public:
  // A pop asks for the record of the runnable this many places behind the new front, so that
  // a long run of queued tasks finds each in the cache rather than waiting on memory for it.
  static constexpr std::size_t kPrefetchAhead = 8;
  // Bit i set when queue i holds work.
  unsigned non_empty() const { return non_empty_; }
  std::size_t size() const { return queues_[0].size() + queues_[1].size() + queues_[2].size(); }
  bool has_room(std::size_t index) const { return queues_[index].has_room(); }

  void push_back(std::size_t index, Runnable&& runnable) {
    queues_[index].push_back(std::move(runnable));
    non_empty_ |= 1u << index;
  }
  // The front of a queue that holds work.
  Runnable pop_front(std::size_t index) {
    vara::RingQueue<Runnable>& queue = queues_[index];
    Runnable front = queue.pop_front();
    if (queue.empty()) {
      non_empty_ &= ~(1u << index);
    } else if (queue.size() > kPrefetchAhead) {
      queue.behind_front(kPrefetchAhead)->prefetch();
    }
    return front;
  }
  // Moves everything `other` holds behind what each queue holds; `other` is left empty.
  void append(PriorityQueues& other) {
    for (std::size_t i = 0; i < 3; ++i) queues_[i].append(other.queues_[i]);
    non_empty_ |= std::exchange(other.non_empty_, 0u);
  }
  // Moves everything `other` holds ahead of what each queue holds; `other` is left empty.
  void prepend(PriorityQueues& other) {
    for (std::size_t i = 0; i < 3; ++i) queues_[i].prepend(other.queues_[i]);
    non_empty_ |= std::exchange(other.non_empty_, 0u);
  }
  void swap(PriorityQueues& other) noexcept {
    for (std::size_t i = 0; i < 3; ++i) queues_[i].swap(other.queues_[i]);
    std::swap(non_empty_, other.non_empty_);
  }
  void shrink() {
    for (auto& queue : queues_) queue.shrink();
  }

 private:
  std::array<vara::RingQueue<Runnable>, 3> queues_;
  unsigned non_empty_ = 0;
};

struct MainThreadQueueState {
  std::mutex mutex;
  PriorityQueues queues;
  // How many runnables `queues` holds; written under the lock, read by receivers without it.
  std::atomic<std::size_t> queued{0};
  std::size_t senders = 0;
  std::size_t receivers = 0;
  // The thread whose sends go straight into `bound_queues`, a receiver's own (0: none). Set and
  // cleared under the lock by the receiver; any thread reads the id, but only the bound thread
  // finds its own there, so only it reads `bound_queues`.
  std::atomic<std::uint32_t> bound_thread{0};
  PriorityQueues* bound_queues = nullptr;
};

// Moves what was sent behind what `taken` holds; under the lock.
void take_sent(MainThreadQueueState& state, PriorityQueues& taken);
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

  // Pushes at the back of the priority's queue, taking the runnable; with no receiver left the
  // runnable is dropped and false answered. RealtimeAudio is a broken invariant. Taking the
  // runnable by reference keeps the bound thread's path free of a copy to drop afterwards.
  bool send(Runnable&& runnable, Priority priority) {
    return try_send_bound(runnable, priority) || send_slow(runnable, priority);
  }
  // The bound thread's own send, with nothing from other threads to go first and room to push:
  // true when the runnable was taken so; false, leaving it alone, for `send` to do.
  bool try_send_bound(Runnable& runnable, Priority priority) { return try_send_bound(*state_, runnable, priority); }
  // The same over the queue itself, for a dispatcher that keeps the queue's state rather than its
  // sender, one load nearer (see PlatformDispatcher::send_to_main_thread).
  static bool try_send_bound(detail::MainThreadQueueState& state, Runnable& runnable, Priority priority) {
    // A thread that has no id yet is not the bound one: its id is read as it stands, keeping this
    // path short.
    const std::uint32_t me = detail::this_thread_id;
    const auto index = static_cast<std::size_t>(priority) - 1;
    if (me != 0 && state.bound_thread.load(std::memory_order_relaxed) == me && index < 3 &&
        state.queued.load(std::memory_order_acquire) == 0) {
      detail::PriorityQueues& queues = *state.bound_queues;
      if (queues.has_room(index)) {
        queues.push_back(index, std::move(runnable));
        return true;
      }
    }
    return false;
  }
  // The queue this sender sends to, which lives as long as any sender or receiver of it.
  detail::MainThreadQueueState& queue_state() const { return *state_; }

 private:
  // Everything but the bound thread's send with nothing else sent and room to push: under the lock.
  [[gnu::noinline]] bool send_slow(Runnable& runnable, Priority priority);

  std::shared_ptr<detail::MainThreadQueueState> state_;
};

struct MainThreadPop {
  Runnable runnable;  // empty when nothing was queued
  // Nothing queued and no sender left.
  bool closed = false;
};

class MainThreadReceiver {
 public:
  explicit MainThreadReceiver(std::shared_ptr<detail::MainThreadQueueState> state);
  MainThreadReceiver(const MainThreadReceiver& other);
  MainThreadReceiver& operator=(const MainThreadReceiver&) = delete;
  ~MainThreadReceiver();

  MainThreadPop pop() {
    // One non-empty queue and nothing new sent: taken without drawing, as the weighing would.
    const unsigned queues = taken_.non_empty();
    if (queues != 0 && (queues & (queues - 1)) == 0 && state_->queued.load(std::memory_order_acquire) == 0) {
      return MainThreadPop{taken_.pop_front(static_cast<std::size_t>(std::countr_zero(queues))), false};
    }
    return pop_slow();
  }
  std::size_t len() const;

  // From now on the calling thread's sends go straight into this receiver, for the rest of its
  // life; it is then used and destroyed on that thread. One receiver of a queue at most.
  void take_sends_of_this_thread();

 private:
  // The weighted choice, and whatever needs the lock.
  [[gnu::noinline]] MainThreadPop pop_slow();

  std::shared_ptr<detail::MainThreadQueueState> state_;
  // Sent earlier than anything still in the shared queues.
  detail::PriorityQueues taken_;
  Xoshiro256 rng_;
};

std::pair<MainThreadSender, MainThreadReceiver> make_main_thread_queue();

}  // namespace scheduler
