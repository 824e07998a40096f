/*
 * Builds the request in one pass: it cuts the window off the end of the message list, turns what
 * has content into user and assistant messages, logs them and adds the thread's settings. The
 * window is cut before empty messages are skipped, so fewer messages may be sent than it spans.
 * Whether the model supports reasoning is worked out once and decides both settings that depend on
 * it.
 */
#include "vantrel-ai-chat/xai/language_model/request_from_message.h"

#include <algorithm>

#include "vantrel-ai-chat/xai/content/request_content.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::xai {

namespace lm = ai::language_model;

ai::language_model::LanguageModelRequest request_from_message(const std::vector<xdb::Message>& messages,
                                                              const ai::provider::ModelEntry& model,
                                                              const xdb::Thread& thread, bool is_web_search_enabled) {
  const xdb::ThreadSettings& settings = thread.settings;
  // A negative limit counts as 0. Without the clamp, -1 would become the largest size_t and the +
  // 1 below would wrap it to 0.
  std::size_t window = settings.message_context_limit
                           ? static_cast<std::size_t>(std::max<std::int64_t>(0, *settings.message_context_limit))
                           : messages.size();
  // With six messages and a limit of 3 this gives min(4, 6) = 4, so the loop starts at the third
  // message. The cap keeps the start from lying before begin().
  window = std::min(window + 1, messages.size());
  std::vector<lm::LanguageModelMessage> request_messages;
  for (auto it = messages.end() - static_cast<std::ptrdiff_t>(window); it != messages.end(); ++it) {
    if (!it->content) continue;
    auto content = to_request_content(*it->content);
    // Any role other than Assistant is sent as a user message, without a provider message id.
    if (it->role == xdb::Role::Assistant) {
      request_messages.emplace_back(lm::AssistantMessage{std::move(content), it->provider_message_id});
    } else {
      request_messages.emplace_back(lm::UserMessage{std::move(content)});
    }
  }
  std::string listed;
  for (const auto& message : request_messages) listed += (listed.empty() ? "" : ", ") + lm::debug_text(message);
  XLOG_DEBUG("vantrel_ai_chat::xai::language_model::request_from_message", "messages=[{}]", listed);

  const auto* language = model.language();
  bool reasoning = language && language->is_reasoning_supported;
  std::optional<lm::ReasoningEffort> effort;
  // The cast goes by number, so both enums must give the same effort the same value.
  if (reasoning && settings.reasoning_effort) effort = static_cast<lm::ReasoningEffort>(*settings.reasoning_effort);
  return lm::LanguageModelRequest{model.id(),
                                  std::move(request_messages),
                                  is_web_search_enabled,
                                  effort,
                                  settings.system_prompt,
                                  settings.temperature,
                                  settings.output_token_limit,
                                  settings.presence_penalty,
                                  settings.frequency_penalty,
                                  settings.top_p,
                                  reasoning ? settings.top_k : std::nullopt};
}

}  // namespace vantrel_ai_chat::xai
