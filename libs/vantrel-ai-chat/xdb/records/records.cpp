#include "vantrel-ai-chat/xdb/records/message.h"
#include "vantrel-ai-chat/xdb/records/thread.h"

namespace vantrel_ai_chat::xdb {

std::string_view role_text(Role role) { return role == Role::Assistant ? "Assistant" : "User"; }

std::string_view reasoning_effort_text(ReasoningEffort effort) {
  switch (effort) {
    case ReasoningEffort::One: return "ONE";
    case ReasoningEffort::Two: return "TWO";
    case ReasoningEffort::Three: return "THREE";
  }
  return "ONE";
}

std::optional<ReasoningEffort> parse_reasoning_effort(std::string_view text) {
  if (text == "ONE") return ReasoningEffort::One;
  if (text == "TWO") return ReasoningEffort::Two;
  if (text == "THREE") return ReasoningEffort::Three;
  return std::nullopt;
}

Thread Thread::from_transient(std::int64_t id, std::int64_t conversation_id, const TransientThread& draft) {
  return Thread{id,
                conversation_id,
                draft.provider_id,
                draft.model_id,
                draft.reasoning_effort,
                draft.message_context_limit,
                draft.system_prompt,
                draft.output_token_limit,
                draft.temperature,
                draft.presence_penalty,
                draft.frequency_penalty,
                draft.top_p,
                draft.top_k};
}

}  // namespace vantrel_ai_chat::xdb
