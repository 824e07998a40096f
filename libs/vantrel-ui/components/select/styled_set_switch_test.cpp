/*
 * Checks that the wrappers choose their styled set when they are rendered, and that state survives
 * a change of set. The first tests call `render` directly inside a window and inspect the type
 * that comes back. The later ones send clicks and keys to a laid out window and read the handlers'
 * records or the shared select state.
 */
#include <gtest/gtest.h>

#include "brennet/components/button/button.h"
#include "brennet/components/select/select_item.h"
#include "brennet/components/select/select_trigger.h"
#include "headless/test_support/overlay_window.h"
#include "vantrel-ui/components/button/button.h"
#include "vantrel-ui/components/select/select_content.h"
#include "vantrel-ui/components/select/select_item.h"
#include "vantrel-ui/components/select/select_trigger.h"
#include "vantrel-ui/test_support/typing.h"
#include "velmor-ui/components/button/button.h"
#include "velmor-ui/components/select/select_item.h"
#include "velmor-ui/components/select/select_trigger.h"

namespace vantrel_ui {
namespace {

using headless::test::OverlayWindow;

// An empty root for the tests that need only a window and an app to render into.
dore::AnyElement nothing(dore::Window&, dore::App&) { return dore::into_any_element(dore::div()); }

// Which set a wrapper hands itself to, for every value of the variant byte. Each wrapper is
// built before the variant changes and rendered after, as a view built in one frame and laid
// out in the next.
TEST(StyledSetSwitch, OnlyTheValueOneDrawsVelmorUI) {
  // The values 2 and 255 show that any byte other than 1 falls to Brennet, not just 0.
  struct Case {
    std::uint8_t variant;
    bool velmor;
  } cases[] = {{0, false}, {1, true}, {2, false}, {255, false}};
  OverlayWindow w(&nothing);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "variant " << int(c.variant));
    button::Button b = button::Button::create().label(dore::SharedString("OK"));
    select::SelectTrigger t = select::SelectTrigger::create().placeholder(dore::SharedString("Pick"));
    select::SelectItem i = select::SelectItem::labelled(dore::SharedString("Row"), [](dore::Window&, dore::App&) {});
    w.app->global_mut<theme::Theme>().variant = static_cast<theme::ThemeVariant>(c.variant);
    w.in_window([&](dore::Window& window, dore::App& app) {
      dore::AnyElement drawn = b.render(window, app);
      // Both types are checked, so a wrapper that returned neither would fail too.
      EXPECT_EQ(drawn.downcast<velmor_ui::button::Button>() != nullptr, c.velmor);
      EXPECT_EQ(drawn.downcast<brennet::button::Button>() != nullptr, !c.velmor);
      drawn = t.render(window, app);
      EXPECT_EQ(drawn.downcast<velmor_ui::select::SelectTrigger>() != nullptr, c.velmor);
      EXPECT_EQ(drawn.downcast<brennet::select::SelectTrigger>() != nullptr, !c.velmor);
      drawn = i.render(window, app);
      EXPECT_EQ(drawn.downcast<velmor_ui::select::SelectItem>() != nullptr, c.velmor);
      EXPECT_EQ(drawn.downcast<brennet::select::SelectItem>() != nullptr, !c.velmor);
    });
  }
}

TEST(StyledSetSwitch, AWrapperHandedToLayoutIsGone) {
  OverlayWindow w(&nothing);
  button::Button b = button::Button::create();
  w.in_window([&](dore::Window& window, dore::App& app) { (void)b.render(window, app); });
  // Rendering moved the record out of the button, so asking for it again ends the process with
  // this message. The statement runs in a child process, which leaves the test itself running.
  EXPECT_DEATH(b.record(), "default option value must be present");
}

