/*
 * Builds the Services value from the App's globals; the wait between polls is the runtime's timer
 * unless a PollSleep global replaces it.
 */
#include "vantrel-ai-chat/vid_irid/services/services.h"

namespace vantrel_ai_chat::vid_irid {

namespace {

// Both parameters are copied into the coroutine frame, so a wait in progress does not need the
// closure that started it.
scheduler::Task<void> runtime_sleep(xruntime::Runtime* runtime, std::chrono::milliseconds duration) {
  co_await runtime->sleep(duration);
}

}  // namespace

Services Services::of(dore::App& app) {
  const xdb::ChatStore& store = xdb::ChatStore::global(app);
  xruntime::Runtime* runtime = &xruntime_app::AsyncRuntime::global(app).runtime();
  ai::media::Sleep sleep = [runtime](std::chrono::milliseconds duration) { return runtime_sleep(runtime, duration); };
  if (const auto* poll = app.try_global<PollSleep>()) sleep = poll->sleep;
  return Services{store.cell(), runtime, store.files_dir(), app.http_client(), std::move(sleep)};
}

}  // namespace vantrel_ai_chat::vid_irid
