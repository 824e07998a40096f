#include "vantrel-ai-chat/xdb/store/store.h"

#include <cstdio>
#include <cstdlib>

#include "dore/entity/type_id.h"
#include "vantrel-ai-chat/xdirs/xdirs.h"
#include "vara/panic/panic.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::xdb {

namespace {

scheduler::Task<vara::Result<void>> initialize(std::shared_ptr<MainDb> cell, std::string db_path) {
  // Occupies this worker until the file is open and migrated, as every statement waits for it.
  co_return init_main_db(*cell, db_path);
}

// Nothing of the store works without its database: the program ends, from the main thread, with
// the reason in the log and on standard error and exit code 1, and leaves the file as it is. It
// ends at once; the statements waiting for the pool on the runtime would wait for ever.
[[noreturn]] void stop_without_database(const vara::Error& error) {
  const std::string message = fmt::format("main db should be initialized: {}", error);
  XLOG_ERROR("vantrel_ai_chat::xdb::init", "{}", message);
  std::fprintf(stderr, "%s\n", message.c_str());
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(1);
}

scheduler::Task<void> close_pool(std::shared_ptr<MainDb> cell, std::shared_ptr<RowWriteQueue> writes) {
  sqlite::Pool& pool = co_await cell->wait_async();
  writes->wait_idle();
  pool.close();
  XLOG_DEBUG("vantrel_ai_chat::xdb::init", "main db closed");
}

}  // namespace

const ChatStore& ChatStore::global(const dore::App& app) {
  const ChatStore* store = app.try_global<ChatStore>();
  if (!store) vara::panic(fmt::format("no global of type {}", dore::type_name_of<ChatStore>()));
  return *store;
}

void init(dore::App& app) {
  // The process-wide cell is never freed; the shared handle only refers to it.
  std::shared_ptr<MainDb> cell(std::shared_ptr<MainDb>{}, &main_db());
  init(app, StoreOptions{xdirs::db_path().string(), xdirs::files_dir(), std::move(cell)});
}

void init(dore::App& app, StoreOptions options) {
  auto cell = options.cell;
  auto db_path = std::move(options.db_path);
  install(app, std::move(options));
  xruntime_app::spawn_on_runtime_task(app, initialize(std::move(cell), std::move(db_path)),
                                      [](vara::Result<void> initialized, dore::AsyncApp&) {
                                        if (!initialized) stop_without_database(initialized.error());
                                      })
      .detach();
}

void install(dore::App& app, StoreOptions options) {
  xruntime::Runtime* runtime = &xruntime_app::AsyncRuntime::global(app).runtime();
  auto cell = options.cell;
  auto writes = std::make_shared<RowWriteQueue>([runtime](scheduler::Task<void> chain) {
    // The join handle is dropped: the writes run to their end on their own.
    (void)runtime->spawn(std::move(chain));
  });
  app.insert_global(ChatStore(cell, std::move(options.files_dir), writes));
}

scheduler::Task<void> close_main_db_on_quit(dore::App& app) {
  const ChatStore& store = ChatStore::global(app);
  return xruntime_app::spawn_on_runtime(app, close_pool(store.cell(), store.writes_shared()));
}

bool TimedAcquire::poll_suspend(scheduler::Waker waker) {
  if (!pending_.poll_suspend(waker)) return false;
  if (timer_ == 0) timer_ = io_->add_timer(pending_.deadline(), std::move(waker));
  return true;
}

void TimedAcquire::cancel() {
  if (timer_ != 0) io_->cancel_timer(std::exchange(timer_, 0));
}

}  // namespace vantrel_ai_chat::xdb
