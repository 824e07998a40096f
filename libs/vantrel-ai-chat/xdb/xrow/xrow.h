// Row decoding: column getters that find a column by name and read it as one kind, and the row
// readers of the four tables. The strict getters fail on a missing column or a value of another
// storage class; the lenient ones (text_or_absent, boolean_or_absent) turn those into absence.
// A failed row is an error value, never a stop of the program: statements skip and log it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "vantrel-ai-chat/xdb/records/conversation_preview.h"
#include "vantrel-ai-chat/xdb/records/message.h"
#include "vantrel-ai-chat/xdb/records/thread.h"
#include "vantrel-ai-chat/xdb/sqlite/sqlite.h"
#include "vara/error/error.h"

namespace vantrel_ai_chat::xdb::xrow {

using vara::Result;

Result<std::int64_t> required_integer(const sqlite::Row& row, std::string_view column);  // NULL gives 0
Result<std::optional<std::int64_t>> optional_integer(const sqlite::Row& row, std::string_view column);
Result<std::optional<double>> optional_real(const sqlite::Row& row, std::string_view column);
Result<std::optional<SharedString>> optional_text(const sqlite::Row& row, std::string_view column);
Result<std::optional<bool>> optional_boolean(const sqlite::Row& row, std::string_view column);
Result<SharedString> required_text(const sqlite::Row& row, std::string_view column);          // NULL gives ""
std::optional<SharedString> text_or_absent(const sqlite::Row& row, std::string_view column);  // NULL gives ""
std::optional<bool> boolean_or_absent(const sqlite::Row& row, std::string_view column);       // NULL gives false

Result<Message> read_message_row(const sqlite::Row& row);
Result<Thread> read_thread_row(const sqlite::Row& row);
Result<ConversationPreview> read_conversation_preview_row(const sqlite::Row& row);
Result<Prompt> read_prompt_row(const sqlite::Row& row);

}  // namespace vantrel_ai_chat::xdb::xrow
