// Thread records: the settings of one thread of a conversation (declared once, here), a stored
// thread (its row ids and settings), and the draft of a thread before it is stored, which is its
// settings alone. The message list of a thread belongs to the chat models above the store.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "vantrel-ai-chat/xdb/content/content.h"
#include "vantrel-ai-chat/xdb/records/message.h"

namespace vantrel_ai_chat::xdb {

enum class ReasoningEffort { One, Two, Three };

// "ONE", "TWO", "THREE"; parse accepts exactly these texts.
std::string_view reasoning_effort_text(ReasoningEffort effort);
std::optional<ReasoningEffort> parse_reasoning_effort(std::string_view text);

struct ThreadSettings {
  std::optional<SharedString> provider_id;
  std::optional<SharedString> model_id;
  std::optional<ReasoningEffort> reasoning_effort;
  std::optional<std::int64_t> message_context_limit;
  std::optional<SharedString> system_prompt;
  std::optional<std::int64_t> output_token_limit;
  std::optional<double> temperature;
  std::optional<double> presence_penalty;
  std::optional<double> frequency_penalty;
  std::optional<double> top_p;
  std::optional<std::int64_t> top_k;
  bool operator==(const ThreadSettings&) const = default;
};

// A thread before it has a row.
using TransientThread = ThreadSettings;

struct Thread {
  std::int64_t id = 0;
  std::int64_t conversation_id = 0;
  ThreadSettings settings;
  bool operator==(const Thread&) const = default;
};

// A thread with its messages in ascending id order, as the conversation read yields them.
struct ThreadMessages {
  Thread thread;
  std::vector<Message> messages;
};

}  // namespace vantrel_ai_chat::xdb
