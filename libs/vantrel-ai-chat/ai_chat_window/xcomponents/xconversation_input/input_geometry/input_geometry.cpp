/*
 * Derives the input's height and entrance positions from the window state on demand, so a new row
 * count moves all of them together. set_input_row_count is the way in for that count and bounds it
 * before storing.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/input_geometry/input_geometry.h"

#include <algorithm>

namespace vantrel_ai_chat::ai_chat_window {

namespace {
constexpr float kInputChrome = 130.0f;
}

float input_height(const vid_irid::AIChatWindowState& state) {
  return static_cast<float>(state.input_row_count) * state.input_row_height + kInputChrome;
}

float entrance_bottom_top(const vid_irid::AIChatWindowState& state, float viewport_height) {
  return viewport_height - state.input_area_inset - input_height(state);
}

float entrance_middle_top(const vid_irid::AIChatWindowState& state, float viewport_height) {
  return entrance_bottom_top(state, viewport_height) * 0.5f;
}

void set_input_row_count(dore::App& app, const dore::Entity<vid_irid::AIChatWindowState>& state,
                         std::uint64_t text_rows) {
  // A count of 0 becomes 1 and 40 becomes 5.
  std::uint64_t rows = std::clamp<std::uint64_t>(text_rows, 1, kMaxInputRows);
  app.update(state, [&](vid_irid::AIChatWindowState& s, dore::Context<vid_irid::AIChatWindowState>& cx) {
    // Without this test, an unchanged count would still notify and ask for a needless redraw.
    if (s.input_row_count == rows) return;
    s.input_row_count = rows;
    cx.notify();
  });
}

}  // namespace vantrel_ai_chat::ai_chat_window
