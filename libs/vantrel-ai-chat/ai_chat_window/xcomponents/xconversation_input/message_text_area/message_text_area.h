// The message text area of both inputs: the multi-line text area over the content area's shared
// renderer, so that the typed text is one across the new-conversation and conversation pages.
// Placeholder "Your message", the draft's message as its first text, at most `max_rows` visible
// rows (none: it grows without limit), a tab stop (index 10), and a change listener that copies
// the text into the draft and its row count into the input's geometry. It binds no plain Enter,
// which reaches the input's Send binding; Shift+Enter adds a line.
#pragma once

#include <cstddef>
#include <optional>

#include "dore/element/any_element.h"
#include "dore/window/window.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/message_input/message_input.h"

namespace vantrel_ai_chat::ai_chat_window {

inline constexpr std::size_t kMessageTextAreaTabIndex = 10;

dore::AnyElement message_text_area(const MessageTextArea& renderer,
                                   const dore::Entity<vid_irid::AIChatWindowState>& state,
                                   std::optional<std::size_t> max_rows, bool fill_height, dore::Window& window,
                                   dore::App& app);

// Focuses the text area (once it has been drawn).
void focus_message_text_area(const MessageTextArea& renderer, dore::Window& window, dore::App& app);
// Focuses it on the first of a run of frames that ask with `owner` (a page, an input section).
void focus_on_first_frame(const MessageTextArea& renderer, dore::ElementId owner, dore::Window& window, dore::App& app);

}  // namespace vantrel_ai_chat::ai_chat_window
