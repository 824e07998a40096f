/*
 * Makes the tooltips of the conversation inputs' buttons, some as finished views and some as text
 * alone. The reasoning text is chosen apart from its view, so it can be had without an app.
 */
#include "vantrel-ai-chat/ai_chat_window/control_tooltips/control_tooltips.h"

#include <string>

#include "headless/components/tooltip/tooltip.h"

namespace vantrel_ai_chat::ai_chat_window {

using headless::tooltip::Tooltip;

dore::AnyView web_search_tooltip(dore::App& app) { return Tooltip::view(Tooltip::new_text("Web search", app)); }

std::string_view reasoning_tooltip_text(bool supported, std::optional<xdb::ReasoningEffort> effort) {
  // Support is tested before the effort, so an effort still set for a model that cannot reason is
  // not shown: false with `Two` gives "Reasoning unsupported".
  if (!supported) return "Reasoning unsupported";
  if (!effort) return "No reasoning";
  switch (*effort) {
    case xdb::ReasoningEffort::One: return "Low reasoning effort";
    case xdb::ReasoningEffort::Two: return "Medium reasoning effort";
    // Leaves the switch for the last return, so that the function returns a text on every path.
    case xdb::ReasoningEffort::Three: break;
  }
  return "High reasoning effort";
}

dore::AnyView reasoning_button_tooltip(bool supported, std::optional<xdb::ReasoningEffort> effort, dore::App& app) {
  return Tooltip::view(Tooltip::with_text(std::string(reasoning_tooltip_text(supported, effort)), app));
}

dore::AnyView send_button_tooltip(dore::App& app) { return Tooltip::view(Tooltip::new_text("Send", app)); }

std::string_view conversation_section_layout_tooltip(bool is_vertical) {
  return is_vertical ? "Switch to horizontal layout" : "Switch to vertical layout";
}

std::string_view temporary_conversation_tooltip(bool is_temporary) {
  return is_temporary ? "Switch to permanent conversation" : "Switch to temporary conversation";
}

}  // namespace vantrel_ai_chat::ai_chat_window
