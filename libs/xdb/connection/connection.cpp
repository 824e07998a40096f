/*
 * Wraps a SQLite connection: opening it, running SQL, binding values and reading rows. Prepared
 * statements stay in a cache looked up by their SQL text, beside a list in order of use that tells
 * which one to finalize when the cache is full. A `Bound` works on a statement for one run: it
 * binds the values, steps through the rows, hands each to a callback, and resets the statement
 * when destroyed. Text and blob views from a `Row` point into SQLite's memory and must not be kept
 * past the next step or reset.
 */
#include "xdb/connection/connection.h"

#include <sqlite3.h>

#include <algorithm>

namespace xdb {

namespace {

// The message belongs to the connection and a later call may replace it, so this must run right
// after the failure.
vara::Unexpected driver_error(sqlite3* db) { return vara::fail("{}", sqlite3_errmsg(db)); }

}  // namespace

std::string_view storage_class_name(StorageClass storage_class) {
  switch (storage_class) {
    case StorageClass::Integer: return "INTEGER";
    case StorageClass::Real: return "REAL";
    case StorageClass::Text: return "TEXT";
    case StorageClass::Blob: return "BLOB";
    case StorageClass::Null: return "NULL";
  }
  return "NULL";
}

int Row::column_count() const { return sqlite3_column_count(statement_); }

// The names are collected at the first lookup and reused for the later rows of the run. With
// columns id, name, id the third is marked as repeated, and a lookup of id stops at index 0.
int Row::find_column(std::string_view name) const {
  if (columns_.empty()) {
    int count = sqlite3_column_count(statement_);
    columns_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      const char* column = sqlite3_column_name(statement_, i);
      // SQLite answers null here when memory runs out, and a std::string cannot be built from
      // null.
      std::string text = column != nullptr ? column : "";
      bool repeated = std::any_of(columns_.begin(), columns_.end(), [&](const Column& c) { return c.name == text; });
      columns_.push_back({std::move(text), repeated});
    }
  }
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (columns_[i].name == name) return found(i);
  }
  return -1;
}

std::string_view Row::column_name(int index) const { return sqlite3_column_name(statement_, index); }

// Tells the class of the value in the current row, not the declared type of the column. Ask before
// reading the value in another type: after a conversion SQLite leaves the answer undefined.
StorageClass Row::storage_class(int index) const {
  switch (sqlite3_column_type(statement_, index)) {
    case SQLITE_INTEGER: return StorageClass::Integer;
    case SQLITE_FLOAT: return StorageClass::Real;
    case SQLITE_TEXT: return StorageClass::Text;
    case SQLITE_BLOB: return StorageClass::Blob;
    default: return StorageClass::Null;
  }
}

// SQLite converts other classes instead of failing: NULL reads as 0 and the text "12abc" as 12.
std::int64_t Row::integer(int index) const { return sqlite3_column_int64(statement_, index); }

double Row::real(int index) const { return sqlite3_column_double(statement_, index); }

std::string_view Row::text(int index) const {
  // The text is fetched before its byte count, because fetching may convert the value and the
  // count must be that of the converted form.
  auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
  // NULL and an empty text both end as an empty view; `storage_class` tells them apart.
  if (data == nullptr) return {};
  return std::string_view(data, static_cast<std::size_t>(sqlite3_column_bytes(statement_, index)));
}

std::string_view Row::blob(int index) const {
  const void* data = sqlite3_column_blob(statement_, index);
  // SQLite gives null for a blob of length zero as well as for NULL.
  if (data == nullptr) return {};
  return std::string_view(static_cast<const char*>(data),
                          static_cast<std::size_t>(sqlite3_column_bytes(statement_, index)));
}

Result<Connection> Connection::open(const std::string& path, const OpenOptions& options) {
  sqlite3* db = nullptr;
  // One thread at a time uses a connection, so SQLite's own per-connection mutex is not needed.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
  if (options.create) flags |= SQLITE_OPEN_CREATE;
  int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open usually still yields a handle, which has to be closed. The message is copied
    // first because it lives in that handle.
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    return vara::fail("{}", message);
  }
  sqlite3_extended_result_codes(db, 1);
  Connection connection(db, options.statement_cache_capacity);
  if (options.busy_timeout_ms > 0) sqlite3_busy_timeout(db, options.busy_timeout_ms);
  if (options.foreign_keys) TRY(connection.execute_script("PRAGMA foreign_keys = ON"));
  if (options.synchronous_normal) TRY(connection.execute_script("PRAGMA synchronous = NORMAL"));
  return connection;
}

