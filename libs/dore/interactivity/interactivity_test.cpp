/*
 * Drives div trees through a test window and checks what the interactive block leaves behind: quad
 * colours for the styles, and hitboxes, tab stops, cursor requests or click counts for the rest.
 * Each test gives DivWindow a closure that builds the tree, so state that must outlast a frame
 * lives in the test's own variables or in elements with an id. Pointer input goes in first, then
 * redraw where the result has to come from a frame built after it. Tests that need a drag write
 * the app's active drag slot directly and reset it before they end.
 */
#include "dore/interactivity/interactivity.h"

#include <numbers>

#include <gtest/gtest.h>

#include "dore/input/app_input.h"
#include "dore/test_support/div_window.h"

namespace dore {
namespace {

using test::DivWindow;

// Full saturation and half lightness, so the fills of a test differ by hue alone; the focus test
// uses saturation 0.5 for its borders to keep them apart from fills of the same hue.
Hsla hue(float h) { return {h, 1, 0.5f, 1}; }

StyleRefinement background(Hsla color) {
  StyleRefinement style;
  style.background = Background{color};
  return style;
}

// The width matters as much as the colour: quad_colours takes a quad for a border when its top
// width is above zero.
StyleRefinement border(Hsla color) {
  StyleRefinement style;
  style.border_color = color;
  style.border_widths = {FixedLength::pixels(1), FixedLength::pixels(1), FixedLength::pixels(1),
                         FixedLength::pixels(1)};
  return style;
}

// The colours of the frame's quads: the fill of a background, the border colour of a border.
std::vector<Hsla> quad_colours(Window& window) {
  std::vector<Hsla> colours;
  for (const Quad& quad : window.rendered_frame().scene.quads()) {
    // One colour per quad, so a quad with a border does not report its fill. An element whose fill
    // and border both appear in the list has painted two quads.
    colours.push_back(quad.border_widths.top.value > 0 ? quad.border_color : quad.fill.color);
  }
  return colours;
}

// Compares the float components exactly, so an expected colour has to be built with the same
// arithmetic as the style's.
bool has(const std::vector<Hsla>& colours, Hsla colour) {
  return std::find(colours.begin(), colours.end(), colour) != colours.end();
}

TEST(InteractivityHover, AnElementWithoutAnIdIsHoveredThroughItsHitboxAtPaint) {
  // The target covers 20 to 70 on both axes. (30, 30) is inside it, (150, 150) is over the parent
  // alone, which has no background and adds no quad.
  DivWindow w([](Window&, App&) {
    return into_any_element(
        div().size(200, 200).child(div().absolute_at(20, 20).size(50, 50).hover(background(hue(0.3f)))));
  });
  EXPECT_TRUE(quad_colours(w.window()).empty());
  w.move(30, 30);
  w.redraw();
  EXPECT_EQ(quad_colours(w.window()), std::vector<Hsla>{hue(0.3f)});
  w.move(150, 150);
  w.redraw();
  EXPECT_TRUE(quad_colours(w.window()).empty());
}

// The pointer leaves the window, or another window comes over it with the pointer where it was
// (the exit then tells a position inside): nothing stays hovered, even in frames drawn later.
TEST(InteractivityHover, ThePointerLeavingTheWindowClearsTheHover) {
  // -5 lies outside the window and 30 inside the target, so in the second round the position alone
  // would still count as hovering; the exit event itself has to clear it.
  for (float exit_x : {-5.0f, 30.0f}) {
    SCOPED_TRACE(exit_x);
    DivWindow w([](Window&, App&) {
      return into_any_element(
          div().size(200, 200).child(div().id("target").absolute_at(20, 20).size(50, 50).hover(background(hue(0.3f)))));
    });
    w.move(30, 30);
    w.redraw();
    ASSERT_EQ(quad_colours(w.window()), std::vector<Hsla>{hue(0.3f)});
    w.input(MouseExitedEvent{{px(exit_x), px(30)}, std::nullopt, {}});
    w.redraw();
    EXPECT_TRUE(quad_colours(w.window()).empty());
    // The exit must not stick: an ordinary move over the target brings the hover back.
    w.move(30, 30);
    w.redraw();
    EXPECT_EQ(quad_colours(w.window()), std::vector<Hsla>{hue(0.3f)}) << "back over it";
  }
}

TEST(InteractivityGroupHover, PointerEnteringTheGroupRedrawsTheMemberWithItsGroupStyle) {
  DivWindow w([](Window&, App&) {
    // The member has no id and so no state from frame to frame. It sits in the group's corner, 100
    // to 120 on both axes, while the group reaches to 200.
    Div member = div().size(20, 20);
    member.interactivity.styles.group_hover_style =
        GroupStyle{SharedString::from_static("card"), background(hue(0.6f))};
    return into_any_element(div().size(300, 300).child(
        div().absolute_at(100, 100).size(100, 100).group(SharedString::from_static("card")).child(std::move(member))));
  });
  EXPECT_TRUE(quad_colours(w.window()).empty());
  // Over the group but not over the member: the move itself leaves the window to be redrawn.
  w.move(180, 180);
  EXPECT_EQ(quad_colours(w.window()), std::vector<Hsla>{hue(0.6f)});
  // Outside the group's box but still inside the outer 300 by 300 div.
  w.move(250, 250);
  EXPECT_TRUE(quad_colours(w.window()).empty());
}

TEST(InteractivityVisibility, HiddenPaintsAndListensToNothingButKeepsItsHitbox) {
  int clicks = 0;
  StyleRefinement hidden = background(hue(0.1f));
  hidden.visibility = Visibility::Hidden;
  DivWindow w([&](Window&, App&) {
    return into_any_element(div()
                                .id("hidden")
                                .size(100, 100)
                                .refine(hidden)
                                .on_click([&](const ClickEvent&, Window&, App&) { ++clicks; })
                                .child(div().size(50, 50).bg(hue(0.2f))));
  });
  EXPECT_TRUE(quad_colours(w.window()).empty());
  // One hitbox in the whole frame: the inner div has nothing but a background and adds none.
  EXPECT_EQ(w.window().rendered_frame().hitboxes.size(), 1u);
  // The point lies inside both the hidden element and its child, so a missed position cannot
  // explain the zero clicks.
  w.click(10, 10);
  EXPECT_EQ(clicks, 0);
}

// Three nested elements with the focus on the middle one, so that an ancestor, the focused element
// and a descendant are checked in the same frame.
TEST(InteractivityFocus, TheFocusedSubtreeStyleReachesDescendantsAndTheFocusStyleOnlyTheFocusedElement) {
  std::optional<FocusHandle> outer, focused, inner;
  // Each element: its own background when the focused element is it or an ancestor, its own
  // border when it is the focused one.
  auto element = [](const FocusHandle& handle, float h, float size) {
    Div d = div().size(size, size).track_focus(handle);
    d.interactivity.styles.focus_within_style = background(hue(h));
    d.interactivity.styles.focus_style = border(Hsla{h, 0.5f, 0.5f, 1});
    return d;
  };
  DivWindow w([&](Window&, App& app) {
    // The handles need the app, so the first build creates them. Later builds must reuse them, or
    // the id focused below would belong to no element in the tree.
    if (!outer) outer = app.focus_handle();
    if (!focused) focused = app.focus_handle();
    if (!inner) inner = app.focus_handle();
    return into_any_element(
        element(*outer, 0.1f, 200).child(element(*focused, 0.4f, 100).child(element(*inner, 0.7f, 50))));
  });
  w.window().focus(focused->id());
  w.redraw();
  w.redraw();
  std::vector<Hsla> colours = quad_colours(w.window());
  EXPECT_FALSE(has(colours, hue(0.1f))) << "the parent of the focused element";
  EXPECT_FALSE(has(colours, Hsla{0.1f, 0.5f, 0.5f, 1}));
  EXPECT_TRUE(has(colours, hue(0.4f)));
  EXPECT_TRUE(has(colours, Hsla{0.4f, 0.5f, 0.5f, 1}));
  EXPECT_TRUE(has(colours, hue(0.7f))) << "a descendant of the focused element";
  EXPECT_FALSE(has(colours, Hsla{0.7f, 0.5f, 0.5f, 1}));
}

TEST(InteractivityFocus, AFocusableElementKeepsItsHandleAndATabGroupWrapsItsChildren) {
  DivWindow w([](Window&, App&) {
    Div field = div().id("field").size(10, 10).focusable();
    field.interactivity.tab_stop = true;
    field.interactivity.tab_index = 3;
    Div group = div().id("group").size(50, 50).child(std::move(field));
    group.interactivity.tab_group = true;
    group.interactivity.tab_index = 2;
    return into_any_element(div().child(std::move(group)));
  });
  auto handle_of = [&]() -> std::optional<FocusHandle> {
    const auto& records = w.window().rendered_frame().tab_stops.records();
    // Expected are the group's begin, the field's handle and the group's end. With another count
    // the empty result fails the caller's assertion before a record is indexed.
    if (records.size() != 3) return std::nullopt;
    EXPECT_EQ(std::get<TabStopRecord::BeginGroup>(records[0].value).tab_index, 2);
    EXPECT_TRUE(std::holds_alternative<TabStopRecord::EndGroup>(records[2].value));
    return std::get<TabStopRecord::Handle>(records[1].value).handle;
  };
  std::optional<FocusHandle> first = handle_of();
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->tab_stop());
  EXPECT_EQ(first->tab_index(), 3);
  // The path is the group's index followed by the field's own, hence 2 then 3.
  EXPECT_EQ(w.window().rendered_frame().tab_stops.first()->path(), (std::vector<std::int64_t>{2, 3}));
  w.redraw();
  // The closure builds a new field for this frame, so an equal id has to come from the state kept
  // under the element's id.
  std::optional<FocusHandle> second = handle_of();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->id(), first->id()) << "the handle is created once and kept in the element's state";
}

