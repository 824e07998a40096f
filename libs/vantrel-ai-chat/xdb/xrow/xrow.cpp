/*
 * Turns one SQLite row into a record by looking up columns by name, so the column order of a query
 * does not matter. locate does the shared check, and the getters differ in how they treat its
 * three outcomes: a usable index, -1 for NULL, or an error. The strict getters pass the error on
 * through TRY, which ends the row reader that called them, while the lenient ones drop it. The row
 * readers choose a getter per column, and that choice decides whether a missing or mistyped column
 * costs the whole row or just one field.
 */
#include "vantrel-ai-chat/xdb/xrow/xrow.h"

#include <string>

#include "vantrel-ai-chat/xdb/content/content_json.h"
#include "vantrel-ai-chat/xdb/iden/iden.h"

namespace vantrel_ai_chat::xdb::xrow {

using sqlite::Row;
using sqlite::StorageClass;

namespace {

// The column's index when it holds the wanted storage class or NULL; -1 for NULL.
Result<int> locate(const Row& row, std::string_view column, StorageClass wanted) {
  // A negative index here means that the column is missing. It must become an error at once,
  // because -1 from this function already stands for NULL.
  int index = row.column_index(column);
  if (index < 0) return vara::fail("no column named \"{}\" in the row", column);
  auto stored = row.storage_class(index);
  // NULL is a storage class of its own, so this test has to come before the comparison below,
  // which would report a NULL as a mismatch.
  if (stored == StorageClass::Null) return -1;
  // No conversion is tried: an integer 1 requested as Real is an error, not 1.0.
  if (stored != wanted) {
    return vara::fail("column \"{}\": requested {}, stored {}", column, sqlite::storage_class_name(wanted),
                      sqlite::storage_class_name(stored));
  }
  return index;
}

}  // namespace

Result<std::int64_t> required_integer(const Row& row, std::string_view column) {
  int index = TRY(locate(row, column, StorageClass::Integer));
  // A caller cannot tell a stored 0 from NULL here; optional_integer keeps the two apart.
  return index < 0 ? 0 : row.integer(index);
}

Result<std::optional<std::int64_t>> optional_integer(const Row& row, std::string_view column) {
  int index = TRY(locate(row, column, StorageClass::Integer));
  if (index < 0) return std::optional<std::int64_t>();
  return std::optional<std::int64_t>(row.integer(index));
}

Result<std::optional<double>> optional_real(const Row& row, std::string_view column) {
  int index = TRY(locate(row, column, StorageClass::Real));
  if (index < 0) return std::optional<double>();
  return std::optional<double>(row.real(index));
}

Result<std::optional<SharedString>> optional_text(const Row& row, std::string_view column) {
  int index = TRY(locate(row, column, StorageClass::Text));
  if (index < 0) return std::optional<SharedString>();
  return std::optional<SharedString>(SharedString(row.text(index)));
}

Result<std::optional<bool>> optional_boolean(const Row& row, std::string_view column) {
  int index = TRY(locate(row, column, StorageClass::Integer));
  if (index < 0) return std::optional<bool>();
  // Any nonzero integer counts as true, so 2 and -1 read the same as 1.
  return std::optional<bool>(row.integer(index) != 0);
}

Result<SharedString> required_text(const Row& row, std::string_view column) {
  int index = TRY(locate(row, column, StorageClass::Text));
  return index < 0 ? SharedString() : SharedString(row.text(index));
}

std::optional<SharedString> text_or_absent(const Row& row, std::string_view column) {
  auto index = locate(row, column, StorageClass::Text);
  // The error text is dropped here, so a missing column and a wrong storage class look the same to
  // the caller. NULL takes the next line and gives a present value.
  if (!index) return std::nullopt;
  return *index < 0 ? SharedString() : SharedString(row.text(*index));
}

std::optional<bool> boolean_or_absent(const Row& row, std::string_view column) {
  auto index = locate(row, column, StorageClass::Integer);
  if (!index) return std::nullopt;
  // The index test must stay first: it keeps the -1 of a NULL column from reaching row.integer.
  return *index >= 0 && row.integer(*index) != 0;
}

Result<Message> read_message_row(const Row& row) {
  Message message;
  message.id = TRY(required_integer(row, name(MessageIden::Id)));
  message.thread_id = TRY(required_integer(row, name(MessageIden::ThreadId)));
  // Compared in place: the role is not kept as text.
  const int role = TRY(locate(row, name(MessageIden::Role), StorageClass::Text));
  // The match is exact, so NULL, "assistant" in lower case or any other text gives Role::User.
  // Only a missing column or a value that is not text fails the row, in the line above.
  message.role = role >= 0 && row.text(role) == "Assistant" ? Role::Assistant : Role::User;
  // Decoded from the column's own bytes: the JSON text is not copied first.
  if (auto index = locate(row, name(MessageIden::Content), StorageClass::Text)) {
    // A NULL column still goes through the reader, as an empty view. The field keeps its initial
    // value only when locate reports an error.
    message.content = read_content_json(*index < 0 ? std::string_view() : row.text(*index));
  }
  message.is_pinned = boolean_or_absent(row, name(MessageIden::IsPinned));
  message.provider_message_id = text_or_absent(row, name(MessageIden::ProviderMessageId));
  // Absent from rows read without the column, NULL for a finished reply.
  if (auto index = locate(row, name(MessageIden::ReplyMark), StorageClass::Text); index && *index >= 0) {
    message.reply_mark = parse_reply_mark(row.text(*index));
  }
  return message;
}

// Strict for each column: a query must select them all, since one missing column fails the row,
// while NULL leaves a setting unset.
Result<Thread> read_thread_row(const Row& row) {
  Thread thread;
  thread.id = TRY(required_integer(row, name(ThreadIden::Id)));
  thread.conversation_id = TRY(required_integer(row, name(ThreadIden::ConversationId)));
  thread.settings.provider_id = TRY(optional_text(row, name(ThreadIden::ProviderId)));
  thread.settings.model_id = TRY(optional_text(row, name(ThreadIden::ModelId)));
  thread.settings.message_context_limit = TRY(optional_integer(row, name(ThreadIden::MessageContextLimit)));
  thread.settings.system_prompt = TRY(optional_text(row, name(ThreadIden::SystemPrompt)));
  // Two layers are peeled off here: TRY returns on an error, and the if skips a NULL, which leaves
  // the effort as it was initialized.
  if (auto effort = TRY(optional_text(row, name(ThreadIden::ReasoningEffort)))) {
    thread.settings.reasoning_effort = parse_reasoning_effort(*effort);
  }
  thread.settings.output_token_limit = TRY(optional_integer(row, name(ThreadIden::OutputTokenLimit)));
  thread.settings.temperature = TRY(optional_real(row, name(ThreadIden::Temperature)));
  thread.settings.presence_penalty = TRY(optional_real(row, name(ThreadIden::PresencePenalty)));
  thread.settings.frequency_penalty = TRY(optional_real(row, name(ThreadIden::FrequencyPenalty)));
  thread.settings.top_p = TRY(optional_real(row, name(ThreadIden::TopP)));
  thread.settings.top_k = TRY(optional_integer(row, name(ThreadIden::TopK)));
  return thread;
}

Result<ConversationPreview> read_conversation_preview_row(const Row& row) {
  ConversationPreview preview;
  preview.id = TRY(required_integer(row, name(ConversationIden::Id)));
  if (auto stored = TRY(optional_text(row, name(ConversationIden::Name)))) {
    std::string text(stored->view());
    // Line feeds are removed, not replaced by spaces: "Trip\nRome" becomes "TripRome". Other
    // control characters stay.
    std::erase(text, '\n');
    preview.name = SharedString(text);
  }
  preview.provider_id = TRY(optional_text(row, name(ConversationIden::ProviderId)));
  // The three flags keep NULL apart from false, unlike boolean_or_absent, so a preview can show
  // that a flag was not set.
  preview.is_pinned = TRY(optional_boolean(row, name(ConversationIden::IsPinned)));
  preview.is_temporary = TRY(optional_boolean(row, name(ConversationIden::IsTemporary)));
  preview.is_web_search_enabled = TRY(optional_boolean(row, name(ConversationIden::IsWebSearchEnabled)));
  return preview;
}

Result<Prompt> read_prompt_row(const Row& row) {
  Prompt prompt;
  prompt.id = TRY(required_integer(row, name(PromptIden::Id)));
  // NULL already gives an empty string, so value_or covers a missing or mistyped column. Only the
  // id can fail a prompt row.
  prompt.name = text_or_absent(row, name(PromptIden::Name)).value_or(SharedString());
  prompt.content = text_or_absent(row, name(PromptIden::Content)).value_or(SharedString());
  return prompt;
}

}  // namespace vantrel_ai_chat::xdb::xrow
