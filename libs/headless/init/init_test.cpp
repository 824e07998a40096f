/*
 * Runs init once on a fresh test App and checks the keymap's growth and order, then the two
 * globals.
 */
#include "headless/init/init.h"

#include <gtest/gtest.h>

#include "dore/test_support/test_platform.h"
#include "headless/components/popover/popover_elements.h"
#include "headless/components/resizer/resizer.h"

namespace headless {
namespace {

TEST(HeadlessInit, BindsTheTextRichTextSelectMenuDrawerAndDialogKeysInThatOrderAndInstallsTheBackdropAndHandleStylers) {
  auto app = dore::App::create(std::make_shared<dore::test::TestPlatform>());
  std::uint64_t version = app->keymap()->version();
  init(*app);
  // Each bind_keys call raises the version by one, so merging two batches fails here even if the
  // bindings stay the same.
  EXPECT_EQ(app->keymap()->version(), version + 6) << "six batches";
  const std::vector<dore::KeyBinding>& bindings = app->keymap()->bindings();
  // Stops the test on a shorter list, where the unsigned size() - 10 below would wrap around.
  ASSERT_GE(bindings.size(), 10u);
  std::vector<std::string_view> last_ten;
  for (std::size_t i = bindings.size() - 10; i < bindings.size(); ++i) last_ten.push_back(bindings[i].action().name());
  // Two rich text, three select, three menu, one drawer and one dialog binding make the ten.
  EXPECT_EQ(last_ten, (std::vector<std::string_view>{"rich_text::Copy", "rich_text::CopyRichText",
                                                     "select::SelectPrevious", "select::SelectNext", "select::Cancel",
                                                     "menu::SelectPrevious", "menu::SelectNext", "menu::Cancel",
                                                     "drawer_content::Cancel", "dialog_content::Cancel"}));
  // Only the first text input binding is pinned, so that batch may grow.
  EXPECT_EQ(bindings.front().action().name(), "text_input::Up");
  ASSERT_TRUE(app->has_global<popover::PopoverElements>());
  EXPECT_TRUE(app->global<popover::PopoverElements>().backdrop_styler);
  ASSERT_TRUE(app->has_global<resizer::ResizerComponents>());
  EXPECT_TRUE(app->global<resizer::ResizerComponents>().handle_style);
}

}  // namespace
}  // namespace headless
