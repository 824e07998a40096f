/*
 * Tests the code-theme selects mostly through their content: the rows are built from a state of
 * four themes, two of them sharing a name, and their labels and click handlers are run directly in
 * a window. An observer counts the state's notifications, which tells a stored choice from one
 * that changed nothing. The last test goes through the real trigger with a click and a key press.
 */
#include "vantrel-ui/syntax_theme_state/syntax_theme_select.h"

#include <gtest/gtest.h>

#include "dore/span/span.h"
#include "headless/test_support/overlay_window.h"

namespace vantrel_ui {
namespace {

using headless::test::OverlayWindow;

// Only the name and mode are filled in, the two things these tests tell themes apart by.
syntax::SyntaxTheme named(std::string_view name, theme::ThemeMode mode) {
  syntax::SyntaxTheme t;
  t.name = dore::SharedString(std::string(name));
  t.theme_mode = mode;
  return t;
}

// Member order matters: the window comes first because the state and the observer are made from
// its app, and it is destroyed after them.
struct Fixture {
  OverlayWindow w{[](dore::Window&, dore::App&) { return dore::into_any_element(dore::div()); }};
  // The slots start as Paper and Ink, with dark mode in effect. In the list, Ink stands at 1 as a
  // dark theme and at 2 as a light one.
  dore::Entity<SyntaxThemeState> state = w.app->new_entity<SyntaxThemeState>(
      SyntaxThemeState{named("Paper", theme::ThemeMode::Light),
                       named("Ink", theme::ThemeMode::Dark),
                       {named("Paper", theme::ThemeMode::Light), named("Ink", theme::ThemeMode::Dark),
                        named("Ink", theme::ThemeMode::Light), named("Dusk", theme::ThemeMode::Dark)},
                       {},
                       theme::ThemeMode::Dark});
  int notified = 0;
  dore::Subscription observing =
      w.app->observe(state, [this](dore::Entity<SyntaxThemeState>, dore::App&) { ++notified; });

  // Runs each row's own content builder and reads the text of the span it returns. A label that is
  // not a span is left out, so the result comes up short and the comparison fails.
  std::vector<std::string> labels(const dore::Entity<select::SelectContent>& content) {
    std::vector<std::string> out;
    for (const auto& child : content.read(*w.app).state()->items) {
      const auto& row = std::get<select::SelectItem>(child);
      w.in_window([&](dore::Window& window, dore::App& app) {
        dore::AnyElement label = (*row.item.content_builder)(row.item, window, app);
        if (const auto* span = label.downcast<dore::Span>()) out.emplace_back(span->text().view());
      });
    }
    return out;
  }
  void choose(const dore::Entity<select::SelectContent>& content, std::size_t ix) {
    // The row is copied out, so its handler does not run from inside the content's list. A bad
    // index throws in at().
    select::SelectItem row = std::get<select::SelectItem>(content.read(*w.app).state()->items.at(ix));
    w.in_window([&](dore::Window& window, dore::App& app) { (*row.item.on_click)(window, app); });
    w.frame();
  }
};

TEST(SyntaxThemeSelect, BothSlotsOfferEveryThemeWithTheirOwnSelected) {
  Fixture f;
  dore::Entity<select::SelectContent> light = syntax_theme_select(theme::ThemeMode::Light, f.state, *f.w.app);
  dore::Entity<select::SelectContent> dark = syntax_theme_select(theme::ThemeMode::Dark, f.state, *f.w.app);
  std::vector<std::string> all{"Paper", "Ink", "Ink", "Dusk"};
  EXPECT_EQ(f.labels(light), all);
  EXPECT_EQ(f.labels(dark), all);
  EXPECT_EQ(light.read(*f.w.app).state()->selected_ix, 0u);
  // Ink is found at 1 and the search stops there, though 2 has the same name.
  EXPECT_EQ(dark.read(*f.w.app).state()->selected_ix, 1u) << "the first theme of the name";
  EXPECT_FALSE(light.read(*f.w.app).state()->presentation.second_flag) << "the soft highlight";
  EXPECT_EQ(light.read(*f.w.app).state()->presentation.color_variant, theme::ColorVariant::Primary);
}

// A dark theme chosen for the light slot while dark mode is in effect: stored (and notified, so
// the application saves it) at once, the dark slot untouched.
TEST(SyntaxThemeSelect, ChoosingStoresTheThemeInItsSlotOnly) {
  Fixture f;
  dore::Entity<select::SelectContent> light = syntax_theme_select(theme::ThemeMode::Light, f.state, *f.w.app);
  // Row 3 is Dusk, a dark theme, which the light slot must accept.
  f.choose(light, 3);
  const SyntaxThemeState& s = f.state.read(*f.w.app);
  EXPECT_EQ(s.light_theme.name.view(), "Dusk");
  EXPECT_EQ(s.light_theme.theme_mode, theme::ThemeMode::Dark);
  EXPECT_EQ(s.dark_theme.name.view(), "Ink");
  EXPECT_EQ(s.current().name.view(), "Ink") << "dark mode still shows the dark slot";
  EXPECT_EQ(f.notified, 1);
  // Row 2 was built from the light Ink, but its handler looks up the name and arrives at entry 1,
  // the dark one. The content is the one made before the first choice, and its rows still work.
  f.choose(light, 2);
  EXPECT_EQ(f.state.read(*f.w.app).light_theme.theme_mode, theme::ThemeMode::Dark)
      << "the row carries the name; the first theme of that name wins";
}

TEST(SyntaxThemeSelect, AGoneNameSelectsNothingAndChangesNothing) {
  Fixture f;
  // Edits the slot directly and does not notify, so the count checked at the end is still 0.
  f.state.update(*f.w.app, [](SyntaxThemeState& s, dore::Context<SyntaxThemeState>&) {
    s.light_theme = named("Retired", theme::ThemeMode::Light);
  });
  dore::Entity<select::SelectContent> light = syntax_theme_select(theme::ThemeMode::Light, f.state, *f.w.app);
  // Retired is not in the list, so there is no index to select.
  EXPECT_FALSE(light.read(*f.w.app).state()->selected_ix);
  choose_syntax_theme(theme::ThemeMode::Light, dore::SharedString("Nowhere"), f.state, *f.w.app);
  f.w.frame();
  EXPECT_EQ(f.state.read(*f.w.app).light_theme.name.view(), "Retired");
  EXPECT_EQ(f.notified, 0);
}

// The select as the settings show it: a click on the trigger opens the list.
TEST(SyntaxThemeSelect, TheTriggerOpensTheList) {
  Fixture f;
  f.w.rebuild([&f](dore::Window&, dore::App& app) {
    return dore::into_any_element(syntax_theme_select_root(theme::ThemeMode::Dark, f.state, app));
  });
  // Relies on the trigger covering the point (10, 10) of the window.
  f.w.click(10, 10);
  EXPECT_EQ(f.w.layer_count(), 1u);
  f.w.key("escape");
  // A frame is run after the key, so that the layer count is read once the popup has closed.
  f.w.frame();
  EXPECT_EQ(f.w.layer_count(), 0u);
  EXPECT_EQ(f.notified, 0) << "closing chooses nothing";
}

}  // namespace
}  // namespace vantrel_ui
