// The chat store's database: main.sqlite in the "db" folder of the data folder, opened or created
// at start-up, migrated, and then published once in the process-wide cell `main_db`. Every
// statement of the store waits for that cell, so none ever sees an unmigrated schema.
#pragma once

#include <memory>
#include <string>

#include "vara/error/error.h"
#include "xdb/pool/pool.h"

namespace vantrel_ai_chat::xdb {

// $XDG_DATA_HOME/Vantrel-AI-Chat/db/main.sqlite ($HOME/.local/share when XDG_DATA_HOME is unset
// or not absolute); creates the "db" folder and its parents. Stops the program when that fails.
std::string main_db_path();

// Opens or creates the file, connects the pool and runs the migrations on one of its connections.
vara::Result<std::shared_ptr<::xdb::Pool>> open_main_db(const std::string& db_path);

// Fills `main_db` from open_main_db, unless it is filled already; stops the program with "main db
// should be initialized" when that fails. Blocks the calling thread while it works.
void init_main_db(const std::string& db_path);

// Blocks until `main_db` is filled and returns the pool.
::xdb::Pool& main_db_pool_wait();

// The pool if `main_db` is filled, else null; never blocks.
::xdb::Pool* main_db_if_ready();

}  // namespace vantrel_ai_chat::xdb
