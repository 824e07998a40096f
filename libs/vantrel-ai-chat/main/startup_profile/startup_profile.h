// Start-up figures for profiling runs ("VANTREL_PROFILE" exactly "1"): the main thread's CPU
// time spent in the GL driver's set-up, and the line printed when the main window's first frame
// reaches the screen:
//
//   gpu device set-up: 41.250 ms
//   window renderer set-up: 9.875 ms
//   first frame: main thread 96.500 ms
//
// The first-frame figure is the main thread's whole CPU time since the process started, the GL
// set-up included; start-up measurements subtract the set-up lines from it.
#pragma once

#include "dore/app/app.h"

namespace vantrel_ai_chat::startup_profile {

// Read once per process.
bool enabled();
// The calling thread's CPU time, in milliseconds.
double thread_cpu_ms();
// Prints "first frame: ..." at the window's next frame, the one that presents its first drawing.
void print_at_first_frame(dore::App& app, dore::AnyWindowHandle window);

}  // namespace vantrel_ai_chat::startup_profile