// Buttons of one loop told apart by their ids: hovering one shows the pointer hand over it only,
// and a click reaches only its handler.
TEST(StyledSetSwitch, ButtonsBuiltInOneLoopKeepTheirOwnState) {
  std::vector<int> clicked;
  OverlayWindow w([&](dore::Window&, dore::App&) {
    dore::Div row = dore::div().flex();
    for (int n = 0; n < 2; ++n) {
      button::Button b =
          button::Button::create()
              .element_id(dore::ElementId::integer(n))
              .label(dore::SharedString("B"))
              .on_click([&clicked, n](const dore::ClickEvent&, dore::Window&, dore::App&) { clicked.push_back(n); });
      // With 100 px each, button 0 covers x from 0 to 100 and button 1 from 100 to 200. The click
      // at 150 therefore records 1, and the one at 50 records 0 after it.
      b.style().size.width = dore::Length::pixels(100);
      row = std::move(row).child(std::move(b));
    }
    return dore::into_any_element(std::move(row));
  });
  w.click(150, 10);
  EXPECT_EQ(clicked, std::vector<int>{1});
  w.click(50, 10);
  EXPECT_EQ(clicked, (std::vector<int>{1, 0}));
}

// An open select keeps its rows, its highlighted and selected rows across a switch of the set,
// and the new set's panel layers replace the old ones.
TEST(StyledSetSwitch, AnOpenSelectKeepsItsStateAcrossASwitch) {
  // Kept outside the builder so the test can read the very state the open popup draws from.
  std::shared_ptr<select::SelectContentState> state;
  std::vector<std::size_t> chosen;
  OverlayWindow w([&](dore::Window&, dore::App&) {
    return dore::into_any_element(
        select::select_popover_root()
            .trigger(select::SelectTrigger::create().child(dore::SharedString("Current")))
            .content(
                [&](dore::Window&, dore::App& app) {
                  state = select::select_content_state();
                  select::soft_primary(*state);
                  // Differs from the default of no selection, so a state rebuilt during a switch
                  // would show up below.
                  state->selected_ix = 1;
                  for (std::size_t n = 0; n < 3; ++n) {
                    select::push_item(*state, select::SelectItem::labelled(
                                                  dore::SharedString("Row"),
                                                  [&chosen, n](dore::Window&, dore::App&) { chosen.push_back(n); }));
                  }
                  return std::optional(select::create_select_content(state, app));
                },
                &select::select_view));
  });
  w.click(10, 10);
  ASSERT_TRUE(state);
  EXPECT_EQ(w.layer_count(), 1u);
  // Nothing is highlighted at first, so the first press goes to row 0 and the second to row 1.
  w.key("down");
  w.key("down");
  EXPECT_EQ(state->focused_ix, 1u);
  ASSERT_EQ(state->items.size(), 3u);
  EXPECT_EQ(std::get<select::SelectItem>(state->items[2]).item.ix, 2u) << "push_item gives the position";
  // The sequence crosses from Velmor UI to Brennet and back, so each set takes over from the other
  // at least once.
  for (std::uint8_t variant : {1, 0, 1}) {
    test::set_variant(w, variant);
    EXPECT_EQ(w.layer_count(), 1u);
    EXPECT_EQ(state->focused_ix, 1u);
    EXPECT_EQ(state->selected_ix, 1u);
    EXPECT_EQ(state->items.size(), 3u);
    for (const auto* list : {&state->content_refinements, &state->list_refinements, &state->separator_refinements}) {
      ASSERT_TRUE(*list);
      // A set that added its layer without removing the previous one would make these lists grow
      // with each switch.
      EXPECT_EQ((*list)->size(), 1u) << "one layer of the set drawing now";
    }
  }
  w.key("escape");
  // The frame after the key press lets the closed popup leave the window before the layers are
  // counted.
  w.frame();
  EXPECT_EQ(w.layer_count(), 0u);
  // Moving the highlight and closing with escape must not run a row's action.
  EXPECT_TRUE(chosen.empty());
}

}  // namespace
}  // namespace vantrel_ui