TEST(InteractivityCursor, ADragCursorCoversTheWindowOtherwiseTheLastHoveredElementWins) {
  DivWindow w([](Window&, App&) {
    return into_any_element(
        div().size(200, 200).cursor(CursorStyle::PointingHand).child(div().size(50, 50).cursor(CursorStyle::IBeam)));
  });
  // Both divs are hovered here and the inner one's cursor wins; at (100, 100) the pointer is over
  // the outer div alone.
  w.move(10, 10);
  w.redraw();
  EXPECT_EQ(w.window().cursor_style(), CursorStyle::IBeam);
  w.move(100, 100);
  w.redraw();
  EXPECT_EQ(w.window().cursor_style(), CursorStyle::PointingHand);

  auto view =
      w.app().new_entity<test::ProbeView>(test::ProbeView{[](Window&, App&) { return into_any_element(div()); }});
  active_drag(w.app()) =
      DragState{std::make_shared<const int>(1), type_id_of<int>(), AnyView::from(view), {}, CursorStyle::ClosedHand};
  w.redraw();
  for (const CursorStyleRequest& request : w.window().rendered_frame().cursor_styles) {
    EXPECT_FALSE(request.hitbox) << "a drag's cursor is asked for the whole window";
    EXPECT_EQ(request.style, CursorStyle::ClosedHand);
  }
  // One request for each div with a cursor, both replaced by the drag's.
  EXPECT_EQ(w.window().rendered_frame().cursor_styles.size(), 2u);
  EXPECT_EQ(w.window().cursor_style(), CursorStyle::ClosedHand);

  // A drag without a cursor of its own also silences the elements' cursors: no request is left and
  // the window falls back to the arrow.
  active_drag(w.app())->cursor_style.reset();
  w.redraw();
  EXPECT_TRUE(w.window().rendered_frame().cursor_styles.empty());
  EXPECT_EQ(w.window().cursor_style(), CursorStyle::Arrow);
  active_drag(w.app()).reset();
}

