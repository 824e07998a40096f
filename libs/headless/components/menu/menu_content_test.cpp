/*
 * Drives menus and selects through a simulated window and checks focus, clicks, dismissal and
 * height. ListWindow opens the list by clicking its trigger while it is being constructed, so each
 * test starts with an open list. Input then goes through the window, and the tests read the
 * outcome from the shared state, the recorded clicks, the count of dismiss requests, the number of
 * layers and the drawn quads. The last test calls the row searches directly, without a window.
 */
#include "headless/components/menu/menu_content.h"

#include <gtest/gtest.h>

#include "headless/components/popover/popover_root.h"
#include "headless/components/select/select_content.h"
#include "headless/components/select/select_item.h"
#include "headless/test_support/overlay_window.h"

namespace headless::menu {
namespace {

using namespace std::chrono_literals;
using dore::px;

// Set only by a row's focused refinements, so a quad of this colour means that a row was drawn as
// focused.
const dore::Hsla kFocused{0.0f, 1, 0.5f, 1};

enum class Row { Enabled, Disabled, Separator };

// Rows of 100 by 20; an enabled row counts its clicks.
template <typename T>
MenuChild<T> make_row(Row kind, std::vector<std::size_t>* clicks, std::size_t index) {
  if (kind == Row::Separator) return Separator{};
  T row{};
  MenuItem& item = row.menu_item();
  item.element = std::make_shared<const MenuItem::ElementBuilder>([] { return dore::div().size(100, 20); });
  item.focused_refinements = std::vector<dore::StyleFunction>{[](dore::StyleRefinement style) {
    style.background = dore::Background{kFocused};
    return style;
  }};
  // A disabled row gets an action too, so a click that wrongly ran it would show up in the
  // recorded clicks.
  item.disabled = kind == Row::Disabled;
  item.on_click = std::make_shared<const MenuItem::Action>(
      [clicks, index](dore::Window&, dore::App&) { clicks->push_back(index); });
  return row;
}

// A window whose trigger (50 by 20, top left) opens a menu (or a select) of the given rows just
// below it: row i that is not a separator stands at y = 25 + 20 × (items before it).
template <typename T, typename Kind>
struct ListWindow {
  using Content = ListContent<T, Kind>;

  // The callbacks hold `this`, so the object must stay where it was built.
  explicit ListWindow(std::vector<Row> rows, std::function<void(ListContentState<T>&)> configure = {})
      : w([this, rows, configure](dore::Window&, dore::App&) {
          return dore::into_any_element(
              popover::PopoverRoot<Content>::new_component()
                  .corner(popover::Corner::BottomLeft)
                  .trigger(dore::div().size(50, 20))
                  .content([this, rows, configure](dore::Window&, dore::App& app) {
                    // The rows are built once. If the content builder runs again, it makes a new
                    // popover and content around the same state, so the focused row and the
                    // recorded clicks are kept.
                    if (!state) {
                      state = std::make_shared<ListContentState<T>>();
                      for (std::size_t i = 0; i < rows.size(); ++i) {
                        state->items.push_back(make_row<T>(rows[i], &clicks, i));
                      }
                      if (configure) configure(*state);
                    }
                    popover = popover::PopoverContentState::create(app);
                    content = Content::create(state, popover, app);
                    // Counts the requests to close, separately from the closing itself; detached,
                    // as no member holds the subscription.
                    app.subscribe<popover::PopoverDismissEvent>(
                           *popover->content_renderer().upgrade(),
                           [this](auto, const popover::PopoverDismissEvent&, dore::App&) { ++dismiss_requests; })
                        .detach();
                    return std::optional(*content);
                  }));
        }) {
    // The point lies inside the 50 by 20 trigger, so this opens the list.
    w.click(10, 10);
  }

  std::optional<std::size_t> focused() const { return state->focused_ix; }
  // Sends the command to the focused element without a key, the way to reach SelectFirst and
  // SelectLast in a menu, then draws a frame so that the result can be checked.
  template <typename A>
  void dispatch() {
    w.in_window([](dore::Window& window, dore::App& app) { window.dispatch_action_to_focus(A{}, app); });
    w.frame();
  }
  bool drew_focused_row() const {
    for (const dore::Quad& quad : w.scene().quads()) {
      if (quad.fill.color == kFocused) return true;
    }
    return false;
  }

