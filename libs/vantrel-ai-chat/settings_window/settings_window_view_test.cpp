// The settings window drawn on the test platform: the sidebar's tabs and version, a click on a
// tab switching the content, every tab drawn under both styled sets, the prompt grid's rows and
// their padded cells,
// General's choices made in its select popups and read back by a new start, and the Prompts
// tab's search, which leaving the tab clears.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "dore/focus/focus_tab.h"
#include "dore/test_support/element_bounds.h"
#include "dore/vec_entity/vec_entity.h"
#include "dore/test_support/test_platform_window.h"
#include "dore/window_root/window_root.h"
#include "headless/components/data_grid/column.h"
#include "headless/components/scrollbar/scrollbar.h"
#include "headless/init/init.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/settings_window/settings_window.h"
#include "vantrel-ai-chat/settings_window/xcomponents/prompts_section/prompt_drawer.h"
#include "vantrel-ai-chat/settings_window/xcomponents/prompts_section/prompt_store.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"
#include "vantrel-ui/components/select/select_content.h"
#include "vantrel-ui/test_support/typing.h"
#include "velmor-ui/components/select/select_item.h"

namespace vantrel_ai_chat::settings_window {
namespace {

using VelmorSelectContent = headless::select::SelectContent<velmor_ui::select::SelectItem>;

class SettingsWindowViewTest : public vid_irid::test::EngineTest {
 protected:
  SettingsWindowViewTest() { open(); }
  // The window of a started program: its globals, then the settings window over the state.
  void open() {
    headless::init(*app);
    (void)app->insert_global(theme::Theme::build(theme::ThemeSettings{}));
    app->enter([&](dore::App& a) {
      made = a.observe_new<SettingsSidebar>(
          [this](dore::Entity<SettingsSidebar> s, std::optional<dore::AnyWindowHandle>, dore::App&) { sidebar = s; });
      // The application's selects and Velmor UI's colour-theme selects, whose rows are its own.
      made_content = a.observe_new<vantrel_ui::select::SelectContent>(
          [this](dore::Entity<vantrel_ui::select::SelectContent> c, std::optional<dore::AnyWindowHandle>, dore::App&) {
            content = rows_of(c);
          });
      made_colour_content = a.observe_new<VelmorSelectContent>([this](dore::Entity<VelmorSelectContent> c,
                                                                      std::optional<dore::AnyWindowHandle>,
                                                                      dore::App&) { content = rows_of(c); });
      made_prompts = a.observe_new<prompts_section::PromptsSectionRenderer>(
          [this](dore::Entity<prompts_section::PromptsSectionRenderer> r, std::optional<dore::AnyWindowHandle>,
                 dore::App&) { prompts_renderer = r; });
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
  void move(float x, float y) {
    window->simulate_input(dore::MouseMoveEvent{{dore::Pixels{x}, dore::Pixels{y}}, std::nullopt, {}});
  }
  void key(std::string_view keystroke) {
    window->simulate_input(dore::KeyDownEvent{dore::Keystroke::parse(keystroke).value(), false, false});
    window->simulate_input(dore::KeyUpEvent{dore::Keystroke::parse(keystroke).value()});
    draw();
  }
  template <typename F>
  void in_window(F&& f) {
    auto done = app->update_window(*app_state->read(*app).settings_window_handle,
                                   [&](dore::WindowLike& w, dore::App& a) { f(static_cast<dore::Window&>(w), a); });
    ASSERT_TRUE(done);
  }
  // The window's overlay layers: an open popup is one.
  std::size_t layers() {
    std::size_t count = 0;
    in_window([&](dore::Window& w, dore::App& a) { count = dore::window_root(w).read(a).layers().size(); });
    return count;
  }
  // Whether a text input has the keyboard: only a focused input hands the platform its handler.
  bool is_typing() {
    std::unique_ptr<dore::PlatformInputHandler> handler = window->take_input_handler();
    bool has = handler != nullptr;
    window->set_input_handler(std::move(handler));
    return has;
  }
  void type(std::string_view text) {
    in_window([&](dore::Window& w, dore::App& a) {
      std::unique_ptr<dore::PlatformInputHandler> handler = window->take_input_handler();
      ASSERT_TRUE(handler) << "no input is focused";
      handler->replace_text_in_range(std::nullopt, text, w, a);
      window->set_input_handler(std::move(handler));
    });
    draw();
  }

  // The selects of General, top to bottom, as the user finds them: clicks down the column of
  // the controls, each popup that opens closed again with Escape. The middle of each trigger.
  std::vector<float> select_triggers() {
    std::vector<float> found;
    std::optional<float> first, last;
    for (float y = 1; y < window->content_size().height.value; y += 4) {
      click(kControlX, y);
      if (layers() > 0) {
        key("escape");
        EXPECT_EQ(layers(), 0u);
        if (!first) first = y;
        last = y;
      } else if (first) {
        found.push_back((*first + *last) / 2);
        first.reset();
      }
    }
    return found;
  }
  // The wheel turned over the column until it can go no further.
  void scroll_to_end() {
    move(kControlX, 250);
    window->simulate_input(dore::ScrollWheelEvent{
        {dore::Pixels{kControlX}, dore::Pixels{250}}, dore::WheelDelta::pixels(0, -5000), {}, 0});
    draw();
  }
  // Opens the select at `y` and clicks a row other than its current one, as a user picks another
  // entry of those shown: the pointer moves over the popup (down, then up) until another row is
  // the highlighted one. The row chosen.
  std::optional<std::size_t> choose_another(float y) {
    content.reset();
    click(kControlX, y);
    EXPECT_EQ(layers(), 1u);
    if (!content) {
      ADD_FAILURE() << "no select content opened at " << y;
      return std::nullopt;
    }
    const std::optional<std::size_t> current = content->selected();
    const float height = window->content_size().height.value;
    for (float step : {2.0f, -2.0f}) {
      for (float at = step > 0 ? 0 : height - 1; at >= 0 && at < height; at += step) {
        std::optional<std::size_t> before = content->focused();
        move(kControlX, at);
        std::optional<std::size_t> row = content->focused();
        if (row && row != before && row != current) {
          click(kControlX, at + 3 * step);
          EXPECT_EQ(layers(), 0u);
          return row;
        }
      }
    }
    ADD_FAILURE() << "no other row of the select at " << y << " came under the pointer";
    key("escape");
    return std::nullopt;
  }
  // A new start over the same files; what the test held of the old App goes first.
  void restart_program() {
    made = {};
    made_content = {};
    made_colour_content = {};
    made_prompts = {};
    sidebar.reset();
    content.reset();
    prompts_renderer.reset();
    window = nullptr;
    restart();
  }
  std::string config_text() {
    std::ifstream in(root / "config" / "app_config.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The longest run of text lines one grid row apart in the last frame: the grid's head and the
  // rows drawn under it.
  std::size_t grid_lines() {
    std::set<float> tops;
    for (const dore::MonochromeSprite& glyph : window->last_scene()->monochrome_sprites()) {
      tops.insert(glyph.bounds.origin.y.value);
    }
    const float pitch = headless::data_grid::row_height(0);
    std::size_t longest = 0;
    for (float top : tops) {
      std::size_t run = 1;
      while (tops.count(top + static_cast<float>(run) * pitch)) ++run;
      longest = std::max(longest, run);
    }
    return longest;
  }
  // Clicks down the toolbar until the search field has the keyboard.
  bool focus_search() {
    for (float y = 1; y < 200; y += 4) {
      click(kControlX, y);
      if (layers() > 0) return false;
      if (is_typing()) return true;
    }
    return false;
  }
  // The whole text of the focused field replaced, as an input method does.
  void replace_all(std::string_view text) {
    in_window([&](dore::Window& w, dore::App& a) {
      std::unique_ptr<dore::PlatformInputHandler> handler = window->take_input_handler();
      ASSERT_TRUE(handler) << "no input is focused";
      handler->replace_text_in_range(dore::Utf16Range{0, typed_length}, text, w, a);
      window->set_input_handler(std::move(handler));
    });
    typed_length = text.size();
    draw();
  }
  std::size_t typed_length = 0;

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

  // The thumb of the section's scrollbar along the right edge of `panel` in the last frame.
  std::optional<dore::DeviceBounds> thumb_in(const dore::DeviceBounds& panel) const {
    const headless::scrollbar::ScrollbarStyle& style = headless::scrollbar::scrollbar_style(*app);
    for (const dore::Quad& quad : window->last_scene()->quads()) {
      const dore::Hsla& c = quad.fill.color;
      const bool thumb_colour = c == style.ready || c == style.hover || c == style.dragging;
      if (thumb_colour && quad.bounds.origin.x.value >= panel.origin.x.value + panel.size.width.value - 12)
        return quad.bounds;
    }
    return std::nullopt;
  }

  // Inside the controls' column, right of the rows' descriptions.
  static constexpr float kControlX = 700;

  dore::Subscription made;
  dore::Subscription made_content;
  dore::Subscription made_prompts;
  std::optional<dore::Entity<SettingsSidebar>> sidebar;
  // The rows of the select popup opened last: the highlighted and the current one.
  struct PopupRows {
    std::function<std::optional<std::size_t>()> focused;
    std::function<std::optional<std::size_t>()> selected;
    std::function<dore::ScrollHandle()> scroll;
  };
  template <typename Content>
  PopupRows rows_of(dore::Entity<Content> c) {
    auto state = [this, c] { return c.read(*app).state(); };
    return {[state] { return state()->focused_ix; }, [state] { return state()->selected_ix; },
            [state] { return state()->scroll_handle; }};
  }
  dore::Subscription made_colour_content;
  std::optional<PopupRows> content;
  std::optional<dore::Entity<prompts_section::PromptsSectionRenderer>> prompts_renderer;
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

// Every select of General chosen in its popup, as a user does: the mode, the styled set, then
// Velmor UI's two colour themes, which only that set shows, and the two code themes. Each
// choice lands in the configuration file, and a new start over the same files reads all back.
TEST_F(SettingsWindowViewTest, GeneralsChoicesMadeInTheirPopupsSurviveARestart) {
  std::vector<float> top = select_triggers();
  ASSERT_EQ(top.size(), 2u) << "the mode and the styled set above the window's bottom";
  using vantrel_ui::AppThemeMode;
  std::optional<std::size_t> mode_row = choose_another(top[0]);
  ASSERT_TRUE(mode_row);
  const AppThemeMode mode = std::array{AppThemeMode::Light, AppThemeMode::Dark, AppThemeMode::System}.at(*mode_row);
  EXPECT_NE(mode, AppThemeMode::System) << "System is the mode of a new profile";
  auto modes = app_state->read(*app).theme_mode_state_entity;
  EXPECT_EQ(modes.read(*app).app_theme_mode, mode);
  EXPECT_EQ(choose_another(top[1]), 1u);  // Brennet, Velmor UI
  EXPECT_EQ(theme::Theme::global(*app).variant, theme::ThemeVariant::VelmorUI);

  // Velmor UI's light colour theme follows the set's row; its dark one and the code themes close
  // the column, below the window's bottom until it scrolls.
  top = select_triggers();
  ASSERT_EQ(top.size(), 3u) << "Velmor UI adds its colour themes under the set's row";
  EXPECT_TRUE(choose_another(top[2]));
  scroll_to_end();
  std::vector<float> bottom = select_triggers();
  ASSERT_GE(bottom.size(), 3u);
  for (std::size_t i = bottom.size() - 3; i < bottom.size(); ++i) EXPECT_TRUE(choose_another(bottom[i])) << i;

  const theme::Theme& theme = theme::Theme::global(*app);
  const std::string light = theme.light_color_theme.name.str();
  const std::string dark = theme.dark_color_theme.name.str();
  const theme::Theme defaults = theme::Theme::build(theme::ThemeSettings{});
  EXPECT_NE(light, defaults.light_color_theme.name.str());
  EXPECT_NE(dark, defaults.dark_color_theme.name.str());
  auto syntax = app_state->read(*app).syntax_theme_state_entity;
  const std::string code_light = syntax.read(*app).light_theme.name.str();
  const std::string code_dark = syntax.read(*app).dark_theme.name.str();
  EXPECT_NE(code_light, syntax.read(*app).default_theme_names[0].str());
  EXPECT_NE(code_dark, syntax.read(*app).default_theme_names[1].str());
  std::string saved = config_text();
  for (std::string_view key :
       {"\"app_theme_mode\"", "\"theme_variant\"", "\"velmor_ui_light_polychromy_name\"",
        "\"velmor_ui_dark_polychromy_name\"", "\"syntax_light_theme_name\"", "\"syntax_dark_theme_name\""}) {
    EXPECT_NE(saved.find(key), std::string::npos) << key << " in " << saved;
  }

  restart_program();
  const app::AppConfigState& config = app_state->read(*app).app_config_state_entity.read(*app);
  EXPECT_EQ(config.app_theme_mode, mode);
  EXPECT_EQ(config.theme_variant, theme::ThemeVariant::VelmorUI);
  EXPECT_EQ(config.velmor_ui_light_polychromy_name, vara::SharedString(light));
  EXPECT_EQ(config.velmor_ui_dark_polychromy_name, vara::SharedString(dark));
  EXPECT_EQ(app_state->read(*app).theme_mode_state_entity.read(*app).app_theme_mode, mode);
  syntax = app_state->read(*app).syntax_theme_state_entity;
  EXPECT_EQ(syntax.read(*app).light_theme.name.str(), code_light);
  EXPECT_EQ(syntax.read(*app).dark_theme.name.str(), code_dark);
}

bool inside(const dore::DeviceBounds& outer, const dore::DeviceBounds& inner) {
  return inner.origin.x >= outer.origin.x && inner.origin.y >= outer.origin.y &&
         inner.origin.x + inner.size.width <= outer.origin.x + outer.size.width &&
         inner.origin.y + inner.size.height <= outer.origin.y + outer.size.height;
}

// The 800 x 500 window shows a part of each tab at once; dragging the tab's scrollbar from the top
// of its track to its bottom, as a user does, brings every control of the tab wholly into view,
// in both styled sets: the selects of General, each provider's fields and buttons, the prompts'
// search, new-prompt button and the row buttons the grid shows.
TEST_F(SettingsWindowViewTest, EveryControlOfEveryTabScrollsIntoViewUnderItsScrollbar) {
  ASSERT_EQ(window->content_size(), (dore::Size<dore::Pixels>{dore::Pixels{800}, dore::Pixels{500}}));
  std::shared_ptr<dore::test::ElementBounds> bounds;
  in_window([&](dore::Window& w, dore::App&) { bounds = dore::test::ElementBounds::record(w); });
  const std::map<SettingsContentTab, std::vector<const char*>> controls{
      {SettingsContentTab::General,
       // Velmor UI's colour-theme selects stand between the set's select and the code themes'.
       {"app_theme_mode", "theme_variant", "syntax_light", "syntax_dark"}},
      {SettingsContentTab::AIProviders, {"api_url", "api_key", "Reset", "Save"}},
      {SettingsContentTab::Prompts, {"search", "New prompt", "Edit", "Delete"}}};
  for (theme::ThemeVariant variant : theme::kThemeVariants) {
    app->enter([&](dore::App& a) { a.global_mut<theme::Theme>().set_variant(variant); });
    for (const auto& [tab, names] : controls) {
      SCOPED_TRACE(std::string(theme::label(variant)) + " " + std::string(label(tab)));
      select(tab);
      draw();
      auto panel = bounds->of(std::string(label(tab)).c_str());
      ASSERT_TRUE(panel);
      auto thumb = thumb_in(*panel);
      ASSERT_TRUE(thumb) << "no scrollbar over a tab taller than the window";
      // Per name, whether each of the elements of that name was seen wholly in view.
      std::map<std::string, std::vector<bool>> seen;
      auto look = [&] {
        for (const char* name : names) {
          std::vector<dore::DeviceBounds> all = bounds->all_of(name);
          std::vector<bool>& flags = seen[name];
          flags.resize(std::max(flags.size(), all.size()));
          for (std::size_t i = 0; i < all.size(); ++i) flags[i] = flags[i] || inside(*panel, all[i]);
        }
      };
      look();
      const float x = thumb->origin.x.value + thumb->size.width.value / 2;
      float y = thumb->origin.y.value + 5;
      window->simulate_input(dore::MouseMoveEvent{{dore::Pixels{x}, dore::Pixels{y}}, std::nullopt, {}});
      window->simulate_input(
          dore::MouseDownEvent{dore::MouseButton::left(), {dore::Pixels{x}, dore::Pixels{y}}, {}, 1, false});
      for (; y < panel->origin.y.value + panel->size.height.value + 20; y += 10) {
        window->simulate_input(dore::MouseMoveEvent{{dore::Pixels{x}, dore::Pixels{y}}, dore::MouseButton::left(), {}});
        draw();
        look();
      }
      window->simulate_input(dore::MouseUpEvent{dore::MouseButton::left(), {dore::Pixels{x}, dore::Pixels{y}}, {}, 1});
      draw();
      auto end = thumb_in(*panel);
      ASSERT_TRUE(end);
      EXPECT_NEAR(end->origin.y.value + end->size.height.value, panel->origin.y.value + panel->size.height.value, 4)
          << "at the end of its track";
      for (const char* name : names) {
        const std::vector<bool>& flags = seen[name];
        EXPECT_FALSE(flags.empty()) << name;
        for (std::size_t i = 0; i < flags.size(); ++i) EXPECT_TRUE(flags[i]) << name << " " << i << " never in view";
      }
    }
  }
}

// The search lives with the tab: typed into its field it filters the rows; back from another tab
// the field and the rows start over.
TEST_F(SettingsWindowViewTest, LeavingThePromptsTabClearsItsSearch) {
  select(SettingsContentTab::Prompts);
  ASSERT_TRUE(prompts_renderer);
  const std::size_t all = prompts_renderer->read(*app).prompt_store_entity->read(*app).rows.size();
  ASSERT_GT(all, 0u);
  // The field, 12 rem wide, stands at the right end of the toolbar above the grid.
  bool focused = false;
  for (float y = 1; y < 200 && !focused; y += 4) {
    click(kControlX, y);
    ASSERT_EQ(layers(), 0u) << "a click at " << y << " opened a popup";
    focused = is_typing();
  }
  ASSERT_TRUE(focused) << "the search field took no click";
  type("zzzq");
  const auto& searched = prompts_renderer->read(*app);
  EXPECT_EQ(searched.search_text, vara::SharedString("zzzq"));
  EXPECT_TRUE(searched.prompt_store_entity->read(*app).rows.empty());

  auto first = *prompts_renderer;
  select(SettingsContentTab::General);
  select(SettingsContentTab::Prompts);
  ASSERT_NE(*prompts_renderer, first) << "the tab's state outlived the tab";
  EXPECT_EQ(prompts_renderer->read(*app).search_text, std::nullopt);
  EXPECT_EQ(prompts_renderer->read(*app).prompt_store_entity->read(*app).rows.size(), all);
  EXPECT_FALSE(is_typing());
}

// The grid keeps its last rows from frame to frame while nothing changes them, and draws anew
// when they change: a search that matches nothing empties it, one that matches a single prompt
// leaves one row, and clearing it brings every row back; a frame that changes nothing shows the
// same rows.
TEST_F(SettingsWindowViewTest, ThePromptGridFollowsEachChangeOfItsRows) {
  select(SettingsContentTab::Prompts);
  ASSERT_TRUE(prompts_renderer);
  const std::size_t full = grid_lines();
  ASSERT_GE(full, 12u);
  window->request_frame({false, true});
  EXPECT_EQ(grid_lines(), full);
  const std::string name = prompts_renderer->read(*app).prompt_store_entity->read(*app).rows.front().name.str();

  ASSERT_TRUE(focus_search()) << "the search field took no click";
  replace_all("zzzq");
  ASSERT_TRUE(prompts_renderer->read(*app).prompt_store_entity->read(*app).rows.empty());
  EXPECT_EQ(grid_lines(), 1u) << "rows of the library stay drawn under a search that matches none";
  window->request_frame({false, true});
  EXPECT_EQ(grid_lines(), 1u);

  // A whole name matches its prompt and few others: a row each.
  replace_all(name);
  const std::size_t matched = prompts_renderer->read(*app).prompt_store_entity->read(*app).rows.size();
  ASSERT_GE(matched, 1u);
  ASSERT_LT(matched + 1, full) << "the name matches a screenful";
  EXPECT_EQ(grid_lines(), matched + 1);

  replace_all("");
  EXPECT_EQ(grid_lines(), full);
  window->request_frame({false, true});
  EXPECT_EQ(grid_lines(), full);
}

// A prompt made in the New prompt drawer with a name far wider than the 100 px Name column: in
// both sets its row shows the name cut inside the cell's padding, and the first line of the
// content whole in the next cell, each cell's text apart from its neighbours'.
TEST_F(SettingsWindowViewTest, APromptsLongNameIsCutInsideItsPaddedCell) {
  const std::string name = "A prompt whose name is far longer than its column";
  std::optional<dore::Entity<prompts_section::PromptDrawer>> drawer;
  app->enter([&](dore::App& a) {
    drawer.emplace(prompts_section::open_new_prompt_drawer(a));
    prompts_section::set_name(a, *drawer, vara::SharedString(name));
    prompts_section::set_content(a, *drawer, vara::SharedString("Brief\nand a second line"));
    prompts_section::confirm_prompt_drawer(a, *drawer, app_state->read(a).prompt_vec_entity);
  });
  ASSERT_TRUE(pump_until([&] { return !drawer->read(*app).is_writing; }));
  select(SettingsContentTab::Prompts);
  ASSERT_TRUE(prompts_renderer);
  // New prompts come after the built-in ones: the search brings it to the first row.
  app->enter([&](dore::App& a) { prompts_section::set_search_text(a, *prompts_renderer, vara::SharedString(name)); });
  ASSERT_EQ(prompts_renderer->read(*app).prompt_store_entity->read(*app).rows.front().name.str(), name);

  const float pitch = headless::data_grid::row_height(0);
  for (theme::ThemeVariant variant : theme::kThemeVariants) {
    SCOPED_TRACE(theme::label(variant));
    app->enter([&](dore::App& a) { a.global_mut<theme::Theme>().set_variant(variant); });
    draw();
    const float pad = theme::Theme::global(*app).spacing[2].value;
    // The grid's cells are a row high with a line on their right; the first row's are the
    // second from the top (under the head's), left to right: position, name, content, actions.
    std::map<float, std::vector<dore::DeviceBounds>> rows;
    for (const dore::Quad& q : window->last_scene()->quads()) {
      const float height = q.bounds.size.height.value;
      if (q.border_widths.right.value == 1 && q.border_widths.left.value == 0 && height <= pitch &&
          height >= pitch - 2) {
        rows[q.bounds.origin.y.value].push_back(q.bounds);
      }
    }
    ASSERT_GE(rows.size(), 2u);
    std::vector<dore::DeviceBounds> cells = std::next(rows.begin())->second;
    std::sort(cells.begin(), cells.end(), [](auto& a, auto& b) { return a.origin.x.value < b.origin.x.value; });
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[1].size.width.value, 100);

    std::array<std::size_t, 4> glyphs{};
    const float top = cells[0].origin.y.value;
    for (const dore::MonochromeSprite& glyph : window->last_scene()->monochrome_sprites()) {
      const float left = glyph.bounds.origin.x.value;
      const float y = glyph.bounds.origin.y.value;
      if (y < top || y >= top + pitch) continue;
      for (std::size_t i = 0; i < cells.size(); ++i) {
        const float start = cells[i].origin.x.value;
        const float end = start + cells[i].size.width.value;
        if (left < start || left >= end) continue;
        ++glyphs[i];
        EXPECT_GE(left, start + pad - 1) << "cell " << i;
        EXPECT_LE(left + glyph.bounds.size.width.value, end - pad) << "cell " << i;
      }
    }
    EXPECT_EQ(glyphs[0], 1u) << "the position 1";
    EXPECT_GT(glyphs[1], 1u);
    EXPECT_LT(glyphs[1], name.size()) << "the name is drawn whole";
    EXPECT_EQ(glyphs[2], 6u) << "the first line, Brief, and the ellipsis";
  }
}

// Every icon of every tab, in both sets and both modes, has its size: one laid out at zero size
// draws nothing.
TEST_F(SettingsWindowViewTest, NoTabLaysAnIconOutAtZeroSize) {
  std::shared_ptr<dore::test::ElementBounds> bounds;
  in_window([&](dore::Window& w, dore::App&) { bounds = dore::test::ElementBounds::record(w); });
  vantrel_ui::test::in_every_look(*app, [&] {
    for (SettingsContentTab tab : kSettingsContentTabs) select(tab);
  });
  EXPECT_GT(bounds->icons(), 0u);
  EXPECT_EQ(bounds->zero_size_icons(), std::vector<std::string>{});
}

// The same for the prompt drawers the Prompts tab opens: the new prompt's and a prompt's edit
// drawer, each opened from its button.
TEST_F(SettingsWindowViewTest, NoPromptDrawerLaysAnIconOutAtZeroSize) {
  std::shared_ptr<dore::test::ElementBounds> bounds;
  in_window([&](dore::Window& w, dore::App&) { bounds = dore::test::ElementBounds::record(w); });
  select(SettingsContentTab::Prompts);
  for (const char* trigger : {"New prompt", "Edit"}) {
    SCOPED_TRACE(trigger);
    std::vector<dore::DeviceBounds> buttons = bounds->all_of(trigger);
    ASSERT_FALSE(buttons.empty());
    auto button = buttons.begin();  // the first row's
    click(button->origin.x.value + button->size.width.value / 2, button->origin.y.value + button->size.height.value / 2);
    ASSERT_EQ(layers(), 1u);
    const std::size_t before = bounds->icons();
    vantrel_ui::test::in_every_look(*app, [&] {
      draw();
      draw();
    });
    EXPECT_GT(bounds->icons(), before);
    EXPECT_EQ(bounds->zero_size_icons(), std::vector<std::string>{});
    key("escape");
    platform->dispatcher().advance_clock(std::chrono::seconds(1));  // past the drawer's exit
    draw();
    ASSERT_EQ(layers(), 0u);
  }
}

// The window walked with the keyboard alone: Enter or Space on a focused tab of the sidebar selects
// it; on each tab, Tab goes through the sidebar's tabs and then the tab's controls, top to bottom,
// and round again, and Shift-Tab goes the same way back. The provider forms and the prompt list
// are long (each form has its fields, Reset and Save; each row its Edit and Delete), so there
// only their start is walked, there and back.
TEST_F(SettingsWindowViewTest, TheKeyboardAloneSelectsEachTabAndWalksItsControls) {
  app->bind_keys({dore::KeyBinding::make("tab", dore::focus_tab::Tab{}),
                  dore::KeyBinding::make("shift-tab", dore::focus_tab::ShiftTab{})});
  std::shared_ptr<dore::test::ElementBounds> drawn;
  in_window([&](dore::Window& w, dore::App&) { drawn = dore::test::ElementBounds::record(w); });
  draw();
  auto focused = [&] {
    std::string name;
    in_window([&](dore::Window& w, dore::App&) { name = drawn->focused_name(w); });
    return name;
  };
  auto focus_id = [&] {
    std::optional<dore::FocusId> id;
    in_window([&](dore::Window& w, dore::App&) { id = w.focused(); });
    return id;
  };
  // Presses `key` until the focus is back on the element the first press reached, at most `limit`
  // times.
  auto walk = [&](std::string_view key, std::size_t limit) {
    std::vector<std::string> seen;
    std::optional<dore::FocusId> first;
    for (std::size_t i = 0; i < limit; ++i) {
      this->key(key);
      if (first && focus_id() == first) break;
      if (!first) first = focus_id();
      seen.push_back(focused());
    }
    return seen;
  };
  const std::vector<std::string> tabs = {"General", "AI Providers", "Prompts"};
  struct Case {
    SettingsContentTab tab;
    const char* key;
    // The tab's controls in the order Tab reaches them; only the first ones for a long list.
    std::vector<std::string> controls;
    bool whole = true;
  };
  const std::vector<Case> cases = {
      {SettingsContentTab::Prompts, "enter", {"New prompt", "search", "Edit", "Delete", "Edit", "Delete"}, false},
      {SettingsContentTab::AIProviders, "space", {"api_key", "Reset", "Save", "api_key", "Reset", "Save"}, false},
      {SettingsContentTab::General, "enter", {"app_theme_mode", "theme_variant", "syntax_light", "syntax_dark"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(label(c.tab));
    for (int i = 0; i < 3 && focused() != label(c.tab); ++i) key("shift-tab");
    for (int i = 0; i < 100 && focused() != label(c.tab); ++i) key("tab");
    ASSERT_EQ(focused(), label(c.tab));
    key(c.key);
    EXPECT_EQ(selected(), c.tab);
    if (!c.whole) {
      // The tab's controls come after the last tab.
      for (int i = 0; i < 3 && focused() != tabs.back(); ++i) key("tab");
      EXPECT_EQ(walk("tab", c.controls.size()), c.controls);
      for (std::size_t i = 0; i < c.controls.size(); ++i) key("shift-tab");
      EXPECT_EQ(focused(), tabs.back());
      continue;
    }
    // Back from the first tab to the window's last tab stop, so that the walk starts at the first.
    for (int i = 0; i < 3 && focused() != tabs.front(); ++i) key("shift-tab");
    key("shift-tab");
    std::vector<std::string> order = tabs;
    order.insert(order.end(), c.controls.begin(), c.controls.end());
    std::vector<std::string> forward = walk("tab", 100);
    EXPECT_EQ(forward, order);
    std::reverse(forward.begin(), forward.end());
    EXPECT_EQ(walk("shift-tab", 100), forward);
  }
}

// Every prompt's row is reached from the search field by Tab and back by Shift-Tab, however far
// below the grid's view it lies: each row's Edit and Delete in turn, then the keys leave the grid.
TEST_F(SettingsWindowViewTest, TabAndShiftTabReachEveryPromptsRow) {
  app->bind_keys({dore::KeyBinding::make("tab", dore::focus_tab::Tab{}),
                  dore::KeyBinding::make("shift-tab", dore::focus_tab::ShiftTab{})});
  std::shared_ptr<dore::test::ElementBounds> drawn;
  in_window([&](dore::Window& w, dore::App&) { drawn = dore::test::ElementBounds::record(w); });
  // A library of 30 prompts, about twice what the grid shows at once.
  app->enter([&](dore::App& a) {
    const xsettings::PromptList& list = app_state->read(a).prompt_vec_entity;
    std::size_t kept = 0;
    dore::vec_retain(a, list, [&](const xdb::Prompt&) { return kept++ < 30; });
    a.notify(list.entity_id());
  });
  select(SettingsContentTab::Prompts);
  const std::size_t prompts = prompts_renderer->read(*app).prompt_vec_entity.read(*app).items.size();
  ASSERT_EQ(prompts, 30u);
  ASSERT_GT(prompts, grid_lines()) << "more prompts than the grid shows at once";
  auto focused = [&] {
    std::string name;
    in_window([&](dore::Window& w, dore::App&) { name = drawn->focused_name(w); });
    return name;
  };
  // A press, and the frames a row scrolled into view takes to be drawn and focused.
  auto press = [&](std::string_view stroke) {
    key(stroke);
    draw();
    draw();
  };
  // The row controls reached by `stroke` from where the focus is, until it leaves them.
  auto walk = [&](std::string_view stroke) {
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < 2 * prompts + 4; ++i) {
      press(stroke);
      std::string now = focused();
      if (now != "Edit" && now != "Delete") break;
      seen.push_back(now);
    }
    return seen;
  };
  std::vector<std::string> every_row;
  for (std::size_t i = 0; i < prompts; ++i) {
    every_row.push_back("Edit");
    every_row.push_back("Delete");
  }
  for (int i = 0; i < 20 && focused() != "search"; ++i) press("tab");
  ASSERT_EQ(focused(), "search");
  EXPECT_EQ(walk("tab"), every_row);
  const std::string after = focused();
  press("shift-tab");
  EXPECT_EQ(focused(), "Delete") << "back from " << after << " onto the last row";
  std::vector<std::string> back = walk("shift-tab");
  back.insert(back.begin(), "Delete");
  std::reverse(every_row.begin(), every_row.end());
  EXPECT_EQ(back, every_row);
  EXPECT_EQ(focused(), "search");
}

// General's popups, placed and driven as a user meets them: each opens at its own trigger, a list
// longer than the window's room shows inside the window and scrolls, and the keys move, choose
// and close.
class SettingsSelectPopupTest : public SettingsWindowViewTest {
 protected:
  SettingsSelectPopupTest() {
    in_window([&](dore::Window& w, dore::App&) { bounds = dore::test::ElementBounds::record(w); });
    // General drawn anew, so that the recorder sees all of it.
    select(SettingsContentTab::Prompts);
    select(SettingsContentTab::General);
  }
  dore::Bounds<dore::DeviceUnits> of(std::string_view name) {
    std::optional<dore::Bounds<dore::DeviceUnits>> found = bounds->of(name);
    EXPECT_TRUE(found) << name;
    return found.value_or(dore::Bounds<dore::DeviceUnits>{});
  }
  // Opens the select whose trigger has the id `name` by a click on its middle.
  dore::Bounds<dore::DeviceUnits> open(std::string_view name) {
    dore::Bounds<dore::DeviceUnits> trigger = of(name);
    content.reset();
    click(static_cast<float>(trigger.origin.x.value + trigger.size.width.value / 2),
          static_cast<float>(trigger.origin.y.value + trigger.size.height.value / 2));
    EXPECT_EQ(layers(), 1u) << name;
    EXPECT_TRUE(content) << name;
    return trigger;
  }
  // The open panel lies inside the window.
  dore::Bounds<dore::DeviceUnits> panel_inside_window() {
    dore::Bounds<dore::DeviceUnits> panel = of("SelectContent");
    const dore::Size<dore::Pixels> window_size = window->content_size();
    EXPECT_GE(panel.origin.y.value, 0);
    EXPECT_GE(panel.origin.x.value, 0);
    EXPECT_LE(panel.origin.y.value + panel.size.height.value, window_size.height.value);
    EXPECT_LE(panel.origin.x.value + panel.size.width.value, window_size.width.value);
    return panel;
  }
  void keys(const std::vector<std::string_view>& strokes) {
    for (std::string_view stroke : strokes) key(stroke);
  }
  std::shared_ptr<dore::test::ElementBounds> bounds;
};

TEST_F(SettingsSelectPopupTest, AShortListOpensRightUnderItsTrigger) {
  for (std::string_view name : {"app_theme_mode", "theme_variant"}) {
    SCOPED_TRACE(name);
    dore::Bounds<dore::DeviceUnits> trigger = open(name);
    dore::Bounds<dore::DeviceUnits> panel = panel_inside_window();
    const int gap = panel.origin.y.value - (trigger.origin.y.value + trigger.size.height.value);
    EXPECT_GE(gap, 0);
    EXPECT_LE(gap, 12) << "at the trigger, not where another select of the column stands";
    key("escape");
    EXPECT_EQ(layers(), 0u);
  }
}

// The code themes, at the column's end once it scrolled, list far more themes than the window
// holds: the panel stays inside the window, the keys scroll the rows to keep the highlighted one
// in view, and Enter chooses it.
TEST_F(SettingsSelectPopupTest, ALongListFitsTheWindowAndScrollsToTheHighlightedRow) {
  scroll_to_end();
  auto syntax = app_state->read(*app).syntax_theme_state_entity;
  for (std::string_view name : {"syntax_light", "syntax_dark"}) {
    SCOPED_TRACE(name);
    open(name);
    ASSERT_TRUE(content);
    dore::Bounds<dore::DeviceUnits> panel = panel_inside_window();
    std::vector<std::string_view> downs(30, "down");
    keys(downs);
    ASSERT_EQ(content->focused(), 29u);
    dore::ScrollHandle scroll = content->scroll();
    EXPECT_LT(scroll.offset().y.value, 0.0f) << "the rows scrolled";
    ASSERT_GT(scroll.child_bounds().size(), 29u);
    // Where the row shows: its place in the rows moved by their scroll.
    const float top = scroll.child_bounds()[29].origin.y.value + scroll.offset().y.value;
    EXPECT_GE(top, static_cast<float>(panel.origin.y.value));
    EXPECT_LE(top + scroll.child_bounds()[29].size.height.value,
              static_cast<float>(panel.origin.y.value + panel.size.height.value));

    key("enter");
    EXPECT_EQ(layers(), 0u);
    open(name);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->selected(), 29u) << "the highlighted row became the select's value";
    key("escape");
  }
  EXPECT_NE(syntax.read(*app).light_theme.name.str(), syntax.read(*app).default_theme_names[0].str());
  EXPECT_NE(syntax.read(*app).dark_theme.name.str(), syntax.read(*app).default_theme_names[1].str());
}

// Up and Down move the highlight without wrapping, Enter chooses, Escape closes without choosing.
TEST_F(SettingsSelectPopupTest, TheKeysMoveChooseAndClose) {
  using vantrel_ui::AppThemeMode;
  auto modes = app_state->read(*app).theme_mode_state_entity;
  struct Case {
    std::string_view select;
    std::vector<std::string_view> strokes;
    std::size_t focused;
  };
  const std::vector<Case> cases = {
      {"app_theme_mode", {"down", "down", "down", "down", "escape"}, 2},  // no wrap past the last
      {"app_theme_mode", {"up", "up", "enter"}, 1},                       // up from nothing: the last
      {"theme_variant", {"down", "down", "enter"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.select);
    open(c.select);
    ASSERT_TRUE(content);
    keys(std::vector<std::string_view>(c.strokes.begin(), c.strokes.end() - 1));
    EXPECT_EQ(content->focused(), c.focused);
    key(c.strokes.back());
    EXPECT_EQ(layers(), 0u);
  }
  EXPECT_EQ(modes.read(*app).app_theme_mode, AppThemeMode::Dark) << "Escape chose nothing, Enter chose Dark";
  EXPECT_EQ(theme::Theme::global(*app).variant, theme::ThemeVariant::VelmorUI);
}

// Choosing the other styled set draws every control anew: the keys still move the focus after it,
// where the focused trigger went with the old set and left the window deaf to Tab.
TEST_F(SettingsSelectPopupTest, AfterTheStyledSetChangesTabStillMovesTheFocus) {
  app->bind_keys({dore::KeyBinding::make("tab", dore::focus_tab::Tab{}),
                  dore::KeyBinding::make("shift-tab", dore::focus_tab::ShiftTab{})});
  auto focused = [&] {
    std::string name;
    in_window([&](dore::Window& w, dore::App&) { name = bounds->focused_name(w); });
    return name;
  };
  for (theme::ThemeVariant variant : {theme::ThemeVariant::VelmorUI, theme::ThemeVariant::Brennet}) {
    SCOPED_TRACE(theme::label(variant));
    open("theme_variant");
    // The list is Brennet, Velmor UI; Down from nothing highlights the first.
    if (variant == theme::ThemeVariant::VelmorUI) key("down");
    keys({"down", "enter"});
    ASSERT_EQ(theme::Theme::global(*app).variant, variant);
    draw();
    key("tab");
    EXPECT_NE(focused(), "(none)");
    key("shift-tab");
    EXPECT_NE(focused(), "(none)");
  }
}

}  // namespace
}  // namespace vantrel_ai_chat::settings_window
