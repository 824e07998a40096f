// Statements on the `prompts` table, the user's prompt library, one function each, on a given
// connection or on one taken from the pool.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "vantrel-ai-chat/xdb/records/conversation_preview.h"
#include "vara/error/error.h"
#include "xdb/pool/pool.h"

namespace vantrel_ai_chat::xdb::prompt {

using vara::Result;

// In row order (ascending id), at most 1000.
Result<std::vector<Prompt>> read_prompts(::xdb::Connection& connection);
Result<std::vector<Prompt>> read_prompts(::xdb::Pool& pool);
Result<std::int64_t> create_prompt(::xdb::Connection& connection, std::string_view name, std::string_view content);
Result<std::int64_t> create_prompt(::xdb::Pool& pool, std::string_view name, std::string_view content);
Result<void> update_prompt(::xdb::Connection& connection, std::int64_t prompt_id, std::string_view name,
                           std::string_view content);
Result<void> update_prompt(::xdb::Pool& pool, std::int64_t prompt_id, std::string_view name, std::string_view content);
Result<void> delete_prompt(::xdb::Connection& connection, std::int64_t prompt_id);
Result<void> delete_prompt(::xdb::Pool& pool, std::int64_t prompt_id);

}  // namespace vantrel_ai_chat::xdb::prompt
