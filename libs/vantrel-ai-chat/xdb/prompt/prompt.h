// Statements on the `prompts` table, the user's prompt library, one function each, on a given
// connection or on one taken from the pool.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "vantrel-ai-chat/xdb/records/conversation_preview.h"
#include "vantrel-ai-chat/xdb/sqlite/sqlite.h"
#include "vara/error/error.h"

namespace vantrel_ai_chat::xdb::prompt {

using vara::Result;

// In row order (ascending id), at most 1000.
Result<std::vector<Prompt>> read_prompts(sqlite::Connection& connection);
Result<std::vector<Prompt>> read_prompts(sqlite::Pool& pool);
Result<std::int64_t> create_prompt(sqlite::Connection& connection, std::string_view name, std::string_view content);
Result<std::int64_t> create_prompt(sqlite::Pool& pool, std::string_view name, std::string_view content);
Result<void> update_prompt(sqlite::Connection& connection, std::int64_t prompt_id, std::string_view name,
                           std::string_view content);
Result<void> update_prompt(sqlite::Pool& pool, std::int64_t prompt_id, std::string_view name, std::string_view content);
Result<void> delete_prompt(sqlite::Connection& connection, std::int64_t prompt_id);
Result<void> delete_prompt(sqlite::Pool& pool, std::int64_t prompt_id);

}  // namespace vantrel_ai_chat::xdb::prompt
