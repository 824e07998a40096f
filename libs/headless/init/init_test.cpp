#include "headless/init/init.h"

#include <gtest/gtest.h>

#include "dore/test_support/test_platform.h"
#include "headless/components/popover/popover_elements.h"
#include "headless/components/resizer/resizer.h"

namespace headless {
namespace {

TEST(HeadlessInit, BindsTheTextRichTextSelectAndMenuKeysInThatOrderAndInstallsTheBackdropAndHandleStylers) {
  auto app = dore::App::create(std::make_shared<dore::test::TestPlatform>());
  std::uint64_t version = app->keymap()->version();
  init(*app);
  EXPECT_EQ(app->keymap()->version(), version + 4) << "four batches";
  const std::vector<dore::KeyBinding>& bindings = app->keymap()->bindings();
  ASSERT_GE(bindings.size(), 8u);
  std::vector<std::string_view> last_eight;
  for (std::size_t i = bindings.size() - 8; i < bindings.size(); ++i) last_eight.push_back(bindings[i].action().name());
  EXPECT_EQ(last_eight, (std::vector<std::string_view>{"rich_text::Copy", "rich_text::CopyRichText",
                                                       "select::SelectPrevious", "select::SelectNext", "select::Cancel",
                                                       "menu::SelectPrevious", "menu::SelectNext", "menu::Cancel"}));
  EXPECT_EQ(bindings.front().action().name(), "text_input::Up");
  ASSERT_TRUE(app->has_global<popover::PopoverElements>());
  EXPECT_TRUE(app->global<popover::PopoverElements>().backdrop_styler);
  ASSERT_TRUE(app->has_global<resizer::ResizerComponents>());
  EXPECT_TRUE(app->global<resizer::ResizerComponents>().handle_style);
}

}  // namespace
}  // namespace headless
