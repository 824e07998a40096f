// The names of the chat store's tables and columns. Statements and row decoding name columns only
// through these; a value's text is also the column name under which rows are read.
#pragma once

#include <string_view>

namespace vantrel_ai_chat::xdb {

// Each enumerator's position is the index of its text in the `name` overload for this type. A
// column added here needs its text at the same place there, or the names after it shift by one.
enum class ConversationIden {
  Table,
  Id,
  Name,
  ProviderId,
  IsPinned,
  IsTemporary,
  IsWebSearchEnabled,
  UpdatedAt,
  CreatedAt
};
// `Table` is first, at index 0, and gives the table's own name; the columns follow from index 1.
enum class ThreadIden {
  Table,
  Id,
  ConversationId,
  ProviderId,
  ModelId,
  MessageContextLimit,
  OutputTokenLimit,
  Temperature,
  PresencePenalty,
  FrequencyPenalty,
  TopP,
  TopK,
  SystemPrompt,
  ReasoningEffort,
  UpdatedAt,
  CreatedAt
};
enum class MessageIden {
  Table,
  Id,
  ThreadId,
  Role,
  Content,
  IsPinned,
  ProviderMessageId,
  ReplyMark,
  UpdatedAt,
  CreatedAt
};
enum class PromptIden { Table, Id, Name, Content, UpdatedAt, CreatedAt };

// The index is the enumerator's value: `IsPinned` is 4 and `names[4]` is "is_pinned". The returned
// view points at a string literal, so it stays valid after the local array is gone.
constexpr std::string_view name(ConversationIden iden) {
  constexpr std::string_view names[] = {"conversations",         "id",         "name",
                                        "provider_id",           "is_pinned",  "is_temporary",
                                        "is_web_search_enabled", "updated_at", "created_at"};
  return names[static_cast<int>(iden)];
}
// `TopK` is 11 and `names[11]` is "top_k". In a constant expression an enumerator without a text
// fails to compile; at run time the index is not checked.
constexpr std::string_view name(ThreadIden iden) {
  constexpr std::string_view names[] = {"threads",
                                        "id",
                                        "conversation_id",
                                        "provider_id",
                                        "model_id",
                                        "message_context_limit",
                                        "output_token_limit",
                                        "temperature",
                                        "presence_penalty",
                                        "frequency_penalty",
                                        "top_p",
                                        "top_k",
                                        "system_prompt",
                                        "reasoning_effort",
                                        "updated_at",
                                        "created_at"};
  return names[static_cast<int>(iden)];
}
// `ReplyMark` is 7 and `names[7]` is "reply_mark".
constexpr std::string_view name(MessageIden iden) {
  constexpr std::string_view names[] = {"messages",   "id",        "thread_id",           "role",
                                        "content",    "is_pinned", "provider_message_id", "reply_mark",
                                        "updated_at", "created_at"};
  return names[static_cast<int>(iden)];
}
// The enum type picks the overload, so equal enumerator names may sit at different indexes:
// `Content` is 3 here and 4 in `MessageIden`, and both give "content".
constexpr std::string_view name(PromptIden iden) {
  constexpr std::string_view names[] = {"prompts", "id", "name", "content", "updated_at", "created_at"};
  return names[static_cast<int>(iden)];
}

}  // namespace vantrel_ai_chat::xdb
