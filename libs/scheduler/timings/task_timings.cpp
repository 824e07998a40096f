/*
 * Records task runs in one ring per thread and hands them out as copies. A thread's first use
 * creates its ring and adds a weak pointer to the registry; from then on the thread writes under
 * its ring's own lock. Reading all threads takes the registry's lock to collect the live rings,
 * then each ring's lock in turn to copy it.
 */
#include "scheduler/timings/task_timings.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>

namespace scheduler {
namespace {

// A lock for very short critical sections that are almost never contended.
class SpinLock {
 public:
  void lock() {
    // While the lock is held, waiters only read the flag and yield, and try to set it again once
    // it looks clear.
    while (flag_.test_and_set(std::memory_order_acquire)) {
      while (flag_.test(std::memory_order_relaxed)) std::this_thread::yield();
    }
  }
  void unlock() { flag_.clear(std::memory_order_release); }

 private:
  std::atomic_flag flag_;
};

// Leaves out `end`, so a finished timing matches the entry made at its start. The names are
// compared by content when the pointers differ, as equal file names may have different addresses.
bool same_run(const TaskTiming& a, const TaskTiming& b) {
  return a.start == b.start && a.location.line == b.location.line && a.location.column == b.location.column &&
         (a.location.file == b.location.file || std::strcmp(a.location.file, b.location.file) == 0);
}

// One thread's ring. It grows up to its capacity, then overwrites its oldest entry.
struct TimingRing {
  SpinLock lock;
  std::thread::id thread_id = std::this_thread::get_id();
  std::optional<std::string> name;
  std::vector<TaskTiming> entries;
  std::size_t oldest = 0;  // index of the oldest entry once the ring is full
  std::uint64_t total = 0;

  // Needs a non-empty ring. With 5 entries and oldest 0 this is index 4; in a full ring with
  // oldest 3 it is index 2.
  TaskTiming& newest() { return entries[(oldest + entries.size() - 1) % entries.size()]; }

  void record(const TaskTiming& timing) {
    std::lock_guard guard(lock);
    // Only the newest entry is compared: if another run was recorded in between, the end of the
    // outer run is added as a further entry and counted in total.
    if (!entries.empty() && same_run(newest(), timing)) {
      newest() = timing;
      return;
    }
    ++total;
    if (entries.size() < kTaskTimingCapacity) {
      entries.push_back(timing);
    } else {
      entries[oldest] = timing;
      oldest = (oldest + 1) % entries.size();
    }
  }

  ThreadTaskTimings snapshot() {
    std::lock_guard guard(lock);
    ThreadTaskTimings copy{name, thread_id, {}, total};
    copy.timings.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) copy.timings.push_back(entries[(oldest + i) % entries.size()]);
    return copy;
  }
};

struct Registry {
  SpinLock lock;
  std::vector<std::weak_ptr<TimingRing>> rings;
};

Registry& registry() {
  static Registry instance;
  return instance;
}

TimingRing& current_ring() {
  // The thread holds the lasting strong reference, so its ring goes when it ends. Expired pointers
  // are swept here, whenever a new thread registers.
  thread_local std::shared_ptr<TimingRing> ring = [] {
    auto created = std::make_shared<TimingRing>();
    Registry& all = registry();
    std::lock_guard guard(all.lock);
    std::erase_if(all.rings, [](const std::weak_ptr<TimingRing>& weak) { return weak.expired(); });
    all.rings.push_back(created);
    return created;
  }();
  return *ring;
}

}  // namespace

void record_task_timing(const TaskTiming& timing) { current_ring().record(timing); }

void set_task_timing_thread_name(std::string name) {
  TimingRing& ring = current_ring();
  std::lock_guard guard(ring.lock);
  ring.name = std::move(name);
}

ThreadTaskTimings current_thread_task_timings() { return current_ring().snapshot(); }

std::vector<ThreadTaskTimings> all_task_timings() {
  // Strong references keep the rings alive if their threads end meanwhile, and copying after the
  // registry's lock is released lets new threads register without waiting for it.
  std::vector<std::shared_ptr<TimingRing>> live;
  {
    Registry& all = registry();
    std::lock_guard guard(all.lock);
    for (const auto& weak : all.rings) {
      if (auto ring = weak.lock()) live.push_back(std::move(ring));
    }
  }
  std::vector<ThreadTaskTimings> snapshots;
  snapshots.reserve(live.size());
  for (const auto& ring : live) snapshots.push_back(ring->snapshot());
  return snapshots;
}

TimedRun::TimedRun(vara::SourceLocation location) : timing_{location, std::chrono::steady_clock::now(), std::nullopt} {
  record_task_timing(timing_);
}

TimedRun::~TimedRun() {
  timing_.end = std::chrono::steady_clock::now();
  record_task_timing(timing_);
}

}  // namespace scheduler
