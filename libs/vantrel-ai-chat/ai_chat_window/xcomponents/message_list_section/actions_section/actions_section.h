// The row of icon buttons under every message: copy, bookmark, edit, speak, token count, and for a
// reply regenerate and stop generation, then delete. Which buttons a message shows and which are
// enabled follows from its role, its status and whether it has a Markdown text (`action_buttons`);
// the row keeps no state of its own and is built anew every frame.
//
// While a reply is being generated (Loading) regenerate, speak, token count and edit are disabled
// and stop is enabled; otherwise stop is disabled. Edit waits for the generation to end, since a
// save during a stream would be overwritten by the stream, or overwrite it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "dore/element/any_element.h"
#include "dore/window/window.h"
#include "vantrel-ai-chat/app/app_state/app_state.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/ai_chat_window_state.h"
#include "vantrel-ai-chat/xmodels/message/message.h"
#include "vara/shared_string/shared_string.h"

namespace vantrel_ai_chat::ai_chat_window {

enum class MessageAction : std::uint8_t { Copy, Bookmark, Edit, Speak, TokenCount, Regenerate, StopGeneration, Delete };

struct ActionButton {
  MessageAction action;
  bool enabled;
  bool operator==(const ActionButton&) const = default;
};

// The buttons the message shows, in the row's order.
std::vector<ActionButton> action_buttons(const xmodels::Message& message, bool has_markdown);

dore::AnyElement actions_section(const xmodels::Message& message, const std::optional<vara::SharedString>& markdown,
                                 const dore::Entity<vid_irid::AIChatWindowState>& state,
                                 const dore::Entity<app::AppState>& app_state, dore::Window& window, dore::App& app);

}  // namespace vantrel_ai_chat::ai_chat_window
