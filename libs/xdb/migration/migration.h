// Recorded, forward-only schema migrations. Each migration is applied at most once per database
// file, in its own transaction, and recorded with the SHA-384 checksum of its SQL in the table
// _xdb_migrations. Every run checks the whole list against that table: a recorded migration must
// still be in the list and unchanged, or the run fails before applying anything after it. A
// migration whose text was replaced lists the checksums of its earlier texts: a database that
// recorded one of them applied an earlier release of it and is left as it is.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "vara/error/error.h"
#include "xdb/connection/connection.h"

namespace xdb {

using Checksum = std::array<std::uint8_t, 48>;

// SHA-384 of the bytes of text.
Checksum sha384(std::string_view text);

struct Migration {
  std::int64_t version = 0;
  std::string description;
  std::string sql;
  Checksum checksum{};
  std::vector<Checksum> earlier_checksums;

  // Logs the migration (version, description and full SQL) at debug level, then checksums it.
  static Migration make(std::int64_t version, std::string description, std::string sql);
  // Accepts a database that recorded `earlier` for this version.
  Migration&& replacing(Checksum earlier) &&;
};

// The checksum written as 96 hexadecimal digits; stops the program on any other text.
Checksum checksum_from_hex(std::string_view hex);

// Applies the migrations of the list (ascending versions) that the database has not recorded.
Result<void> migrate(Connection& connection, std::vector<Migration> migrations);

}  // namespace xdb