TEST(InteractivityDrag, DragOverStylesApplyOnlyOverAnAcceptingHoveredElement) {
  // Captured by reference, so changing it between redraws changes the filter's answer without
  // building a new window.
  bool accept = true;
  DivWindow w([&](Window&, App&) {
    Div target = div().id("target").size(50, 50).hover(background(hue(0.9f)));
    target.interactivity.styles.drag_over_styles.push_back(
        DragOverStyle::of<int>([](const int& value) { return background(hue(static_cast<float>(value) / 10)); }));
    target = std::move(target).can_drop<int>([&](const int&, Window&, App&) { return accept; });
    return into_any_element(div().size(200, 200).child(std::move(target)));
  });
  auto view =
      w.app().new_entity<test::ProbeView>(test::ProbeView{[](Window&, App&) { return into_any_element(div()); }});
  // The value 3 gives hue 3 / 10, which tells the drag-over fill from the hover fill at 0.9.
  active_drag(w.app()) = DragState{std::make_shared<const int>(3), type_id_of<int>(), AnyView::from(view), {}, {}};
  w.move(10, 10);
  w.redraw();
  EXPECT_EQ(quad_colours(w.window()), std::vector<Hsla>{hue(3.0f / 10)}) << "built from the value; no hover style";
  accept = false;
  w.redraw();
  EXPECT_TRUE(quad_colours(w.window()).empty());
  // Accepting again before the pointer moves away leaves the position as the one reason for the
  // empty list.
  accept = true;
  w.move(150, 150);
  w.redraw();
  EXPECT_TRUE(quad_colours(w.window()).empty());
  active_drag(w.app()).reset();
}

