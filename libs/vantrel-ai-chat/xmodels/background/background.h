// How the chat model operations run their statements: on the async runtime, in a task that is
// detached with its error logged at the operation's source location. Nothing is undone on error.
#pragma once

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "dore/app/app.h"
#include "scheduler/task/task.h"
#include "vantrel-ai-chat/xdb/store/store.h"
#include "vantrel-ai-chat/xmodels/content/delete_content_files.h"
#include "vara/error/error.h"
#include "vara/source_location/source_location.h"
#include "xruntime-app/async_runtime/async_runtime.h"

namespace vantrel_ai_chat::xmodels {

// Runs a runtime future in the background.
inline void run_in_background(dore::App& app, scheduler::Task<vara::Result<void>> future, vara::SourceLocation at) {
  app.detach_and_log_err(xruntime_app::spawn_on_runtime(app, std::move(future), at), at);
}

// A statement on a pooled connection, as a runtime future.
template <typename F>
scheduler::Task<vara::Result<void>> statement_future(dore::App& app, F statement) {
  return xdb::with_main_db_connection(xruntime_app::AsyncRuntime::global(app).runtime(),
                                      xdb::ChatStore::global(app).cell(), std::move(statement));
}

// Removes the files the contents name, then runs the statement.
inline scheduler::Task<vara::Result<void>> remove_files_then(std::vector<xdb::Content> contents,
                                                             std::filesystem::path files_dir,
                                                             scheduler::Task<vara::Result<void>> statement) {
  co_await content::delete_content_files(std::move(contents), std::move(files_dir));
  auto result = co_await statement;
  co_return result;
}

// Runs the statement, then removes the files the contents name; a failed statement keeps them, so
// that no stored row is left naming a file that is gone.
inline scheduler::Task<vara::Result<void>> statement_then_remove_files(scheduler::Task<vara::Result<void>> statement,
                                                                       std::vector<xdb::Content> contents,
                                                                       std::filesystem::path files_dir) {
  auto result = co_await statement;
  if (!result) co_return result;
  co_await content::delete_content_files(std::move(contents), std::move(files_dir));
  co_return result;
}

}  // namespace vantrel_ai_chat::xmodels
