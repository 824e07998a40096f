// The spawn locations of tasks, each kept once for the rest of the program, so that a task keeps
// its location as one pointer (in its root frame's promise, see TypedTaskCore::location) instead
// of its file, line and column. A location is known by its file's address, its line and its
// column, as it is read at a call site; a column past 65535 is kept as 65535. Each thread looks
// a location up first in a small cache of its own, so that spawning again from a call site costs
// a few comparisons; the first spawn from a site on a thread takes the table's lock.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "vara/source_location/source_location.h"

namespace scheduler::detail {

inline constexpr std::uint32_t kMaxKeptColumn = 0xffff;
inline constexpr std::size_t kLocationCacheSlots = 32;

// What an empty slot of a thread's cache points at: no call site's file is null.
inline constexpr vara::SourceLocation kNoLocation{nullptr, 0, 0};

template <std::size_t... I>
constexpr std::array<const vara::SourceLocation*, sizeof...(I)> empty_location_cache(std::index_sequence<I...>) {
  return {((void)I, &kNoLocation)...};
}

// Constant-initialised, so reaching it is a plain thread-local access.
constinit inline thread_local std::array<const vara::SourceLocation*, kLocationCacheSlots> location_cache =
    empty_location_cache(std::make_index_sequence<kLocationCacheSlots>());

// Call sites differ in their line or in their file, whose names lie apart by more than 16 bytes.
inline std::size_t location_cache_slot(const char* file, std::uint32_t line) {
  return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(file) >> 4 ^ line) % kLocationCacheSlots);
}

// Finds or adds the location in the table and puts it in this thread's cache at `slot`; its
// parts are passed apart, so that a spawn need not keep them in memory for the call.
const vara::SourceLocation* keep_spawn_location_slow(const char* file, std::uint32_t line, std::uint32_t column,
                                                     std::size_t slot);

// The kept copy of `at`, the same for every spawn from the same file, line and column.
inline const vara::SourceLocation* keep_spawn_location(const vara::SourceLocation& at) {
  const std::size_t slot = location_cache_slot(at.file, at.line);
  const vara::SourceLocation* kept = location_cache[slot];
  const std::uint32_t column = at.column < kMaxKeptColumn ? at.column : kMaxKeptColumn;
  // The line and the column lie side by side: one comparison of both.
  static_assert(offsetof(vara::SourceLocation, column) == offsetof(vara::SourceLocation, line) + 4);
  const std::uint32_t line_and_column[2] = {at.line, column};
  if (kept->file == at.file && std::memcmp(&kept->line, line_and_column, sizeof line_and_column) == 0) return kept;
  return keep_spawn_location_slow(at.file, at.line, column, slot);
}

}  // namespace scheduler::detail
