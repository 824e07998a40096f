// Frame profiling: with VANTREL_PROFILE set to exactly "1" (read once per process), every frame a
// window draws prints one line "frame duration: <ms>ms" to standard error, whichever path draws
// it: the platform's frame request (draw and present), a flush of the App's effects or the
// window's first frame.
#pragma once

#include <chrono>
#include <utility>

namespace dore {

bool frame_profiling_enabled();
void print_frame_duration(std::chrono::steady_clock::duration elapsed);

// Runs `draw`, timed when profiling is on.
template <typename F>
void profiled_frame(F&& draw) {
  if (!frame_profiling_enabled()) {
    std::forward<F>(draw)();
    return;
  }
  auto start = std::chrono::steady_clock::now();
  std::forward<F>(draw)();
  print_frame_duration(std::chrono::steady_clock::now() - start);
}

}  // namespace dore
