// The settings window drawn on the test platform: the sidebar's tabs and version, a click on a
// tab switching the content, every tab drawn under both styled sets, and the prompt grid's rows.
#include <gtest/gtest.h>

#include <set>

#include "dore/test_support/test_platform_window.h"
#include "headless/components/data_grid/column.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/settings_window/settings_window.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"

namespace vantrel_ai_chat::settings_window {
namespace {

class SettingsWindowViewTest : public vid_irid::test::EngineTest {
 protected:
  SettingsWindowViewTest() {
    (void)app->insert_global(theme::Theme::build(theme::ThemeSettings{}));
    app->enter([&](dore::App& a) {
      made = a.observe_new<SettingsSidebar>(
          [this](dore::Entity<SettingsSidebar> s, std::optional<dore::AnyWindowHandle>, dore::App&) { sidebar = s; });
      open_settings_window(*app_state, a);
    });
    platform->dispatcher().run_until_parked();
    window = platform->opened_window(app_state->read(*app).settings_window_handle->id);
    draw();
  }
  void draw() {
    int frames = window->completed_frames();
    window->request_frame();
    platform->dispatcher().run_until_parked();
    EXPECT_GT(window->completed_frames(), frames);
  }
  void click(float x, float y) {
    auto px = [](float v) { return dore::Pixels{v}; };
    window->simulate_input(dore::MouseMoveEvent{{px(x), px(y)}, std::nullopt, {}});
    window->simulate_input(dore::MouseDownEvent{dore::MouseButton::left(), {px(x), px(y)}, {}, 1, false});
    window->simulate_input(dore::MouseUpEvent{dore::MouseButton::left(), {px(x), px(y)}, {}, 1});
    draw();
  }
  SettingsContentTab selected() { return sidebar->read(*app).selected_tab_entity.read(*app); }
  void select(SettingsContentTab tab) {
    app->enter([&](dore::App& a) {
      a.update(sidebar->read(a).selected_tab_entity, [&](SettingsContentTab& t, auto& cx) {
        t = tab;
        cx.notify();
      });
    });
    draw();
  }

  dore::Subscription made;
  std::optional<dore::Entity<SettingsSidebar>> sidebar;
  dore::test::TestPlatformWindow* window = nullptr;
};

TEST_F(SettingsWindowViewTest, TheSidebarListsTheTabsAndTheVersion) {
  ASSERT_TRUE(sidebar);
  const SettingsSidebar& s = sidebar->read(*app);
  EXPECT_EQ(s.version.view(), "0.13.0");
  std::vector<std::string_view> labels;
  for (SettingsContentTab tab : s.tabs) labels.push_back(label(tab));
  EXPECT_EQ(labels, (std::vector<std::string_view>{"General", "AI Providers", "Prompts"}));
  EXPECT_EQ(selected(), SettingsContentTab::General);
}

// The tab buttons sit one under the other in the 250 px column; a click on the second and then
// the third selects each, and a click on the selected one keeps it.
TEST_F(SettingsWindowViewTest, AClickOnATabSelectsIt) {
  std::vector<SettingsContentTab> seen;
  for (float y = 20; y < 200 && seen.size() < 3; y += 4) {
    click(125, y);
    if (seen.empty() || seen.back() != selected()) seen.push_back(selected());
  }
  EXPECT_EQ(seen, (std::vector<SettingsContentTab>{SettingsContentTab::General, SettingsContentTab::AIProviders,
                                                   SettingsContentTab::Prompts}));
}

TEST_F(SettingsWindowViewTest, EveryTabDrawsUnderBothStyledSets) {
  for (theme::ThemeVariant variant : theme::kThemeVariants) {
    SCOPED_TRACE(theme::label(variant));
    app->enter([&](dore::App& a) { a.global_mut<theme::Theme>().set_variant(variant); });
    for (SettingsContentTab tab : kSettingsContentTabs) {
      SCOPED_TRACE(label(tab));
      select(tab);
      EXPECT_EQ(selected(), tab);
      ASSERT_TRUE(window->last_scene());
    }
  }
}

// The prompt grid fills the window below its head with the built-in prompts, one line of text a
// row, rather than stopping after the first.
TEST_F(SettingsWindowViewTest, ThePromptsTabDrawsAScreenfulOfRows) {
  select(SettingsContentTab::Prompts);
  std::set<float> tops;
  for (const dore::MonochromeSprite& glyph : window->last_scene()->monochrome_sprites()) {
    tops.insert(glyph.bounds.origin.y.value);
  }
  // The longest run of text lines one row apart: the head and the rows under it.
  const float pitch = headless::data_grid::row_height(0);
  std::size_t longest = 0;
  float last_top = 0;
  for (float top : tops) {
    std::size_t run = 1;
    while (tops.count(top + static_cast<float>(run) * pitch)) ++run;
    if (run > longest) {
      longest = run;
      last_top = top + static_cast<float>(run - 1) * pitch;
    }
  }
  EXPECT_GE(longest, 12u);
  EXPECT_GT(last_top + 2 * pitch, window->content_size().height.value) << "the rows stop before the window's bottom";
}

}  // namespace
}  // namespace vantrel_ai_chat::settings_window
