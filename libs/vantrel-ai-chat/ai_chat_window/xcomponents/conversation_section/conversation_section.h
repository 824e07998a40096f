// The page of an open conversation: the notice of a temporary conversation, the thread list and,
// in the vertical layout, the conversation's input floating over the bottom of the page. The
// input enters from where the new-conversation card stood: it starts in the middle at most
// 32 rems wide, slides to the bottom while widening to 48 rems (500 ms), then its divider fades
// in (500 ms); the entrance plays each time the input is drawn again after frames without it.
// "enter" in the input (key context "ConversationInput") and its send button send the typed
// message to every thread.
#pragma once

#include <chrono>

#include "dore/div/div.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/message_input/message_input.h"
#include "vantrel-ai-chat/app/app_state/app_state.h"

namespace vantrel_ai_chat::ai_chat_window {

// `root` is the page's box, placed by the content area.
dore::AnyElement conversation_section(dore::Div root, const MessageTextArea& text_area,
                                      const dore::Entity<vid_irid::AIChatWindowState>& state,
                                      const dore::Entity<app::AppState>& app_state, dore::Window& window,
                                      dore::App& app);

// The input arranged as a column filling its box, for the horizontal layout's side panel.
dore::AnyElement vertical_conversation_input_section(const MessageTextArea& text_area,
                                                     const dore::Entity<vid_irid::AIChatWindowState>& state,
                                                     const dore::Entity<app::AppState>& app_state, dore::Window& window,
                                                     dore::App& app);

// The entrance at `elapsed` since it started: the input's top (pixels), its maximum width
// (rems) and its divider's alpha factor; `done` once it is over.
struct EntranceFrame {
  float top = 0;
  float max_width_rems = 32;
  float border_alpha = 0;
  bool done = false;
};
EntranceFrame entrance_frame(const vid_irid::AIChatWindowState& state, float viewport_height,
                             std::chrono::milliseconds elapsed);

}  // namespace vantrel_ai_chat::ai_chat_window
