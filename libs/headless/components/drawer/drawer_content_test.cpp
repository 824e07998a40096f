/*
 * Checks drawers in a 400 by 300 test window by the quads they draw, found by lightness, and
 * checks the drawer style helpers by the values they return. The window tests open a drawer, move
 * the clock through its 150 ms animation and compare positions; some change the shared state while
 * the drawer is open and redraw. The remaining tests need no animation: one makes a drawer whose
 * renderer is gone, the other goes through the size steps and section paddings.
 */
#include "headless/components/drawer/drawer_content.h"

#include <gtest/gtest.h>

#include "headless/components/drawer/drawer_styles.h"
#include "headless/test_support/modal_window.h"

namespace headless::drawer {
namespace {

using namespace std::chrono_literals;
using popover::PopoverAnchorType;

// A drawer whose panel is 100 by 300 (or 400 by 60 for Top and Bottom) at the given edge.
struct DrawerWindow : test::ModalWindow<DrawerContent> {
  // The builder fills the state member when it runs, and the tests use that member only after
  // open().
  explicit DrawerWindow(DrawerPlacement placement)
      : ModalWindow(
            [this, placement](popover::SharedPopoverContentState popover, dore::App& app) {
              state = std::make_shared<DrawerContentState>();
              state->placement = placement;
              // Top and Bottom panels span the window's 400 px width, the others its 300 px
              // height, so a panel in place touches both ends of its edge and only one coordinate
              // moves.
              bool vertical = placement == DrawerPlacement::Top || placement == DrawerPlacement::Bottom;
              state->refinements = vertical ? test::white_panel(400, 60) : test::white_panel(100, 300);
              return DrawerContent::with_state(state, std::move(popover), app);
            },
            PopoverAnchorType::Drawer) {}
  dore::Bounds<dore::DeviceUnits> panel() const { return quad(1)->bounds; }
  std::shared_ptr<DrawerContentState> state;
};

// Half-way in, the panel is 1 rem, or 16 px, outside its place: at x = 316 for Right, whose place
// is 400 - 100 = 300, and at x = -16 for Left. The exit passes through the same point, unlike a
// dialog's, which goes on to the other side.
TEST(DrawerContent, SlidesInFromItsEdgeAndBackOut) {
  struct Case {
    DrawerPlacement placement;
    // The panel's origin in place, and its move per rem out of the window.
    float x, y, dx, dy;
  };
  // Bottom rests at y = 300 - 60 = 240. The signs of dx and dy point out of the window, away from
  // its middle.
  for (const Case& c : std::vector<Case>{{DrawerPlacement::Right, 300, 0, 1, 0},
                                         {DrawerPlacement::Left, 0, 0, -1, 0},
                                         {DrawerPlacement::Top, 0, 0, 0, -1},
                                         {DrawerPlacement::Bottom, 0, 240, 0, 1}}) {
    DrawerWindow d(c.placement);
    d.open();
    d.w.advance(75ms);
    const float out = 16.0f;  // 1 rem beyond its place, half-way
    EXPECT_FLOAT_EQ(d.panel_alpha(), 0.5f);
    EXPECT_FLOAT_EQ(d.panel().origin.x.value, c.x + c.dx * out) << int(c.placement);
    EXPECT_FLOAT_EQ(d.panel().origin.y.value, c.y + c.dy * out) << int(c.placement);
    d.w.advance(80ms);
    EXPECT_FLOAT_EQ(d.panel().origin.x.value, c.x) << int(c.placement);
    EXPECT_FLOAT_EQ(d.panel().origin.y.value, c.y) << int(c.placement);

    d.dispatch<Cancel>();
    d.w.advance(75ms);
    EXPECT_FLOAT_EQ(d.panel_alpha(), 0.5f);
    EXPECT_FLOAT_EQ(d.panel().origin.x.value, c.x + c.dx * out) << int(c.placement);
    d.w.advance(80ms);
    EXPECT_EQ(d.completions, 1);
    EXPECT_EQ(d.w.layer_count(), 0u);
  }
}

TEST(DrawerContent, ChangingThePlacementMovesAnOpenDrawer) {
  DrawerWindow d(DrawerPlacement::Right);
  d.open();
  d.w.advance(200ms);
  ASSERT_FLOAT_EQ(d.panel().origin.x.value, 300.0f);
  // Only the shared state changes; the next render copies it into the anchor, so no new drawer and
  // no call on the entity is needed.
  d.state->placement = DrawerPlacement::Left;
  d.w.redraw();
  EXPECT_FLOAT_EQ(d.panel().origin.x.value, 0.0f);
}

TEST(DrawerContent, HeaderAndBodyAreThePanelsChildrenInThatOrder) {
  std::vector<std::string> built;
  DrawerWindow d(DrawerPlacement::Right);
  auto builder = [&built](std::string name) {
    return std::make_shared<const DrawerContentState::Builder>(
        [&built, name](const DrawerContentState&, dore::Window&, dore::App&) {
          built.push_back(name);
          return dore::into_any_element(dore::div().size(10, 10));
        });
  };
  // The drawer opens with neither part set, so null builders are covered here too; the parts are
  // added to the open drawer afterwards.
  d.open();
  d.state->header = builder("header");
  d.state->body = builder("body");
  d.w.redraw();
  ASSERT_GE(built.size(), 2u);
  // Compares just the last two entries, because the drawer may be rendered more than once and each
  // render appends its own pair.
  EXPECT_EQ(std::vector<std::string>(built.end() - 2, built.end()), (std::vector<std::string>{"header", "body"}));
  d.state->header.reset();
  // Emptied so that the counts below cover only renders made without the header.
  built.clear();
  d.w.redraw();
  EXPECT_EQ(std::count(built.begin(), built.end(), "header"), 0);
  EXPECT_GE(std::count(built.begin(), built.end(), "body"), 1);
}

// A drawer at the window's full height with a header 40 px high over a body of eight 60 px rows that
// scrolls when it has less room than its rows; the last row is the only one of lightness 0.25.
struct TallBodyDrawer : test::ModalWindow<DrawerContent> {
  // Each part has its own lightness so that quad() can tell them apart: the panel 1, the header
  // 0.75, the rows 0.5 and the last row 0.25.
  TallBodyDrawer()
      : ModalWindow(
            [](popover::SharedPopoverContentState popover, dore::App& app) {
              auto state = std::make_shared<DrawerContentState>();
              state->refinements = {[](dore::StyleRefinement style) {
                style = drawer_size_style(std::move(style), DrawerPlacement::Right, 0);
                style.background = dore::Background{dore::Hsla::white()};
                return style;
              }};
              state->header = std::make_shared<const DrawerContentState::Builder>(
                  [](const DrawerContentState&, dore::Window&, dore::App&) {
                    // Held at its height by what it holds, as a title is.
                    dore::Div title = dore::div();
                    title.style().size.height = dore::Length::pixels(40);
                    return dore::into_any_element(dore::div().bg({0, 0, 0.75f, 1}).child(std::move(title)));
                  });
              state->body = std::make_shared<const DrawerContentState::Builder>(
                  [](const DrawerContentState&, dore::Window&, dore::App&) {
                    dore::Div body = dore::div().id("Body").flex_col().overflow_scroll();
                    // Growing gives the body the room left under the header, and the zero minimum
                    // lets it be shorter than its rows: they need 8 * 60 = 480 px and it gets 300
                    // - 40 = 260 px.
                    body.style().flex_grow = 1.0f;
                    body.style().min_size.height = dore::Length::pixels(0);
                    for (int row = 0; row < 8; ++row) {
                      dore::Div cell = dore::div().bg({0, 0, row == 7 ? 0.25f : 0.5f, 1});
                      cell.style().size.height = dore::Length::pixels(60);
                      // Without this the column could squeeze the rows to fit, and there would be
                      // nothing to scroll.
                      cell.style().flex_shrink = 0.0f;
                      body = std::move(body).child(std::move(cell));
                    }
                    return dore::into_any_element(std::move(body));
                  });
              return DrawerContent::with_state(state, std::move(popover), app);
            },
            PopoverAnchorType::Drawer) {}
};

TEST(DrawerContent, ABodyTallerThanTheWindowScrollsUnderTheHeaderToItsLastRow) {
  TallBodyDrawer d;
  d.open();
  d.w.advance(200ms);
  // The body has the 260 px under the header: its last row is out of sight below the window.
  std::optional<dore::Quad> last = d.quad(0.25f);
  // Unscrolled, the last row starts at 40 + 7 * 60 = 460, far below the window. It may be left out
  // of the scene or drawn out of sight, and either is accepted.
  EXPECT_TRUE(!last || last->bounds.origin.y.value >= 300.0f);

  // The pointer is over the body, and 1000 px is more than can be scrolled, so the offset stops at
  // 480 - 260 = 220 px. That brings the last row from 460 up to 240.
  d.w.input(dore::ScrollWheelEvent{{dore::px(200), dore::px(150)}, dore::WheelDelta::pixels(0, -1000), {}, 0});
  d.w.redraw();
  // Scrolled to the end: the last row ends at the window's bottom, the header stays on top.
  ASSERT_TRUE(d.quad(0.25f));
  EXPECT_FLOAT_EQ(d.quad(0.25f)->bounds.origin.y.value, 240.0f);
  EXPECT_FLOAT_EQ(d.quad(0.25f)->bounds.size.height.value, 60.0f);
  ASSERT_TRUE(d.quad(0.75f));
  EXPECT_FLOAT_EQ(d.quad(0.75f)->bounds.origin.y.value, 0.0f);
  EXPECT_FLOAT_EQ(d.quad(0.75f)->bounds.size.height.value, 40.0f);
}

TEST(DrawerContent, ADrawerMadeAfterItsRendererWentNeverReactsToDismissal) {
  test::OverlayWindow w([](dore::Window&, dore::App&) { return dore::into_any_element(dore::div()); });
  popover::SharedPopoverContentState gone = popover::PopoverContentState::create(*w.app);
  // The owner is dropped before the drawer is made, so with_state finds no renderer to subscribe
  // to and stores an empty subscription.
  gone->renderer_owner.reset();
  w.frame();
  auto drawer = DrawerContent::with_state(std::make_shared<DrawerContentState>(), gone, *w.app);
  EXPECT_FALSE(w.app->read(drawer).subscribed());
}

// The main size is a width for Right and Left and a height for Top, and the 80 percent limit
// applies to that same dimension only.
TEST(DrawerStyles, SizeStepsAndSections) {
  // Step 2 at the right edge: 27.5 rem wide, as tall as the window, at most 80 percent wide.
  dore::StyleRefinement size = drawer_size_style({}, DrawerPlacement::Right, 2);
  EXPECT_EQ(size.size.width, dore::Length::rems(27.5f));
  EXPECT_EQ(size.size.height, dore::Length::fraction_of(1.0f));
  EXPECT_EQ(size.max_size.width, dore::Length::fraction_of(0.8f));
  EXPECT_FALSE(size.max_size.height.has_value());
  dore::StyleRefinement top = drawer_size_style({}, DrawerPlacement::Top, 0);
  EXPECT_EQ(top.size.height, dore::Length::rems(20.0f));
  EXPECT_EQ(top.max_size.height, dore::Length::fraction_of(0.8f));
  // Steps 0 and 2 are checked above, so the loop takes the other three; the array is indexed by
  // step.
  for (std::uint8_t step : {1, 3, 4}) {
    EXPECT_EQ(drawer_size_style({}, DrawerPlacement::Left, step).size.width,
              dore::Length::rems(std::array<float, 5>{20, 23.75f, 27.5f, 38.75f, 48.75f}[step]));
  }

  std::array<dore::Pixels, 9> spacing{};
  // Slot k holds k * 10 px, so an expected value shows which slot was used: 30 px is slot 3. A
  // style that picked the wrong slot would give a different number.
  for (std::size_t k = 0; k < spacing.size(); ++k) spacing[k] = dore::px(float(k * 10));
  auto px = [](float v) { return dore::RelativeLength::pixels(v); };
  struct Case {
    std::uint8_t step;
    float form_sides, form_bottom, top_all, actions, content;
  };
  // Steps 0 and 1 share one set of paddings, and so do 2 and 3. Step 4 widens the form's sides and
  // the top section to slot 5 while the form's bottom and the actions stay at slot 4, which is why
  // sides and bottom have separate columns.
  for (const Case& c : std::vector<Case>{{0, 30, 30, 30, 30, 0},
                                         {1, 30, 30, 30, 30, 0},
                                         {2, 40, 40, 40, 40, 10},
                                         {3, 40, 40, 40, 40, 10},
                                         {4, 50, 40, 50, 40, 10}}) {
    dore::StyleRefinement form = drawer_form_entry_style({}, c.step, spacing);
    EXPECT_EQ(form.padding.left, px(c.form_sides)) << int(c.step);
    EXPECT_EQ(form.padding.bottom, px(c.form_bottom)) << int(c.step);
    EXPECT_EQ(form.gap.width, px(0));
    EXPECT_EQ(drawer_top_section_style({}, c.step, spacing).padding.top, px(c.top_all)) << int(c.step);
    dore::StyleRefinement actions = drawer_actions_section_style({}, c.step, spacing);
    EXPECT_EQ(actions.padding.right, px(c.actions)) << int(c.step);
    // The actions section leaves its top padding unset rather than zero, so has_value() is checked
    // instead of a length.
    EXPECT_FALSE(actions.padding.top.has_value());
    EXPECT_EQ(actions.gap.height, px(10));
    EXPECT_EQ(drawer_content_section_style({}, c.step, spacing).padding.top, px(c.content)) << int(c.step);
  }
}

}  // namespace
}  // namespace headless::drawer
