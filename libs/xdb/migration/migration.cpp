/*
 * Brings a database up to a list of migrations. migrate makes the bookkeeping table, stops on a
 * row marked unsuccessful, loads the recorded checksums and requires every recorded version to be
 * in the list, all before it runs any migration. It then walks the list: a recorded entry only has
 * its checksum compared, and any other goes through apply in its own transaction. A failure
 * therefore leaves the entries applied earlier in the same run in place.
 */
#include "xdb/migration/migration.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>

#include <openssl/evp.h>

#include "vara/panic/panic.h"
#include "xlog/log/log.h"

namespace xdb {

Checksum sha384(std::string_view text) {
  Checksum digest{};
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha384(), nullptr) != 1 ||
      length != digest.size()) {
    vara::panic("SHA-384 digest should be computed");
  }
  return digest;
}

Migration Migration::make(std::int64_t version, std::string description, std::string sql) {
  XLOG_DEBUG("xdb::migration", "version={}, description={}, sql={}", version, description, sql);
  Migration migration{version, std::move(description), std::move(sql), {}, {}};
  // Hashes migration.sql, as the parameter sql has been moved from by now.
  migration.checksum = sha384(migration.sql);
  return migration;
}

// Chains onto the temporary that make returns, once for each earlier text. The result refers to
// that same object, so it must be moved into a value before the full expression ends.
Migration&& Migration::replacing(Checksum earlier) && {
  earlier_checksums.push_back(earlier);
  return std::move(*this);
}

Checksum checksum_from_hex(std::string_view hex) {
  Checksum checksum{};
  // Checked before the loop, which reads hex up to index 95.
  if (hex.size() != checksum.size() * 2) vara::panic("a checksum should be 96 hexadecimal digits");
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    vara::panic("a checksum should be 96 hexadecimal digits");
  };
  for (std::size_t i = 0; i < checksum.size(); ++i) {
    // The high digit comes first: "a7" gives 10 * 16 + 7 = 167.
    checksum[i] = static_cast<std::uint8_t>(digit(hex[2 * i]) * 16 + digit(hex[2 * i + 1]));
  }
  return checksum;
}

namespace {

// A view into the checksum, not a copy, so the checksum must outlive it.
std::string_view bytes_of(const Checksum& checksum) {
  return std::string_view(reinterpret_cast<const char*>(checksum.data()), checksum.size());
}

constexpr std::string_view kCreateTable =
    "CREATE TABLE IF NOT EXISTS _xdb_migrations (\n"
    "    version BIGINT PRIMARY KEY,\n"
    "    description TEXT NOT NULL,\n"
    "    installed_on TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP,\n"
    "    success BOOLEAN NOT NULL,\n"
    "    checksum BLOB NOT NULL,\n"
    "    execution_time BIGINT NOT NULL\n"
    ")";

vara::Unexpected bookkeeping_error(const vara::Error& error) {
  return vara::fail("while executing migrations: {}", error.message());
}

// Runs the SQL and records it in one transaction, so that both are kept or neither is. The SQL
// must not hold its own BEGIN or COMMIT: SQLite refuses a nested BEGIN, and a COMMIT would end the
// transaction before the row is written.
Result<void> apply(Connection& connection, const Migration& migration) {
  if (auto begun = connection.execute_script("BEGIN"); !begun) return bookkeeping_error(begun.error());
  auto started = std::chrono::steady_clock::now();
  if (auto applied = connection.execute_script(migration.sql); !applied) {
    (void)connection.execute_script("ROLLBACK");
    return vara::fail("while executing migration {}: {}", migration.version, applied.error().message());
  }
  auto recorded = connection.execute(
      "INSERT INTO _xdb_migrations ( version, description, success, checksum, execution_time )\n"
      "VALUES ( ?1, ?2, TRUE, ?3, -1 )",
      migration.version, migration.description, Blob{bytes_of(migration.checksum)});
  if (!recorded) {
    (void)connection.execute_script("ROLLBACK");
    return bookkeeping_error(recorded.error());
  }
  // SQLite can leave the transaction open when COMMIT fails, for example when the database is
  // busy, hence the ROLLBACK here too.
  if (auto committed = connection.execute_script("COMMIT"); !committed) {
    (void)connection.execute_script("ROLLBACK");
    return bookkeeping_error(committed.error());
  }
  // Measured after the commit so that its cost is included, which is why the time needs a separate
  // UPDATE. Until then the row holds -1. If the UPDATE fails, the error is returned but the
  // migration stays applied and recorded.
  auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - started);
  auto timed = connection.execute("UPDATE _xdb_migrations\nSET execution_time = ?1\nWHERE version = ?2",
                                  static_cast<std::int64_t>(elapsed.count()), migration.version);
  if (!timed) return bookkeeping_error(timed.error());
  return {};
}

}  // namespace

Result<void> migrate(Connection& connection, std::vector<Migration> migrations) {
  XLOG_DEBUG("xdb::migrate", "xdb::migrate");
  if (auto created = connection.execute_script(kCreateTable); !created) return bookkeeping_error(created.error());

  std::optional<std::int64_t> partial;
  auto dirty = connection.query("SELECT version FROM _xdb_migrations WHERE success = false ORDER BY version LIMIT 1",
                                [&](const Row& row) { partial = row.integer(0); });
  if (!dirty) return bookkeeping_error(dirty.error());
  if (partial) {
    return vara::fail("migration {} is partially applied; fix and remove row from `_xdb_migrations` table", *partial);
  }

  // Checksums are copied into strings because a row's bytes are valid only inside the callback.
  std::map<std::int64_t, std::string> applied;
  auto read = connection.query("SELECT version, checksum FROM _xdb_migrations ORDER BY version",
                               [&](const Row& row) { applied.emplace(row.integer(0), std::string(row.blob(1))); });
  if (!read) return bookkeeping_error(read.error());

  for (const auto& entry : applied) {
    const auto version = entry.first;
    bool known = std::any_of(migrations.begin(), migrations.end(),
                             [&](const Migration& migration) { return migration.version == version; });
    if (!known)
      return vara::fail("migration {} was previously applied but is missing in the resolved migrations", version);
  }

  // Runs in list order without sorting. The map is not updated during the walk, so versions must
  // be unique: a repeated new version would be run again and fail, at the latest on the primary
  // key.
  for (const auto& migration : migrations) {
    if (auto found = applied.find(migration.version); found != applied.end()) {
      // A match with an earlier text is enough, and the row keeps the checksum it was recorded
      // with.
      bool known = found->second == bytes_of(migration.checksum) ||
                   std::any_of(migration.earlier_checksums.begin(), migration.earlier_checksums.end(),
                               [&](const Checksum& earlier) { return found->second == bytes_of(earlier); });
      if (!known) return vara::fail("migration {} was previously applied but has been modified", migration.version);
      continue;
    }
    TRY(apply(connection, migration));
  }
  return {};
}

}  // namespace xdb
