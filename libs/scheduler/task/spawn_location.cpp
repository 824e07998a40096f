#include "scheduler/task/spawn_location.h"

#include <deque>
#include <map>
#include <mutex>
#include <tuple>

namespace scheduler::detail {

namespace {
struct LocationTable {
  std::mutex mutex;
  // A deque, so that the kept locations stay where they are as it grows.
  std::deque<vara::SourceLocation> kept;
  std::map<std::tuple<const char*, std::uint32_t, std::uint32_t>, const vara::SourceLocation*> index;
};

// Never destroyed: tasks and threads that end after main still report their locations.
LocationTable& location_table() {
  static LocationTable* table = new LocationTable;
  return *table;
}
}  // namespace

const vara::SourceLocation* keep_spawn_location_slow(const char* file, std::uint32_t line, std::uint32_t column,
                                                     std::size_t slot) {
  LocationTable& table = location_table();
  const vara::SourceLocation* kept;
  {
    std::lock_guard lock(table.mutex);
    auto [place, added] = table.index.try_emplace({file, line, column}, nullptr);
    if (added) place->second = &table.kept.emplace_back(vara::SourceLocation{file, line, column});
    kept = place->second;
  }
  location_cache[slot] = kept;
  return kept;
}

}  // namespace scheduler::detail
