// The tooltips of two buttons of the conversation inputs: web search, and the reasoning effort
// of the thread or draft (its three levels, none, or a model that cannot reason).
#pragma once

#include <optional>
#include <string_view>

#include "dore/element/any_view.h"
#include "vantrel-ai-chat/xdb/records/thread.h"

namespace dore {
class App;
}

namespace vantrel_ai_chat::ai_chat_window {

// "Web search".
dore::AnyView web_search_tooltip(dore::App& app);

// "Low reasoning effort", "Medium reasoning effort", "High reasoning effort", "No reasoning"
// (no effort chosen), or "Reasoning unsupported" when the model has no reasoning.
std::string_view reasoning_tooltip_text(bool supported, std::optional<xdb::ReasoningEffort> effort);
dore::AnyView reasoning_button_tooltip(bool supported, std::optional<xdb::ReasoningEffort> effort, dore::App& app);

}  // namespace vantrel_ai_chat::ai_chat_window
