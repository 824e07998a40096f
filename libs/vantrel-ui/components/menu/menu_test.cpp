/*
 * Drives the menu and search menu wrappers in a headless window, with simulated clicks, keys and
 * typing, and checks the state behind the popup rather than pixels. The tests change the theme
 * variant while content lives, to show that rows, highlight and typed text belong to the shared
 * state and not to the set that draws it. SearchFixture plays the owner of a search popup: it
 * records each query it hears and refills the rows from it.
 */
#include <gtest/gtest.h>

#include "brennet/components/menu/menu_item.h"
#include "headless/components/xhelper/style_list.h"
#include "headless/test_support/overlay_window.h"
#include "vantrel-ui/components/button/button.h"
#include "vantrel-ui/components/menu/menu_content.h"
#include "vantrel-ui/components/search_menu/search_menu_content.h"
#include "vantrel-ui/test_support/typing.h"
#include "velmor-ui/components/menu/menu_item.h"

namespace vantrel_ui {
namespace {

using headless::test::OverlayWindow;

// Only Velmor UI rounds its panel with corner smoothing.
bool velmor_panel(const menu::MenuContentState& state) {
  // Looks at the refinements layered on the state, so it tells which set styled the panel without
  // examining the scene.
  return headless::composed(state.content_refinements).corner_superellipse == 0.5f;
}

// Variant 1 alone must give the Velmor UI row. The values 0, 2 and 255 must all give the Brennet
// row, so an unexpected number falls back instead of drawing nothing.
TEST(MenuWrapper, RowsAreDrawnByTheSetOfTheFrame) {
  struct Case {
    std::uint8_t variant;
    bool velmor;
  } cases[] = {{0, false}, {1, true}, {2, false}, {255, false}};
  OverlayWindow w([](dore::Window&, dore::App&) { return dore::into_any_element(dore::div()); });
  for (const Case& c : cases) {
    // Each case needs a new row, because render moves the contents out of the one it is called on.
    menu::MenuItem row = menu::MenuItem::labelled(dore::SharedString("Row"), [](dore::Window&, dore::App&) {});
    w.app->global_mut<theme::Theme>().variant = static_cast<theme::ThemeVariant>(c.variant);
    w.in_window([&](dore::Window& window, dore::App& app) {
      dore::AnyElement drawn = row.render(window, app);
      // Both casts are checked, so an element of neither type fails as well: for variant 0 the
      // first must be null and the second must not.
      EXPECT_EQ(drawn.downcast<velmor_ui::menu::MenuItem>() != nullptr, c.velmor) << int(c.variant);
      EXPECT_EQ(drawn.downcast<brennet::menu::MenuItem>() != nullptr, !c.velmor) << int(c.variant);
    });
  }
}

// An open menu keeps its rows and highlighted row while the set changes under it; the pointer
// moves the highlight; choosing a row runs its action and closes the menu.
TEST(MenuWrapper, AnOpenMenuKeepsItsStateAcrossASwitch) {
  // Both variables are declared before the window because its callbacks hold references to them.
  // The state stays null until the content builder runs, which is how the test knows that the
  // click opened the menu.
  std::shared_ptr<menu::MenuContentState> state;
  std::vector<std::size_t> chosen;
  OverlayWindow w([&](dore::Window&, dore::App&) {
    return dore::into_any_element(
        menu::menu_popover_root()
            .trigger(button::Button::create().label(dore::SharedString("More")))
            .content(
                [&](dore::Window&, dore::App& app) {
                  state = menu::menu_content_state();
                  for (std::size_t n = 0; n < 3; ++n) {
                    // The labels are all alike, so the captured n is what tells the actions apart.
                    // It is captured by value, since the loop variable is gone by the time a row
                    // could be chosen.
                    menu::push_item(*state, menu::MenuItem::labelled(
                                                dore::SharedString("Row"),
                                                [&chosen, n](dore::Window&, dore::App&) { chosen.push_back(n); }));
                  }
                  return std::optional(menu::create_menu_content(state, app));
                },
                &menu::menu_view));
  });
  w.click(10, 10);
  ASSERT_TRUE(state);
  EXPECT_EQ(w.layer_count(), 1u);
  EXPECT_FALSE(velmor_panel(*state));
  // Nothing is highlighted at first, so the first press reaches row 0 and the second row 1.
  w.key("down");
  w.key("down");
  EXPECT_EQ(state->focused_ix, 1u);
  EXPECT_EQ(std::get<menu::MenuItem>(state->items[2]).item.ix, 2u) << "push_item gives the position";
  // The menu was opened under Brennet, so going through 1, 0 and 1 makes every pass a real change
  // and covers both directions.
  for (std::uint8_t variant : {1, 0, 1}) {
    test::set_variant(w, variant);
    EXPECT_EQ(w.layer_count(), 1u);
    EXPECT_EQ(state->focused_ix, 1u);
    EXPECT_EQ(state->items.size(), 3u);
    EXPECT_EQ(velmor_panel(*state), variant == 1);
    ASSERT_TRUE(state->content_refinements);
    // A set that added its layer without replacing the previous one would leave two or more here.
    EXPECT_EQ(state->content_refinements->size(), 1u) << "one panel layer, of the set drawing now";
  }
  // Escape must close the menu without choosing the highlighted row 1, so no action may have run.
  w.key("escape");
  w.frame();
  EXPECT_EQ(w.layer_count(), 0u);
  EXPECT_TRUE(chosen.empty());
}

// The build function and the search callback both capture this, so a fixture must stay in place
// and outlive its window; the test declares it first for that reason.
struct SearchFixture {
  std::optional<dore::Entity<search_menu::SearchMenuContent>> content;
  // An absent entry is a search without a query, while an empty string means the user cleared the
  // field; the two are kept apart.
  std::vector<std::optional<std::string>> queries;
  std::vector<std::string> prompts{"greet", "grep", "summarise"};

