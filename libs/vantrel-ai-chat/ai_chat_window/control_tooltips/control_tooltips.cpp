#include "vantrel-ai-chat/ai_chat_window/control_tooltips/control_tooltips.h"

#include <string>

#include "headless/components/tooltip/tooltip.h"

namespace vantrel_ai_chat::ai_chat_window {

using headless::tooltip::Tooltip;

dore::AnyView web_search_tooltip(dore::App& app) { return Tooltip::view(Tooltip::new_text("Web search", app)); }

std::string_view reasoning_tooltip_text(bool supported, std::optional<xdb::ReasoningEffort> effort) {
  if (!supported) return "Reasoning unsupported";
  if (!effort) return "No reasoning";
  switch (*effort) {
    case xdb::ReasoningEffort::One: return "Low reasoning effort";
    case xdb::ReasoningEffort::Two: return "Medium reasoning effort";
    case xdb::ReasoningEffort::Three: break;
  }
  return "High reasoning effort";
}

dore::AnyView reasoning_button_tooltip(bool supported, std::optional<xdb::ReasoningEffort> effort, dore::App& app) {
  return Tooltip::view(Tooltip::with_text(std::string(reasoning_tooltip_text(supported, effort)), app));
}

}  // namespace vantrel_ai_chat::ai_chat_window
