#include "dore/window/frame_profile.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace dore {

bool frame_profiling_enabled() {
  static const bool enabled = [] {
    const char* value = std::getenv("VANTREL_PROFILE");
    return value != nullptr && std::string_view(value) == "1";
  }();
  return enabled;
}

void print_frame_duration(std::chrono::steady_clock::duration elapsed) {
  // Standard error is unbuffered: the line goes out whole, at once.
  std::fprintf(stderr, "frame duration: %.1fms\n", std::chrono::duration<double, std::milli>(elapsed).count());
}

}  // namespace dore
