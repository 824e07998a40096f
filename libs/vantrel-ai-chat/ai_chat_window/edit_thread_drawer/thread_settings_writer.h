// Storing a thread's settings from the drawer. Each change hands over a copy of the thread taken
// right after it; the writes of one thread run one after another on the async runtime, and a
// change made while a write runs replaces the one still waiting, so the row always ends with the
// values of the last change whatever the order in which the runtime would have finished them. A
// failed write is logged at error level with the location of the change and is not shown; the
// writes waiting behind it still run.
#pragma once

#include "dore/app/app.h"
#include "vantrel-ai-chat/xdb/records/thread.h"
#include "vara/source_location/source_location.h"

namespace vantrel_ai_chat::ai_chat_window {

// Stores every settings column of `snapshot` but the reasoning effort in its row, and the effort
// too when `with_reasoning_effort` is set (it has a statement of its own).
void store_thread_settings(dore::App& app, xdb::Thread snapshot, bool with_reasoning_effort,
                           vara::SourceLocation at = vara::SourceLocation::current());

// How many of the thread's writes are running or waiting (0 once its row holds the last change).
std::size_t pending_thread_writes(const dore::App& app, std::int64_t thread_id);

}  // namespace vantrel_ai_chat::ai_chat_window
