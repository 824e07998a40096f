// The chat store on the async runtime. `init` installs the App's `ChatStore` global and spawns the
// database initialisation on the runtime (it returns at once; the main window opens meanwhile);
// the application registers `close_main_db_on_quit` as a quit observer. Statements then run as
// runtime tasks:
//
//   auto task = xdb::spawn_statement(app, [id](sqlite::Connection& c) {
//     return xdb::message::delete_message(c, id);
//   });                                                   // Task<Result<void>>
//   xdb::submit_row_write(app, {name(MessageIden::Table), id}, [=](sqlite::Connection& c) { ... });
//
// Every statement, row writes included, first waits, suspended, until the pool is published, then
// takes a connection without blocking its worker (giving up after the pool's acquire time-out).
// Row writes submitted for one row reach the database in the order submitted. Nothing here
// touches an entity.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "dore/app/app.h"
#include "scheduler/task/task.h"
#include "vantrel-ai-chat/xdb/background/row_write_queue.h"
#include "vantrel-ai-chat/xdb/init/main_db.h"
#include "vantrel-ai-chat/xdb/sqlite/sqlite.h"
#include "vara/error/error.h"
#include "vara/source_location/source_location.h"
#include "xruntime-app/async_runtime/async_runtime.h"
#include "xruntime/runtime/runtime.h"

namespace vantrel_ai_chat::xdb {

struct StoreOptions {
  std::string db_path;
  std::filesystem::path files_dir;
  // The cell the statements wait for; the process-wide `main_db` unless a test gives its own.
  std::shared_ptr<MainDb> cell;
};

// The App's way to its store.
class ChatStore {
 public:
  ChatStore(std::shared_ptr<MainDb> cell, std::filesystem::path files_dir, std::shared_ptr<RowWriteQueue> writes)
      : cell_(std::move(cell)), files_dir_(std::move(files_dir)), writes_(std::move(writes)) {}

  // Stops the program when `init` has not run.
  static const ChatStore& global(const dore::App& app);

  const std::shared_ptr<MainDb>& cell() const { return cell_; }
  const std::filesystem::path& files_dir() const { return files_dir_; }
  RowWriteQueue& writes() const { return *writes_; }
  const std::shared_ptr<RowWriteQueue>& writes_shared() const { return writes_; }

 private:
  std::shared_ptr<MainDb> cell_;
  std::filesystem::path files_dir_;
  std::shared_ptr<RowWriteQueue> writes_;
};

// main.sqlite and "files" under the data folder, the process-wide cell. The async runtime
// (xruntime_app::init) must be set up first.
void init(dore::App& app);
// Installs the store (see `install`) and spawns the initialisation of its cell on the runtime.
void init(dore::App& app, StoreOptions options);
// Installs the `ChatStore` global without starting the initialisation; statements issued
// meanwhile wait until the cell is filled.
void install(dore::App& app, StoreOptions options);

// The quit observer of the database: on the runtime, waits for the pool, lets the queued row
// writes finish, then closes the pool (waiting for connections in use to come back).
scheduler::Task<void> close_main_db_on_quit(dore::App& app);

// An acquire that also wakes its task at the pool's acquire time-out through a runtime timer.
class TimedAcquire {
 public:
  TimedAcquire(sqlite::PendingAcquire pending, xruntime::IoDriver& io) : pending_(std::move(pending)), io_(&io) {}
  TimedAcquire(const TimedAcquire&) = delete;
  TimedAcquire& operator=(const TimedAcquire&) = delete;
  ~TimedAcquire() { cancel(); }

  bool poll_ready() { return pending_.poll_ready(); }
  bool poll_suspend(scheduler::Waker waker);
  vara::Result<sqlite::PooledConnection> poll_resume() {
    cancel();
    return pending_.poll_resume();
  }

 private:
  void cancel();
  sqlite::PendingAcquire pending_;
  xruntime::IoDriver* io_;
  std::uint64_t timer_ = 0;
};

// Waits for the pool in `cell`, takes a connection and runs `statement(Connection&)`, which
// returns a Result; a failed acquire is returned as its error.
template <typename F>
auto with_main_db_connection(xruntime::Runtime& runtime, std::shared_ptr<MainDb> cell, F statement)
    -> scheduler::Task<std::invoke_result_t<F&, sqlite::Connection&>> {
  sqlite::Pool& pool = co_await cell->wait_async();
  TimedAcquire acquire(pool.acquire_async(), runtime.io());
  vara::Result<sqlite::PooledConnection> acquired = co_await acquire;
  sqlite::PooledConnection connection = CO_TRY(std::move(acquired));
  co_return statement(*connection);
}

// Runs the statement as a runtime task; the returned task yields its result (drop it to cancel,
// detach it or hand it to App::detach_and_log_err).
template <typename F>
auto spawn_statement(dore::App& app, F statement, vara::SourceLocation at = vara::SourceLocation::current()) {
  return xruntime_app::spawn_on_runtime(app,
                                        with_main_db_connection(xruntime_app::AsyncRuntime::global(app).runtime(),
                                                                ChatStore::global(app).cell(), std::move(statement)),
                                        at);
}

// Queues `statement(Connection&) -> Result<void>` behind the earlier writes of the same row; its
// error is logged with the submitter's location.
template <typename F>
void submit_row_write(dore::App& app, RowKey key, F statement,
                      vara::SourceLocation at = vara::SourceLocation::current()) {
  const ChatStore& store = ChatStore::global(app);
  store.writes().submit(
      key,
      [runtime = &xruntime_app::AsyncRuntime::global(app).runtime(), cell = store.cell(),
       statement = std::move(statement)]() { return with_main_db_connection(*runtime, cell, statement); },
      at);
}

}  // namespace vantrel_ai_chat::xdb
