// What start-up leaves behind in the heap, given back once start-up is over. Reading the store
// and the configuration, building the themes, drawing the first frame and compiling every
// highlight query free far more than they keep, and the allocator holds on to the pages they
// freed. Compiling the queries (on the background executor) is start-up's last work: once they
// are in, the heap's free pages go back to the kernel, once, off the main thread.
#pragma once

#include "dore/app/app.h"

namespace vantrel_ai_chat::startup_memory {

// Call once during start-up, after the syntax manager is installed.
void give_back_after_start_up(dore::App& app);

// Gives every free page of the heap back to the kernel; answers whether any went.
bool trim_heap();

}  // namespace vantrel_ai_chat::startup_memory
