/*
 * Carries runnables from sending threads to receivers and picks the next to run by a weighted
 * draw. A send from a thread that is not bound adds to the shared queues under the lock and raises
 * `queued`; a pop that sees it above zero moves the whole lot into `taken_` and chooses there. The
 * counts of senders and receivers decide the ends: without a receiver such a send drops its
 * runnable, without a sender an empty pop answers closed.
 */
#include "scheduler/main_queue/main_thread_queue.h"

#include <bit>

#include "scheduler/task/thread_id.h"
#include "vara/panic/panic.h"

namespace scheduler {

namespace {
// `k` must lie in 1 to 63: at 0 the right shift would be by 64, which is undefined.
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t splitmix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

constexpr std::array<std::uint32_t, 3> kWeights = {60, 30, 10};

}  // namespace

Xoshiro256::Xoshiro256(std::uint64_t seed) {
  // Each call advances `seed`, so the four words differ and the state is never all zero, from
  // which next() would give only zeros.
  for (auto& word : s_) word = splitmix64(seed);
}

std::uint64_t Xoshiro256::next() {
  const std::uint64_t result = rotl(s_[0] + s_[3], 23) + s_[0];
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

bool Xoshiro256::ratio(std::uint32_t numerator, std::uint32_t denominator) {
  // Equal numbers must be caught here: their limit would be 2^64, which the cast cuts to 0, so the
  // test would always fail. One half gives 2^63. The numerator must not exceed the denominator.
  if (numerator == denominator) return true;
  // numerator / denominator * 2^64, computed exactly.
  const auto limit = static_cast<std::uint64_t>((static_cast<unsigned __int128>(numerator) << 64) / denominator);
  return next() < limit;
}

MainThreadSender::MainThreadSender(std::shared_ptr<detail::MainThreadQueueState> state) : state_(std::move(state)) {
  std::lock_guard lock(state_->mutex);
  ++state_->senders;
}
MainThreadSender::MainThreadSender(const MainThreadSender& other) : MainThreadSender(other.state_) {}
MainThreadSender::~MainThreadSender() {
  // Unlocked at the end of the body, before `state_` lets go of the state that holds the mutex.
  std::lock_guard lock(state_->mutex);
  --state_->senders;
}

bool MainThreadSender::send_slow(Runnable& runnable, Priority priority) {
  if (priority == Priority::RealtimeAudio) {
    vara::panic("Realtime audio priority runs on a dedicated thread and is never queued");
  }
  detail::MainThreadQueueState& state = *state_;
  const auto index = static_cast<std::size_t>(priority) - 1;
  std::unique_lock lock(state.mutex);
  if (state.bound_thread.load(std::memory_order_relaxed) == current_thread_id()) {
    // What other threads sent before goes first.
    detail::take_sent(state, *state.bound_queues);
    // `queued` stays as it is, since it counts the shared queues only.
    state.bound_queues->push_back(index, std::move(runnable));
    return true;
  }
  if (state.receivers == 0) {
    // Dropping a runnable may run destructors of its task; one that sent here again would block on
    // the lock its own thread holds.
    lock.unlock();
    runnable.reset();  // dropped outside the lock
    return false;
  }
  state.queues.push_back(index, std::move(runnable));
  // Writers of the count hold the lock, so a separate load and store loses no update.
  state.queued.store(state.queued.load(std::memory_order_relaxed) + 1, std::memory_order_release);
  return true;
}

MainThreadReceiver::MainThreadReceiver(std::shared_ptr<detail::MainThreadQueueState> state) : state_(std::move(state)) {
  std::lock_guard lock(state_->mutex);
  ++state_->receivers;
}
// The copy shares the queue, but neither what `other` has taken nor its binding to a thread.
MainThreadReceiver::MainThreadReceiver(const MainThreadReceiver& other) : MainThreadReceiver(other.state_) {}
MainThreadReceiver::~MainThreadReceiver() {
  detail::PriorityQueues dropped;
  std::lock_guard lock(state_->mutex);
  if (state_->bound_queues == &taken_) {
    // The bound thread's sends go through the lock again, and find the work handed back or gone.
    state_->bound_thread.store(0, std::memory_order_relaxed);
    state_->bound_queues = nullptr;
  }
  if (--state_->receivers == 0) {
    // The last receiver takes the queued work down with it; senders now drop what they get.
    dropped.swap(state_->queues);
    state_->queued.store(0, std::memory_order_relaxed);
    return;
  }
  // The others get back what this one took, ahead of what was sent after it.
  const std::size_t returned = taken_.size();
  // Empties `taken_`, so its size had to be read before.
  state_->queues.prepend(taken_);
  state_->queued.store(state_->queued.load(std::memory_order_relaxed) + returned, std::memory_order_relaxed);
  // `dropped` and what this receiver held are released after the lock (declared before it).
}

void detail::take_sent(MainThreadQueueState& state, PriorityQueues& taken) {
  taken.append(state.queues);
  state.queued.store(0, std::memory_order_relaxed);
}

// Calling it again on the same thread changes nothing. The state keeps a pointer to `taken_`,
// which the destructor clears.
void MainThreadReceiver::take_sends_of_this_thread() {
  std::lock_guard lock(state_->mutex);
  if (state_->bound_queues != nullptr && state_->bound_queues != &taken_) {
    vara::panic("another receiver already takes the sends of a thread");
  }
  if (state_->bound_queues == &taken_ && state_->bound_thread.load(std::memory_order_relaxed) != current_thread_id()) {
    vara::panic("a receiver takes the sends of one thread only");
  }
  state_->bound_queues = &taken_;
  state_->bound_thread.store(current_thread_id(), std::memory_order_relaxed);
}

MainThreadPop MainThreadReceiver::pop_slow() {
  if (state_->queued.load(std::memory_order_acquire) != 0) {
    std::lock_guard lock(state_->mutex);
    detail::take_sent(*state_, taken_);
  }
  unsigned queues = taken_.non_empty();
  if (queues == 0) {
    // Whether senders remain is known under the lock; look at what was sent once more there.
    std::lock_guard lock(state_->mutex);
    // Emptiness and the sender count are read under one lock, so a sender that pushes and then
    // goes cannot leave work behind a closed answer.
    if (state_->queued.load(std::memory_order_relaxed) == 0) {
      // A burst is over: its memory goes back.
      taken_.shrink();
      state_->queues.shrink();
      return MainThreadPop{Runnable(), state_->senders == 0};
    }
    detail::take_sent(*state_, taken_);
    queues = taken_.non_empty();
  }
  std::size_t chosen = static_cast<std::size_t>(std::countr_zero(queues));
  // Clearing the lowest set bit leaves something only when two or more queues hold work.
  if ((queues & (queues - 1)) != 0) {
    std::uint32_t total = 0;
    for (std::size_t i = 0; i < 3; ++i) total += (queues >> i & 1) * kWeights[i];
    // With all three filled, High wins 60 of 100; failing that, Medium wins 30 of the remaining
    // 40, which is 30% overall, and Low gets the last 10%. With High and Medium only, a failed 60
    // of 90 leaves 30 of 30, which succeeds without a draw.
    for (chosen = 0; chosen < 2; ++chosen) {
      if ((queues >> chosen & 1) == 0) continue;
      if (rng_.ratio(kWeights[chosen], total)) break;
      total -= kWeights[chosen];
    }
  }
  return MainThreadPop{taken_.pop_front(chosen), false};
}

// Work that other receivers have already taken is not counted.
std::size_t MainThreadReceiver::len() const {
  const std::size_t held = taken_.size();
  std::lock_guard lock(state_->mutex);
  return held + state_->queues.size();
}

std::pair<MainThreadSender, MainThreadReceiver> make_main_thread_queue() {
  auto state = std::make_shared<detail::MainThreadQueueState>();
  return {MainThreadSender(state), MainThreadReceiver(state)};
}

}  // namespace scheduler
