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

}  // namespace vantrel_ai_chat::xdb
