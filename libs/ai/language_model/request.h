// The provider-independent request for a language-model reply: the conversation to send and the
// thread's sampling settings. The chat engine builds it; the dispatch maps it onto one provider's
// record, rescaling and clamping where that provider needs it. The record itself enforces no
// ranges.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "vara/shared_string/shared_string.h"
#include "xcontent/content/content.h"

namespace ai::language_model {

using vara::SharedString;

// Low, medium and high effort.
enum class ReasoningEffort : std::uint8_t { One, Two, Three };

struct UserMessage {
  xcontent::Content content;
  bool operator==(const UserMessage&) const = default;
};

struct AssistantMessage {
  xcontent::Content content;
  // The provider's identifier of this reply, as an earlier response item carried it.
  std::optional<SharedString> provider_message_id;
  bool operator==(const AssistantMessage&) const = default;
};

using LanguageModelMessage = std::variant<UserMessage, AssistantMessage>;

const xcontent::Content& message_content(const LanguageModelMessage& message);
bool is_user(const LanguageModelMessage& message);

struct LanguageModelRequest {
  SharedString model_id;
  std::vector<LanguageModelMessage> messages;  // oldest first, the new message last
  std::optional<bool> is_web_search_enabled;   // only a present true switches it on
  std::optional<ReasoningEffort> reasoning_effort;
  std::optional<SharedString> system_prompt;
  std::optional<double> temperature;  // 0 to 1
  std::optional<std::int64_t> output_token_limit;
  std::optional<double> presence_penalty;   // -1 to 1
  std::optional<double> frequency_penalty;  // -1 to 1
  std::optional<double> top_p;
  std::optional<std::int64_t> top_k;

  bool web_search_on() const { return is_web_search_enabled.value_or(false); }
  bool operator==(const LanguageModelRequest&) const = default;
};

// "Request { model_id: \"m\", messages: [User { content: Text(\"hi\") }], ... }"
std::string debug_text(const LanguageModelRequest& request);
std::string debug_text(const LanguageModelMessage& message);
std::string debug_text(const xcontent::Content& content);

}  // namespace ai::language_model