// The source is left with a null handle, so its destructor closes nothing. Moving the list keeps
// its nodes, so the positions stored in the cache stay valid.
Connection::Connection(Connection&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      cache_capacity_(other.cache_capacity_),
      lru_(std::move(other.lru_)),
      cache_(std::move(other.cache_)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
  if (this != &other) {
    // Overwriting the members without this would leak the current handle and its statements.
    close();
    db_ = std::exchange(other.db_, nullptr);
    cache_capacity_ = other.cache_capacity_;
    lru_ = std::move(other.lru_);
    cache_ = std::move(other.cache_);
  }
  return *this;
}

Connection::~Connection() { close(); }

void Connection::close() {
  // Finalized before the handle is closed: with statements left, sqlite3_close_v2 would keep the
  // connection alive until the last of them is gone.
  for (auto& [sql, cached] : cache_) sqlite3_finalize(cached.statement);
  cache_.clear();
  lru_.clear();
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
}

Result<void> Connection::execute_script(std::string_view sql) {
  // sqlite3_exec needs a terminating zero, which a view need not have.
  std::string text(sql);
  char* message = nullptr;
  int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    // Copied before the original is freed. Statements ahead of the failing one have already run
    // and are not undone here.
    std::string error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return vara::fail("{}", error);
  }
  return {};
}

// SQLite leaves autocommit mode at BEGIN and returns to it at COMMIT or ROLLBACK, so 0 means that
// a transaction is open.
bool Connection::in_transaction() const { return sqlite3_get_autocommit(db_) == 0; }

std::int64_t Connection::changes() const { return sqlite3_changes64(db_); }

Result<sqlite3_stmt*> Connection::prepare_cached(std::string_view sql) {
  if (auto found = cache_.find(sql); found != cache_.end()) {
    // Marks the statement as used last. splice relinks the node without copying it, so the stored
    // position stays valid.
    lru_.splice(lru_.begin(), lru_, found->second.lru_position);
    return found->second.statement;
  }
  sqlite3_stmt* statement = nullptr;
  // The persistent flag tells SQLite that the statement will be kept for long and used many times.
  int rc =
      sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  if (rc != SQLITE_OK) return driver_error(db_);
  // SQLite reports success with a null statement when the text is empty or only a comment.
  if (statement == nullptr) return vara::fail("empty statement");
  // With a capacity of 0 the loop below would go on after the list is empty and call back() on it.
  if (cache_capacity_ == 0) cache_capacity_ = 1;
  while (cache_.size() >= cache_capacity_) {
    // The least recently used text is at the back. The map entry is found through that text, so
    // the list node is removed last. A pointer answered earlier for this entry is invalid from
    // here on.
    auto oldest = cache_.find(lru_.back());
    sqlite3_finalize(oldest->second.statement);
    cache_.erase(oldest);
    lru_.pop_back();
  }
  lru_.emplace_front(sql);
  cache_.emplace(lru_.front(), Cached{statement, lru_.begin()});
  return statement;
}

Connection::Bound::~Bound() {
  if (statement_ != nullptr) {
    // The reset ends the run, even one stopped halfway, and lets the statement be used again. It
    // keeps the bindings, so they are cleared separately; text and blobs were bound by pointer,
    // and those pointers must not outlast their data.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
}

// SQLite numbers parameters from 1; an index outside the statement's parameters comes back as an
// error.
Result<void> Connection::Bound::bind(int index, Null) {
  if (sqlite3_bind_null(statement_, index) != SQLITE_OK) return driver_error(db_);
  return {};
}

Result<void> Connection::Bound::bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) return driver_error(db_);
  return {};
}

Result<void> Connection::Bound::bind(int index, double value) {
  if (sqlite3_bind_double(statement_, index, value) != SQLITE_OK) return driver_error(db_);
  return {};
}

Result<void> Connection::Bound::bind(int index, std::string_view value) {
  // The argument outlives the run (see Connection::execute), so SQLite need not copy it. Empty
  // views may have no data pointer, which SQLite would bind as NULL.
  const char* data = value.data() ? value.data() : "";
  if (sqlite3_bind_text64(statement_, index, data, value.size(), SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK) {
    return driver_error(db_);
  }
  return {};
}

Result<void> Connection::Bound::bind(int index, Blob value) {
  // Handled like text: the bytes are not copied and must outlive the run, and an empty blob gets a
  // non-null pointer so that it is not stored as NULL.
  const char* data = value.bytes.data() ? value.bytes.data() : "";
  if (sqlite3_bind_blob64(statement_, index, data, value.bytes.size(), SQLITE_STATIC) != SQLITE_OK) {
    return driver_error(db_);
  }
  return {};
}

// One `Row` serves the whole run and shows whichever row the statement stands on. An error from
// the callback ends the run with the remaining rows unread. Without a callback rows are stepped
// over, so the statement still runs to its end.
Result<void> Connection::Bound::run(Result<void> (*on_row)(void*, const Row&), void* context) {
  Row row(statement_);
  for (;;) {
    int rc = sqlite3_step(statement_);
    if (rc == SQLITE_DONE) return {};
    if (rc != SQLITE_ROW) return driver_error(db_);
    if (on_row != nullptr) TRY(on_row(context, row));
  }
}

}  // namespace xdb
