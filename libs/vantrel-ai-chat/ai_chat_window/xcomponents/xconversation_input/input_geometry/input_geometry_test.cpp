/*
 * Checks the geometry on a fresh window state, first by setting the row count directly and then
 * through set_input_row_count.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/input_geometry/input_geometry.h"

#include <gtest/gtest.h>

#include "dore/test_support/test_platform.h"

namespace vantrel_ai_chat::ai_chat_window {
namespace {

struct Geometry {
  std::uint64_t rows;
  float viewport;
  float height, middle, bottom;
};

TEST(InputGeometry, TheInputGrowsByARowAndEntersFromTheMiddleToTheBottom) {
  auto app = dore::App::create(std::make_shared<dore::test::TestPlatform>());
  auto state = vid_irid::new_ai_chat_window_state(*app);
  // The numbers rest on the new state's defaults, a 26 px row and a 48 px inset: one row gives 26
  // + 130 = 156, the bottom top is 800 - 48 - 156 = 596, and the middle is half of that, 298.
  std::vector<Geometry> table = {
      {1, 800, 156, 298, 596},
      {5, 800, 260, 246, 492},
      {2, 600, 182, 185, 370},
  };
  for (const auto& row : table) {
    app->update(state, [&](vid_irid::AIChatWindowState& s, auto&) { s.input_row_count = row.rows; });
    const auto& s = state.read(*app);
    EXPECT_FLOAT_EQ(input_height(s), row.height) << row.rows;
    EXPECT_FLOAT_EQ(entrance_middle_top(s, row.viewport), row.middle) << row.rows;
    EXPECT_FLOAT_EQ(entrance_bottom_top(s, row.viewport), row.bottom) << row.rows;
  }
}

TEST(InputGeometry, TheTextAreasRowsSetTheInputWithinOneToFive) {
  auto app = dore::App::create(std::make_shared<dore::test::TestPlatform>());
  auto state = vid_irid::new_ai_chat_window_state(*app);
  EXPECT_EQ(state.read(*app).input_row_count, 1u);
  // The pairs run in order on one state, so 4 after 40 also shows the input shrinking, and the
  // last pair repeats a count already stored.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> table = {{3, 3}, {6, 5}, {40, 5}, {4, 4}, {0, 1}, {1, 1}};
  for (auto [text_rows, input_rows] : table) {
    set_input_row_count(*app, state, text_rows);
    EXPECT_EQ(state.read(*app).input_row_count, input_rows) << text_rows;
  }
}

}  // namespace
}  // namespace vantrel_ai_chat::ai_chat_window
