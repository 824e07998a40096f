// Where the message input stands: its height follows the number of text rows (one to five), and
// the entrance animation takes it from the middle of the conversation area, where the
// new-conversation card stood, to the bottom. Pixels throughout.
#pragma once

#include <cstdint>

#include "dore/app/app.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/ai_chat_window_state.h"

namespace vantrel_ai_chat::ai_chat_window {

inline constexpr std::uint64_t kMaxInputRows = 5;

// Rows x row height + 130: the card's padding and its two rows of controls.
float input_height(const vid_irid::AIChatWindowState& state);
// The input's top at the end of its entrance (the bottom of a viewport this high) and at its start
// (half way).
float entrance_bottom_top(const vid_irid::AIChatWindowState& state, float viewport_height);
float entrance_middle_top(const vid_irid::AIChatWindowState& state, float viewport_height);

// The message text area's change listener: the row count of its laid-out text, kept within one
// to five; the state is notified when it changed.
void set_input_row_count(dore::App& app, const dore::Entity<vid_irid::AIChatWindowState>& state,
                         std::uint64_t text_rows);

}  // namespace vantrel_ai_chat::ai_chat_window
