/*
 * Prepares a database file over a local connection, then connects a pool to it. The path is
 * checked first; a missing file is created in write-ahead-log mode, and a present one has its
 * journal mode read and switched if needed. The pool comes last because its connections are opened
 * with create off, so the file must exist by then. Failures while preparing the file are returned,
 * while a path that is not UTF-8 or a pool that cannot connect stops the program.
 */
#include "xdb/init/init.h"

#include <filesystem>
#include <system_error>

#include "vara/panic/panic.h"
#include "xlog/log/log.h"

namespace xdb {

namespace {

// Reads a sequence's length from the high bits of its first byte, then requires the top two bits
// of each further byte to be 10. For the bytes C3 A9, C3 >> 5 is 6, so the length is 2, and A9 >>
// 6 is 2, so they pass. Empty text passes.
bool valid_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    auto byte = static_cast<unsigned char>(text[i]);
    std::size_t length = byte < 0x80           ? 1
                         : (byte >> 5) == 0x6  ? 2
                         : (byte >> 4) == 0xE  ? 3
                         : (byte >> 3) == 0x1E ? 4
                                               : 0;
    // The second test has to precede the loop below, which reads up to text[i + length - 1].
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
    }
    i += length;
  }
  return true;
}

// journal_mode answers with a row, so it goes through query rather than execute_script.
Result<void> set_wal(Connection& connection) {
  return connection.query("PRAGMA journal_mode = WAL", [](const Row&) {});
}

Result<void> create_database(const std::string& db_path) {
  OpenOptions options;
  options.create = true;
  options.foreign_keys = false;
  auto connection = TRY(Connection::open(db_path, options));
  return set_wal(connection);
}

// A first start killed between creating the file and switching its journal leaves a file in the
// default rollback mode; the mode is persistent, so it is checked on every open.
Result<void> ensure_wal(const std::string& db_path) {
  OpenOptions options;
  options.foreign_keys = false;
  auto connection = TRY(Connection::open(db_path, options));
  std::string mode;
  TRY(connection.query("PRAGMA journal_mode", [&](const Row& row) { mode = std::string(row.text(0)); }));
  if (mode == "wal") return {};
  XLOG_DEBUG("xdb::init", "switching to write-ahead log: journal_mode={}", mode);
  return set_wal(connection);
}

}  // namespace

OpenOptions pooled_connection_options() {
  OpenOptions options;
  options.create = false;
  options.foreign_keys = true;
  options.busy_timeout_ms = 5000;
  options.statement_cache_capacity = 100;
  options.synchronous_normal = true;
  return options;
}

Result<std::shared_ptr<Pool>> init(const std::string& db_path, PoolOptions pool_options) {
  XLOG_DEBUG("xdb::init", "xdb::init");
  if (!valid_utf8(db_path)) vara::panic("db path should be converted to str");

  std::error_code error;
  bool exists = std::filesystem::exists(db_path, error);
  // A path that cannot be examined counts as missing, so a failure to create it is returned as an
  // error.
  if (error) exists = false;
  if (exists) {
    XLOG_DEBUG("xdb::init", "db is already present: db_path={}", db_path);
    auto wal = ensure_wal(db_path);
    if (!wal) return vara::fail("error: {}", wal.error().message());
  } else {
    XLOG_DEBUG("xdb::init", "db is being created: db_path={}", db_path);
    auto created = create_database(db_path);
    if (!created) {
      return vara::fail("error: {}", created.error().message());
    }
    XLOG_DEBUG("xdb::init", "db is created successfully");
  }

  auto pool = Pool::connect(db_path, pooled_connection_options(), pool_options);
  if (!pool) VARA_PANIC("db should be connected before the app can start: {}", pool.error());
  return std::move(*pool);
}

}  // namespace xdb