  OverlayWindow::Build build() {
    return [this](dore::Window&, dore::App& app) {
      // The build function can run again on a redraw. Creating the content only once keeps the
      // field's text, the rows and the callback across redraws and reopenings.
      if (!content) {
        content = search_menu::SearchMenuContent::create(app);
        content->read(app).search_state()->on_search = std::make_shared<const search_menu::SearchState::OnSearch>(
            [this](const std::optional<dore::SharedString>& query, search_menu::SearchMenuContent& menu, dore::App&) {
              queries.push_back(query ? std::optional<std::string>(std::string(query->view())) : std::nullopt);
              // The prompt picker sets its placeholder from here.
              menu.search_state()->placeholder = dore::SharedString("Search prompts…");
              // An absent query becomes an empty string, which is found in every prompt, so the
              // full list is shown.
              std::string text = query ? std::string(query->view()) : std::string();
              // Cleared before refilling, since push_item numbers rows from the list's size and
              // the new ones must start at 0.
              menu.menu_state()->items.clear();
              for (const std::string& p : prompts) {
                // Matches anywhere in the prompt and respects case: "gre" keeps "greet" and
                // "grep", and "grep" keeps one row.
                if (p.find(text) == std::string::npos) continue;
                menu::push_item(*menu.menu_state(),
                                menu::MenuItem::labelled(dore::SharedString(p), [](dore::Window&, dore::App&) {}));
              }
            });
      }
      dore::Entity<search_menu::SearchMenuContent> c = *content;
      return dore::into_any_element(
          search_menu::search_menu_popover_root()
              .trigger(button::Button::create().label(dore::SharedString("Quick prompt")))
              .content([c](dore::Window&, dore::App&) { return std::optional(c); }, &search_menu::search_menu_view));
    };
  }
  // Dereferences the optional content, so it may be called only after the window has built once.
  std::size_t rows(OverlayWindow& w) const { return content->read(*w.app).menu_state()->items.size(); }
};

// The owner hears the first opening once with no query, then every edit with the whole text
// (the empty text too), typed into the field that took the focus with the popup.
TEST(SearchMenu, SearchesOnceWhenFirstShownThenOnEveryEdit) {
  SearchFixture f;
  OverlayWindow w(f.build());
  EXPECT_TRUE(f.queries.empty()) << "nothing before the popup opens";
  w.click(10, 10);
  ASSERT_TRUE(f.content);
  EXPECT_EQ(f.queries, (std::vector<std::optional<std::string>>{std::nullopt}));
  EXPECT_EQ(f.rows(w), 3u);
  w.redraw();
  EXPECT_EQ(f.queries.size(), 1u) << "renders without an edit search no more";
  test::type_text(w, "g");
  test::type_text(w, "r");
  test::type_text(w, "e");
  EXPECT_EQ(f.queries, (std::vector<std::optional<std::string>>{std::nullopt, "g", "gr", "gre"}));
  EXPECT_EQ(f.rows(w), 2u);
  // Typing "p" after the switch yields "grep" only if the field still holds "gre", so this checks
  // the text as well as the callback.
  test::set_variant(w, 1);
  test::type_text(w, "p");
  EXPECT_EQ(f.queries.back(), std::optional<std::string>("grep")) << "the field kept its text across the switch";
  EXPECT_EQ(f.rows(w), 1u);
  // The range 0 to 4 covers the four UTF-16 units of "grep", so the whole text is replaced in one
  // edit.
  test::type_text(w, "", dore::Utf16Range{0, 4});
  EXPECT_EQ(f.queries.back(), std::optional<std::string>(""));
  EXPECT_EQ(f.rows(w), 3u);

  w.key("escape");
  w.frame();
  EXPECT_EQ(w.layer_count(), 0u);
  // The count is taken while the popup is closed, so a search caused by the reopening alone would
  // show as a difference.
  std::size_t before = f.queries.size();
  w.advance(std::chrono::milliseconds(200));
  w.click(10, 10);
  w.frame();
  EXPECT_EQ(w.layer_count(), 1u);
  EXPECT_EQ(f.queries.size(), before) << "reopening does not search again";
}

TEST(SearchMenu, TheHeaderAndPanelFollowTheMenuSize) {
  theme::Theme t = theme::Theme::build(theme::ThemeSettings{});
  // Each size is probed on a different side: size 0 gives 4 px at the top, size 1 gives 8 px at
  // the bottom and size 2 gives 12 px at the left.
  EXPECT_EQ(search_menu::search_menu_header_style(0, t).padding.top, dore::RelativeLength::pixels(4));
  EXPECT_EQ(search_menu::search_menu_header_style(1, t).padding.bottom, dore::RelativeLength::pixels(8));
  dore::StyleRefinement s = search_menu::search_menu_header_style(2, t);
  EXPECT_EQ(s.padding.left, dore::RelativeLength::pixels(12));
  EXPECT_EQ(s.border_widths.bottom, dore::FixedLength::pixels(1));
  EXPECT_EQ(s.corner_radii.top_left, dore::FixedLength::pixels(6));

  OverlayWindow w([](dore::Window&, dore::App&) { return dore::into_any_element(dore::div()); });
  // The window shows only an empty div and never draws this content, so the flag and the minimum
  // width checked below must already be set by create.
  dore::Entity<search_menu::SearchMenuContent> content = search_menu::SearchMenuContent::create(*w.app);
  const menu::MenuContentState& state = *content.read(*w.app).menu_state();
  EXPECT_TRUE(state.presentation.first_flag) << "the item flag";
  EXPECT_EQ(headless::composed(state.content_refinements).min_size.width, dore::Length::rems(12));
}

}  // namespace
}  // namespace vantrel_ui
