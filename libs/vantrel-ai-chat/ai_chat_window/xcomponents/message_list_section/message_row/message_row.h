// The items of a thread's message list: the user's messages as bubbles at the right, at most 70 %
// of the column wide, and the replies across the column, with a spinner while a reply is being
// generated, a one-line mark under a reply that did not finish (its error, "Stopped", "The reply
// was interrupted"), and the message's action row below (shown on hover for the user's). A message's text is
// its content's Markdown (attachments and generated files as their tags), drawn as rich text in the
// active styled set; its document is converted only after the message entity changed, at most once
// per frame however many deltas arrived since, and kept a while after the item leaves the list's
// range (message_document.h).
#pragma once

#include <cstddef>
#include <string_view>

#include "dore/element/any_element.h"
#include "dore/window/window.h"
#include "vantrel-ai-chat/app/app_state/app_state.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/ai_chat_window_state.h"

namespace vantrel_ai_chat::ai_chat_window {

// The spinner's frames, 150 ms each, in a loop while a reply is pending.
inline constexpr std::string_view kSpinnerFrames[] = {"⠋", "⠙", "⠹", "⠸", "⠼", "⠴", "⠦", "⠧", "⠇", "⠏"};

// The item at `ix`: an empty element past the end of the list; the last item has 3 rems of space
// below it, the first (unless it is also the last) 3 rems above it.
dore::AnyElement message_rich_text(const xmodels::VecHandle<xmodels::Message>& messages, std::size_t ix,
                                   const dore::Entity<vid_irid::AIChatWindowState>& state,
                                   const dore::Entity<app::AppState>& app_state, dore::Window& window, dore::App& app);

}  // namespace vantrel_ai_chat::ai_chat_window
