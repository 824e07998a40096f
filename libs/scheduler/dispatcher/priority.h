// Task priority as passed to the dispatcher. Main-thread work is always `Medium`; pool work
// defaults to `Medium`. `RealtimeAudio` work never enters a queue or the pool: it goes to
// `spawn_realtime`.
#pragma once

#include <cstdint>

namespace scheduler {

enum class Priority : std::uint8_t { RealtimeAudio = 0, High = 1, Medium = 2, Low = 3 };

}  // namespace scheduler
