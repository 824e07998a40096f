/*
 * Supplies the profiling switch, the CPU clock and the first-frame report; the clock counts only
 * the calling thread's running time, not time spent waiting.
 */
#include "vantrel-ai-chat/main/startup_profile/startup_profile.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "dore/window/window.h"

namespace vantrel_ai_chat::startup_profile {

bool enabled() {
  // Initialised on the first call, so later changes to the variable have no effect.
  static const bool on = [] {
    const char* value = std::getenv("VANTREL_PROFILE");
    return value != nullptr && std::string_view(value) == "1";
  }();
  return on;
}

double thread_cpu_ms() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  // For example, 2 s and 500,000 ns give 2000.5 ms.
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void print_at_first_frame(dore::App& app, dore::AnyWindowHandle window) {
  (void)app.update_window(window, [](dore::WindowLike& window, dore::App&) {
    static_cast<dore::Window&>(window).run_on_next_frame([](dore::Window&, dore::App&) {
      // The clock is read inside the callback, at the frame rather than at registration.
      std::printf("first frame: main thread %.3f ms\n", thread_cpu_ms());
      std::fflush(stdout);
    });
  });
}

}  // namespace vantrel_ai_chat::startup_profile
