// The message text area as the send handlers, the quick prompt menu and the text area's own
// change listener see it. The text area owns the text; the draft conversation gets a copy each
// time the text area draws a changed text, together with the input's row count.
#pragma once

#include <cstdint>
#include <string_view>

#include "dore/app/app.h"
#include "headless/text_input/xrenderer/text_input_renderer.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/ai_chat_window_state.h"
#include "vantrel-ai-chat/vid_irid/conversation/start_conversation.h"

namespace vantrel_ai_chat::ai_chat_window {

using MessageTextArea = dore::Entity<headless::text_input::TextInputRenderer>;

// Puts `text` in place of the whole text: the caret at the start, no selection, and the text
// marked as changed, so that the change listener copies it into the draft at the next draw.
void replace_message_text(dore::App& app, const MessageTextArea& text_area, std::string_view text);
// The send handlers' way of emptying the text area (as replace_message_text with no text).
vid_irid::ClearMessageInput clear_message_text(MessageTextArea text_area);

// Whether Enter's send is for this text area: only while it has the keyboard focus. A button or
// select trigger of the input that has the focus takes Enter itself (it clicks on the key's
// release); then the keystroke is let go on to it and nothing is sent.
bool enter_sends_from(const MessageTextArea& text_area, dore::Window& window, const dore::App& app);

// The text area's change listener: the draft's message becomes the text (present even when
// empty) and the input takes the text's row count, at most five.
void message_text_changed(dore::App& app, const dore::Entity<vid_irid::AIChatWindowState>& state,
                          vara::SharedString text, std::uint64_t row_count);

}  // namespace vantrel_ai_chat::ai_chat_window
