// One SQLite connection with a cache of prepared statements. Values are always bound as statement
// parameters (?1, ?2, ...), never rendered into the SQL text.
//
//   TRY(conn.execute("UPDATE t SET name = ?1 WHERE id = ?2", name, id));
//   TRY(conn.query("SELECT id, name FROM t", [&](const xdb::Row& row) { ... }));
//
// A Connection is used by one thread at a time (the pool hands it out exclusively); it is not
// locked internally. Errors carry SQLite's own message text.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "vara/error/error.h"

struct sqlite3;
struct sqlite3_stmt;

namespace xdb {

using vara::Result;

// SQLite's storage classes.
enum class StorageClass { Integer, Real, Text, Blob, Null };
std::string_view storage_class_name(StorageClass storage_class);

// An explicit SQL NULL argument.
struct Null {};
inline constexpr Null null{};

// Bytes bound as a BLOB rather than as text.
struct Blob {
  std::string_view bytes;
};

// The current row of a running query. Valid only inside the row callback.
class Row {
 public:
  explicit Row(sqlite3_stmt* statement) : statement_(statement) {}
  int column_count() const;
  // The index of the column with this name, or -1 when the query did not select it.
  int column_index(std::string_view name) const {
    // Inline for the common case: the column after the last one found.
    if (next_ < columns_.size() && !columns_[next_].repeated && columns_[next_].name == name) {
      return found(next_);
    }
    return find_column(name);
  }
  std::string_view column_name(int index) const;
  StorageClass storage_class(int index) const;
  std::int64_t integer(int index) const;
  double real(int index) const;
  std::string_view text(int index) const;
  std::string_view blob(int index) const;

 private:
  int find_column(std::string_view name) const;
  int found(std::size_t index) const {
    next_ = index + 1 < columns_.size() ? index + 1 : 0;
    return static_cast<int>(index);
  }

  sqlite3_stmt* statement_;
  struct Column {
    std::string name;
    bool repeated;  // an earlier column has the same name, so a lookup never lands here
  };
  // The column names, read once per query on the first lookup: readers look columns up by name
  // on every row.
  mutable std::vector<Column> columns_;
  // The column tried first: the one after the last found, as readers mostly ask for the columns
  // in the order selected.
  mutable std::size_t next_ = 0;
};

struct OpenOptions {
  bool create = false;  // create the file when it is missing
  bool foreign_keys = true;
  int busy_timeout_ms = 5000;
  std::size_t statement_cache_capacity = 100;
  // PRAGMA synchronous = NORMAL: in write-ahead-log mode a commit no longer waits for the disk. A
  // killed process loses nothing committed; a power cut can lose the last commits, never the file.
  bool synchronous_normal = false;
};

class Connection {
 public:
  static Result<Connection> open(const std::string& path, const OpenOptions& options = {});

  Connection(Connection&& other) noexcept;
  Connection& operator=(Connection&& other) noexcept;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection();

  // Runs SQL text that may hold several statements, with no parameters (migrations, BEGIN).
  Result<void> execute_script(std::string_view sql);

  // Runs one statement to its end with the given parameters, ignoring any rows.
  template <typename... Args>
  Result<void> execute(std::string_view sql, const Args&... args) {
    auto statement = TRY(prepare_bound(sql, args...));
    return statement.run(nullptr, nullptr);
  }

  // Runs one statement and calls on_row(const Row&) for every row; on_row may return void or
  // Result<void> (an error stops the query and is returned).
  template <typename OnRow, typename... Args>
  Result<void> query(std::string_view sql, OnRow&& on_row, const Args&... args) {
    auto statement = TRY(prepare_bound(sql, args...));
    auto trampoline = [](void* context, const Row& row) -> Result<void> {
      auto& callback = *static_cast<std::remove_reference_t<OnRow>*>(context);
      if constexpr (std::is_void_v<decltype(callback(row))>) {
        callback(row);
        return {};
      } else {
        return callback(row);
      }
    };
    return statement.run(trampoline, &on_row);
  }

  // Runs one statement that yields exactly one row whose first column is an integer (RETURNING
  // id, COUNT). No row is an error.
  template <typename... Args>
  Result<std::int64_t> query_integer(std::string_view sql, const Args&... args) {
    std::optional<std::int64_t> value;
    TRY(query(
        sql,
        [&](const Row& row) {
          if (!value) value = row.integer(0);
        },
        args...));
    if (!value) return vara::fail("no rows returned by a query that expected to return at least one row");
    return *value;
  }

  bool in_transaction() const;
  std::int64_t changes() const;
  std::size_t cached_statement_count() const { return cache_.size(); }
  sqlite3* handle() const { return db_; }

 private:
  class Bound;
  explicit Connection(sqlite3* db, std::size_t cache_capacity) : db_(db), cache_capacity_(cache_capacity) {}
  Result<sqlite3_stmt*> prepare_cached(std::string_view sql);
  void close();

  template <typename... Args>
  Result<Bound> prepare_bound(std::string_view sql, const Args&... args);

  struct Cached {
    sqlite3_stmt* statement;
    std::list<std::string>::iterator lru_position;
  };
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };

  sqlite3* db_ = nullptr;
  std::size_t cache_capacity_ = 100;
  std::list<std::string> lru_;  // most recently used first
  std::unordered_map<std::string, Cached, Hash, std::equal_to<>> cache_;
};

// A prepared statement with its parameters bound; resets itself when it goes out of scope.
class Connection::Bound {
 public:
  Bound(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}
  Bound(Bound&& other) noexcept : db_(other.db_), statement_(std::exchange(other.statement_, nullptr)) {}
  Bound(const Bound&) = delete;
  Bound& operator=(const Bound&) = delete;
  Bound& operator=(Bound&&) = delete;
  ~Bound();

  Result<void> bind(int index, Null);
  Result<void> bind(int index, std::int64_t value);
  Result<void> bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
  Result<void> bind(int index, double value);
  Result<void> bind(int index, std::string_view value);
  Result<void> bind(int index, Blob value);
  Result<void> bind(int index, const std::string& value) { return bind(index, std::string_view(value)); }
  Result<void> bind(int index, const char* value) { return bind(index, std::string_view(value)); }
  template <typename T>
  Result<void> bind(int index, const std::optional<T>& value) {
    if (!value) return bind(index, null);
    return bind(index, *value);
  }
  // Any type with a view() returning text (shared strings).
  template <typename T>
  requires requires(const T& t) {
    { t.view() } -> std::convertible_to<std::string_view>;
  }
  Result<void> bind(int index, const T& value) { return bind(index, std::string_view(value.view())); }

  Result<void> run(Result<void> (*on_row)(void*, const Row&), void* context);

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_;
};

template <typename... Args>
Result<Connection::Bound> Connection::prepare_bound(std::string_view sql, const Args&... args) {
  Bound bound(db_, TRY(prepare_cached(sql)));
  int index = 0;
  Result<void> status;
  ((status ? (status = bound.bind(++index, args), 0) : 0), ...);
  if (!status) return vara::fail(std::move(status).error());
  return bound;
}

}  // namespace xdb
