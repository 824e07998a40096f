// The chat store's schema: its 23 migrations in version order. The SQL of a released migration
// never changes; a schema change is a new migration appended with the next version.
#pragma once

#include <string>
#include <vector>

#include "vantrel-ai-chat/xdb/sqlite/sqlite.h"
#include "vara/error/error.h"
#include "xdb/migration/migration.h"

namespace vantrel_ai_chat::xdb {

std::vector<sqlite::Migration> migrations();

// The SQL of migration 13: one INSERT of the seeded prompts.
std::string insert_prompts_sql();

// Brings the schema of the database behind the connection up to date.
vara::Result<void> migrate(sqlite::Connection& connection);

}  // namespace vantrel_ai_chat::xdb
