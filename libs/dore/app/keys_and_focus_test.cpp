/*
 * Checks how an App treats key bindings, focus handles and fallback fonts, using a test platform
 * and test windows. The fixture owns the App and opens windows in it; what a test changes takes
 * effect when `enter` returns or `flush_effects` runs, so the checks follow one of those two.
 */
#include <gtest/gtest.h>

#include "dore/app/app.h"
#include "dore/test_support/test_platform.h"
#include "dore/test_support/test_window.h"

namespace dore {
namespace {

// The two arguments form the name `keys_and_focus_test::Save`, under which the action is looked up
// below.
DORE_ACTION(keys_and_focus_test, Save);

class KeysAndFocusTest : public ::testing::Test {
 protected:
  // The builder stores the new window's address in `window`, so the returned reference lasts only
  // as long as the App keeps that window.
  test::TestWindow& open_window() {
    test::TestWindow* window = nullptr;
    EXPECT_TRUE(app.open_window(test::TestWindow::builder(&window)).has_value());
    return *window;
  }
  App app{std::make_shared<test::TestPlatform>()};
};

TEST_F(KeysAndFocusTest, BindingKeysGrowsTheKeymapAndRefreshesWindows) {
  auto& window = open_window();
  // Delivers what opening the window queued, so that the one extra draw counted below comes from
  // bind_keys.
  app.flush_effects();
  int draws = window.draws();
  std::uint64_t version = app.keymap()->version();
  app.enter([](App& a) { a.bind_keys({KeyBinding::make("cmd-s", Save{}, "Editor")}); });
  EXPECT_EQ(app.keymap()->version(), version + 1);
  ASSERT_EQ(app.keymap()->bindings().size(), 1u);
  EXPECT_EQ(window.draws(), draws + 1);
  EXPECT_TRUE(app.actions().find("keys_and_focus_test::Save"));
}

TEST_F(KeysAndFocusTest, ReleasingTheLastFocusHandleBlursTheWindowAtTheNextFlush) {
  auto& window = open_window();
  std::optional<FocusHandle> handle = app.focus_handle();
  FocusHandle copy = *handle;
  window.focus(handle->id());
  handle.reset();
  app.flush_effects();
  EXPECT_TRUE(window.focused()) << "a copy of the handle still holds the focus id";
  // Moved into an optional so that `reset` can destroy the last holder of the id before the flush,
  // not at the end of the scope.
  std::optional<FocusHandle> last = std::move(copy);
  last.reset();
  app.flush_effects();
  EXPECT_FALSE(window.focused());
}

TEST_F(KeysAndFocusTest, OtherWindowsKeepTheirFocus) {
  auto& first = open_window();
  auto& second = open_window();
  FocusHandle kept = app.focus_handle();
  std::optional<FocusHandle> dropped = app.focus_handle();
  first.focus(kept.id());
  second.focus(dropped->id());
  dropped.reset();
  app.flush_effects();
  EXPECT_EQ(first.focused(), kept.id());
  EXPECT_FALSE(second.focused());
}

}  // namespace
}  // namespace dore

namespace dore {
namespace {

TEST(AppTextSystem, FallsBackThroughTheDesktopFamiliesThenTheGenericOne) {
  App app{std::make_shared<test::TestPlatform>()};
  std::vector<std::string> families;
  for (const Font& font : app.text_system()->fallback_fonts()) {
    families.push_back(font.family.str());
    EXPECT_EQ(font.weight, FontWeight::normal());
  }
  // Whole lists are compared, so order and length count as well as the names.
  EXPECT_EQ(families, (std::vector<std::string>{"Korrin Plex Mono", "Helvetica", "Segoe UI", "Ubuntu", "Adwaita Sans",
                                                "Cantarell", "Noto Sans", "DejaVu Sans", "Arial", "sans-serif"}));
}

}  // namespace
}  // namespace dore
