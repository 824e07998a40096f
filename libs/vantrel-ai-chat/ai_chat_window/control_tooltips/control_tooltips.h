// The tooltips of the conversation inputs' buttons: web search, the reasoning effort of the thread
// or draft (its three levels, none, or a model that cannot reason), send, and the two toggles
// (layout, temporary conversation), whose texts name what a click switches to.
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

// "Send", on both inputs' send buttons.
dore::AnyView send_button_tooltip(dore::App& app);

// "Switch to horizontal layout" while the input stands below the threads, else "Switch to
// vertical layout".
std::string_view conversation_section_layout_tooltip(bool is_vertical);
// "Switch to temporary conversation", or "Switch to permanent conversation" while temporary.
std::string_view temporary_conversation_tooltip(bool is_temporary);

}  // namespace vantrel_ai_chat::ai_chat_window