TEST(InteractivityDrag, AStartedDragReleasesThePressOfEveryElement) {
  DivWindow w([](Window&, App&) {
    return into_any_element(div().size(200, 200).child(
        div().id("button").size(50, 50).active(background(hue(0.5f))).on_click([](const ClickEvent&, Window&, App&) {
        })));
  });
  // A press without a release: the active style must show while the button is down.
  w.down(10, 10);
  w.redraw();
  EXPECT_EQ(quad_colours(w.window()), std::vector<Hsla>{hue(0.5f)});
  auto view =
      w.app().new_entity<test::ProbeView>(test::ProbeView{[](Window&, App&) { return into_any_element(div()); }});
  active_drag(w.app()) = DragState{std::make_shared<const int>(1), type_id_of<int>(), AnyView::from(view), {}, {}};
  // No input arrives between the drag's start and this frame, so drawing under an active drag is
  // what drops the press.
  w.redraw();
  EXPECT_TRUE(quad_colours(w.window()).empty());
  active_drag(w.app()).reset();
  w.redraw();
  EXPECT_TRUE(quad_colours(w.window()).empty()) << "the press stays released after the drag";
}

TEST(InteractivityTransform, HitboxesTurnWithTheirElement) {
  int clicks = 0;
  // A quarter turn swaps the half sizes 50 and 10 about the centre: 50 plus or minus 10 across, 10
  // plus or minus 50 down.
  StyleRefinement turned;
  turned.rotation = Radians{std::numbers::pi_v<float> / 2};
  DivWindow w([&](Window&, App&) {
    // 100 x 20 turned a quarter around its centre (50, 10): it covers x 40..60, y -40..60.
    return into_any_element(div().size(300, 300).child(
        div().id("turned").size(100, 20).refine(turned).on_click([&](const ClickEvent&, Window&, App&) { ++clicks; })));
  });
  w.click(95, 10);  // inside the untransformed box only
  EXPECT_EQ(clicks, 0);
  w.click(50, 50);  // inside the turned box only
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace dore
