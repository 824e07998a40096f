// Task timing records: every thread that runs tasks keeps a ring of the runs it made (where the
// task was spawned, when the run started and ended), so a profiler can show what each thread was
// busy with. Recording is cheap: a per-thread spin lock that nobody else takes except a reader
// copying the ring. Threads register once, weakly, in a process-wide list.
//
//   scheduler::TimedRun run(runnable.location());   // records the start
//   std::move(runnable).run();
//                                                   // the destructor records the end
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "vara/source_location/source_location.h"

namespace scheduler {

struct TaskTiming {
  vara::SourceLocation location;
  std::chrono::steady_clock::time_point start;
  std::optional<std::chrono::steady_clock::time_point> end;  // absent while the task runs
};

struct ThreadTaskTimings {
  std::optional<std::string> thread_name;
  std::thread::id thread_id;
  std::vector<TaskTiming> timings;  // oldest first
  std::uint64_t total_pushed = 0;   // every entry ever recorded on the thread
};

// The most entries a thread keeps; older ones are overwritten.
inline constexpr std::size_t kTaskTimingCapacity = 524288;

// Records a timing on the calling thread. A timing with the location and start of the newest
// entry replaces that entry (this is how a run's end is filled in); any other is appended.
void record_task_timing(const TaskTiming& timing);
// Names the calling thread in its snapshots.
void set_task_timing_thread_name(std::string name);

ThreadTaskTimings current_thread_task_timings();
// One snapshot per live thread that has recorded timings.
std::vector<ThreadTaskTimings> all_task_timings();

// Records a run's start on construction and its end on destruction.
class TimedRun {
 public:
  explicit TimedRun(vara::SourceLocation location);
  ~TimedRun();
  TimedRun(const TimedRun&) = delete;
  TimedRun& operator=(const TimedRun&) = delete;

 private:
  TaskTiming timing_;
};

}  // namespace scheduler