  std::shared_ptr<ListContentState<T>> state;
  popover::SharedPopoverContentState popover;
  std::optional<dore::Entity<Content>> content;
  std::vector<std::size_t> clicks;
  int dismiss_requests = 0;
  // Declared last, so it is built after the members that its callbacks write to and destroyed
  // before them.
  test::OverlayWindow w;
};

using MenuWindow = ListWindow<MenuItem, MenuKind>;
using SelectWindow = ListWindow<select::SelectItem, select::SelectKind>;

// Only rows 0 and 3 can take the keyboard focus.
const std::vector<Row> kMixed{Row::Enabled, Row::Separator, Row::Disabled, Row::Enabled};

TEST(MenuContent, TheArrowKeysSkipWhatCannotBeFocusedAndDoNotWrap) {
  struct Case {
    std::optional<std::size_t> from;
    const char* key;
    std::optional<std::size_t> to;
  };
  // From 0, "down" passes the separator and the disabled row and lands on 3; from 3 there is
  // nothing further, so the focus stays. With no focus, "down" acts as SelectFirst and "up" as
  // SelectLast.
  for (const Case& c : std::vector<Case>{{0, "down", 3},
                                         {3, "up", 0},
                                         {3, "down", 3},
                                         {0, "up", 0},
                                         {std::nullopt, "down", 0},
                                         {std::nullopt, "up", 3}}) {
    MenuWindow m(kMixed);
    ASSERT_EQ(m.w.layer_count(), 1u);
    m.state->focused_ix = c.from;
    m.w.key(c.key);
    EXPECT_EQ(m.focused(), c.to) << (c.from ? int(*c.from) : -1) << " " << c.key;
  }
}

TEST(MenuContent, FirstAndLastAndAMenuWithNothingToFocus) {
  MenuWindow m(kMixed);
  m.dispatch<SelectLast>();
  EXPECT_EQ(m.focused(), 3u);
  m.dispatch<SelectFirst>();
  EXPECT_EQ(m.focused(), 0u);

  MenuWindow none({Row::Disabled, Row::Separator, Row::Disabled});
  none.state->focused_ix = 2;  // where the pointer left it
  // These three find no enabled row and return before writing, so the focus stays on 2.
  none.dispatch<SelectLast>();
  none.dispatch<SelectNext>();
  none.dispatch<SelectPrevious>();
  EXPECT_EQ(none.focused(), 2u);
  // SelectFirst writes its result even when it is empty, which clears the focus.
  none.dispatch<SelectFirst>();
  EXPECT_EQ(none.focused(), std::nullopt);
  none.dispatch<SelectNext>();
  none.dispatch<SelectPrevious>();
  EXPECT_EQ(none.focused(), std::nullopt);
}

TEST(MenuContent, TheFocusedRowIsDrawnFocusedAtOnce) {
  MenuWindow m(kMixed);
  EXPECT_FALSE(m.drew_focused_row());
  // The move notifies the content, so the key press alone is enough to redraw it.
  m.w.key("down");
  EXPECT_TRUE(m.drew_focused_row());
}

TEST(MenuContent, HoverFocusesEvenADisabledRowWhichStillTakesNoFocusStyleNorClick) {
  MenuWindow m(kMixed);
  // The pointer handler stores the row's index without looking at whether the row is disabled; the
  // row itself then declines the style and the click.
  m.w.move(20, 55);  // row 2, disabled
  m.w.frame();
  EXPECT_EQ(m.focused(), 2u);
  EXPECT_FALSE(m.drew_focused_row());
  m.w.click(20, 55);
  EXPECT_TRUE(m.clicks.empty());
  EXPECT_EQ(m.dismiss_requests, 0);
  m.w.move(20, 75);  // row 3
  m.w.frame();
  EXPECT_EQ(m.focused(), 3u);
  EXPECT_TRUE(m.drew_focused_row());
}

TEST(MenuContent, AClickRunsTheRowsActionThenClosesTheMenuAtOnce) {
  MenuWindow m(kMixed);
  // The row's action and the dismiss request come from the same click, so one entry and one
  // request are expected.
  m.w.click(20, 75);
  EXPECT_EQ(m.clicks, std::vector<std::size_t>{3});
  EXPECT_EQ(m.dismiss_requests, 1);
  EXPECT_EQ(m.w.layer_count(), 0u) << "no exit animation: the next render closes it";
}

TEST(MenuContent, EscapeAndAClickOutsideEachAskOnceAndClose) {
  MenuWindow escaped(kMixed);
  escaped.w.key("escape");
  EXPECT_EQ(escaped.dismiss_requests, 1);
  EXPECT_EQ(escaped.w.layer_count(), 0u);

  // A second window, because the first menu is already closed.
  MenuWindow outside(kMixed);
  // The rows are 100 wide, so x = 300 is well clear of them.
  outside.w.click(300, 250);
  EXPECT_EQ(outside.dismiss_requests, 1);
  EXPECT_EQ(outside.w.layer_count(), 0u);
  EXPECT_TRUE(outside.clicks.empty());
}

const dore::Hsla kContent{0.6f, 1, 0.5f, 1};

// The content's fill, and with `max_height` a maximum height of its own.
std::function<void(ListContentState<MenuItem>&)> filled_content(std::optional<float> max_height) {
  return [max_height](auto& state) {
    // Replaces the whole list of content refinements, which render applies after its own basic
    // settings.
    state.content_refinements = std::vector<dore::StyleFunction>{[max_height](dore::StyleRefinement style) {
      style.background = dore::Background{kContent};
      if (max_height) style.max_size.height = dore::Length::pixels(*max_height);
      return style;
    }};
  };
}

// Finds the content by its fill. Without such a quad the result is -1, which matches no real
// height, so the comparison fails.
template <typename W>
float content_height(const W& m) {
  for (const dore::Quad& quad : m.w.scene().quads()) {
    if (quad.fill.color == kContent) return quad.bounds.size.height.value;
  }
  return -1;
}

// No input comes with it to redraw the window: the dismissal's own notification does.
TEST(MenuContent, ACancelDispatchedByCodeClosesTheMenuAtTheNextFrame) {
  MenuWindow m(kMixed);
  m.w.advance(200ms);  // the backdrop has faded in: nothing asks for frames any more
  // Reaches the content's Cancel listener directly, so the closing depends on the request and not
  // on a key event.
  m.dispatch<Cancel>();
  EXPECT_EQ(m.dismiss_requests, 1);
  EXPECT_EQ(m.w.layer_count(), 0u);
}

TEST(MenuContent, TheContentIsAtMostThreeQuartersOfTheWindowHighUnlessItsRefinementsSayOtherwise) {
  const std::vector<Row> many(20, Row::Enabled);  // 400 px of rows in a 300 px window
  MenuWindow limited(many, filled_content(std::nullopt));
  // The rows' own limit applies: 300 × 0.75 = 225, less than their 400.
  EXPECT_FLOAT_EQ(content_height(limited), 225.0f);
  MenuWindow refined(many, filled_content(100.0f));
  // The refinement limits the content itself, so 100 wins over the rows' 225.
  EXPECT_FLOAT_EQ(content_height(refined), 100.0f);
}

TEST(SelectContent, TheContentFollowsTheStatesScrollHandle) {
  SelectWindow s(std::vector<Row>(20, Row::Enabled));
  s.w.redraw();
  // The handle tracks the scrolling list, so its bounds are the visible part, not all 400 px of
  // rows.
  EXPECT_FLOAT_EQ(s.state->scroll_handle.bounds().size.height.value, 225.0f);
  // About 400 - 225 = 175 px remain to scroll.
  EXPECT_GT(s.state->scroll_handle.max_offset().height.value, 0.0f);
}

TEST(SelectContent, RowsLearnTheSelectedRowAndDownStartsAtTheFirstEnabledOne) {
  std::vector<std::optional<std::size_t>> selected_seen;
  SelectWindow s({Row::Disabled, Row::Enabled, Row::Enabled, Row::Enabled},
                 [](ListContentState<select::SelectItem>& state) { state.selected_ix = 2; });
  s.w.redraw();
  // Nothing is focused yet, so the move falls back to the first enabled row, 1, and does not start
  // from the selected row, 2.
  s.w.key("down");
  EXPECT_EQ(s.focused(), 1u);
  EXPECT_EQ(s.state->selected_ix, 2u) << "the content never changes the selected row";
  // Two rows stand before it: 25 + 20 × 2 = 65.
  s.w.click(20, 65);  // row 2
  EXPECT_EQ(s.clicks, std::vector<std::size_t>{2});
  EXPECT_EQ(s.w.layer_count(), 0u);
}

TEST(SelectContent, UsesItsOwnKeysAndNotTheMenus) {
  SelectWindow s(kMixed);
  s.w.key("down");
  EXPECT_EQ(s.focused(), 0u);
  // Were it heard, the focus would move from 0 to 3.
  s.dispatch<menu::SelectNext>();  // a menu's action finds no listener in a select
  EXPECT_EQ(s.focused(), 0u);
  s.dispatch<select::SelectLast>();
  EXPECT_EQ(s.focused(), 3u);
  s.w.key("escape");
  EXPECT_EQ(s.w.layer_count(), 0u);
}

TEST(MenuNavigation, SearchesAndTheirDebugForm) {
  const std::vector<bool> rows{true, false, false, true};
  EXPECT_EQ(first_selectable(rows), 0u);
  EXPECT_EQ(last_selectable(rows), 3u);
  // The search starts after the given row and does not wrap: from 0 it passes 1 and 2, and from 3
  // it finds nothing.
  EXPECT_EQ(next_selectable(rows, 0), 3u);
  EXPECT_EQ(next_selectable(rows, 3), std::nullopt);
  EXPECT_EQ(previous_selectable(rows, 3), 0u);
  EXPECT_EQ(previous_selectable(rows, 0), std::nullopt);
  EXPECT_EQ(first_selectable({false, false}), std::nullopt);
  EXPECT_EQ(previous_selectable(rows, 10), 3u) << "an index past the rows counts from the end";
  EXPECT_EQ(debug_ix(3), "Some(3)");
  EXPECT_EQ(debug_ix(std::nullopt), "None");
}

}  // namespace
}  // namespace headless::menu
