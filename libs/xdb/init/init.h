// Opening a database file: creates it in write-ahead-log mode when it is missing, then connects a
// pool to it. Knows nothing of any schema; migrations are run by the caller (xdb/migration).
#pragma once

#include <memory>
#include <string>

#include "vara/error/error.h"
#include "xdb/pool/pool.h"

namespace xdb {

// The settings of every pooled connection: foreign keys on, a 5 second busy time-out, 100 cached
// statements, synchronous NORMAL (the file is in write-ahead-log mode), read-write without
// creating the file.
OpenOptions pooled_connection_options();

// Opens or creates the database at db_path and returns a connected pool. Fails when the file
// cannot be created; stops the program when the pool cannot connect to it.
Result<std::shared_ptr<Pool>> init(const std::string& db_path, PoolOptions pool_options = {});

}  // namespace xdb
