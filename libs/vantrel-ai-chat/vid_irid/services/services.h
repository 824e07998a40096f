// What the chat engine's runtime steps need of the application, taken from the App on the main
// thread when an operation starts: the store's pool cell, the async runtime, the "files" folder,
// the application's HTTP client and the wait between video polls. Runtime steps touch no entity
// and never the App; they get this value instead.
//
// `spawn_runtime` is how a main-thread step hands a future to the runtime: it fails with "app was
// released" once the App is gone, so every chain ends cleanly after the application.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "ai/media/exchange.h"
#include "dore/app/app.h"
#include "http-client/http_client/http_client.h"
#include "scheduler/task/task.h"
#include "vantrel-ai-chat/xdb/store/store.h"
#include "vara/error/error.h"
#include "xruntime-app/async_runtime/async_runtime.h"

namespace vantrel_ai_chat::vid_irid {

// Replaces the runtime timer between video polls (tests keep the asked-for durations and wait
// less); absent in the program.
struct PollSleep {
  ai::media::Sleep sleep;
};

struct Services {
  std::shared_ptr<xdb::MainDb> cell;
  xruntime::Runtime* runtime = nullptr;
  std::filesystem::path files_dir;
  std::shared_ptr<http_client::HttpClient> http_client;
  ai::media::Sleep sleep;

  static Services of(dore::App& app);

  // The runtime's pool for blocking file calls.
  xruntime::BlockingPool& blocking() const { return runtime->blocking(); }

  // Waits for the pool, takes a connection and runs `statement(Connection&) -> Result<...>`. Make
  // the task in a statement of its own and await it after: g++ 12 destroys a closure that is a
  // temporary of an awaited expression twice.
  template <typename F>
  auto statement(F f) const {
    return xdb::with_main_db_connection(*runtime, cell, std::move(f));
  }
};

// The future running on the runtime, or "app was released".
template <typename T>
vara::Result<scheduler::Task<T>> spawn_runtime(const dore::AsyncApp& cx, scheduler::Task<T> future,
                                               vara::SourceLocation at = vara::SourceLocation::current()) {
  auto app = cx.weak_app().upgrade();
  if (!app) return vara::fail("app was released");
  return xruntime_app::spawn_on_runtime(*app, std::move(future), at);
}

}  // namespace vantrel_ai_chat::vid_irid
