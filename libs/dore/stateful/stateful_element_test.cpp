/*
 * Checks the StatefulElement wrapper, the Div builder presets and ids derived from a parent. The
 * rendering tests build their elements afresh inside a DivWindow callback and read the result from
 * a ProbeLog, which records bounds and phases, or from the painted scene. The other tests look at
 * the fields of a Div directly, and the death tests match the panic text of a wrapper whose
 * element is gone.
 */
#include "dore/stateful/stateful_element.h"

#include <gtest/gtest.h>

#include "dore/stateful/builder_presets.h"
#include "dore/test_support/div_window.h"

namespace dore {
namespace {

using test::DivWindow;
using test::Probe;
using test::ProbeLog;

// A scrolled box whose offset lives in its interactive state under its id.
Div scroller(bool with_id, std::shared_ptr<ProbeLog> log) {
  // The content is 300 high in a box of 100, which leaves 200 pixels to scroll, so the 40 used
  // below stay within range.
  Div content = div().size(100, 100).child(Probe("content", log, test::sized(100, 300)));
  if (!with_id) return std::move(content).overflow_scroll();
  // The Div still carries its id after being taken out, because stateful() writes the id into the
  // interactivity block before wrapping it.
  return stateful(std::move(content), "scroller").stateful_overflow_scroll_preset().take_inner();
}

TEST(StatefulElement, KeepsItsScrollOffsetByIdAcrossFrames) {
  for (bool with_id : {true, false}) {
    auto log = std::make_shared<ProbeLog>();
    // Each frame gets a new Div, so the id is the only link between the box that was scrolled and
    // the one drawn next.
    DivWindow w([&](Window&, App&) { return into_any_element(scroller(with_id, log)); });
    w.input(ScrollWheelEvent{{px(10), px(10)}, WheelDelta::pixels(0, -40), {}, 0});
    w.redraw();
    w.redraw();
    // Without an id the offset has no state to live in, and the content is back at 0 after the
    // redraws.
    EXPECT_EQ(log->bounds["content"].origin.y, with_id ? px(-40) : px(0)) << with_id;
  }
}

TEST(StatefulElement, ChildrenAndPresetsReachTheWrappedDivWhichCarriesTheId) {
  auto log = std::make_shared<ProbeLog>();
  DivWindow w([&](Window&, App&) {
    return into_any_element(stateful(div(), "outer")
                                .stateful_style_preset()
                                .stateful_background_preset(Hsla{0, 1, 0.5f, 1})
                                .child(div().size(10, 10).child(Probe("leaf", log))));
  });
  // The full-size box fills the 400 x 300 window and paints its background.
  ASSERT_EQ(w.window().rendered_frame().scene.quads().size(), 1u);
  // The leaf sits two levels down; its paint coming last shows that child() put the subtree into
  // the wrapped Div.
  EXPECT_EQ(log->phases.back(), "paint leaf");

  StatefulElement<Div> element = stateful(div().id("old"), "new");
  EXPECT_EQ(element.id(), ElementId::name(SharedString("new")));
  // The id is held twice, in the wrapper and in the element's block, and the two must agree: frame
  // state follows the one in the block.
  EXPECT_EQ(element.default_state().interactivity.element_id, element.id());
  // Any form of id, not only a name.
  StatefulElement<Div> numbered = stateful(div().id("old"), ElementId::integer(7));
  EXPECT_EQ(numbered.id(), ElementId::integer(7));
  EXPECT_EQ(numbered.default_state().interactivity.element_id, ElementId::integer(7));
}

// Both cases end in default_state(), which panics once take_inner() has reset the optional. The
// first reaches it through a second take_inner(), the second through the style accessor.
TEST(StatefulElementDeathTest, AnyUseAfterTakeInnerIsFatal) {
  EXPECT_DEATH(
      {
        StatefulElement<Div> element = stateful(div(), "x");
        element.take_inner();
        element.take_inner();
      },
      "default option value must be present");
  EXPECT_DEATH(
      {
        StatefulElement<Div> element = stateful(div(), "x");
        element.take_inner();
        element.base_style_mut();
      },
      "default option value must be present");
}

TEST(BuilderPresets, LaterBuildersWinFieldByField) {
  Div row = styled_flex_row_preset(div());
  // The preset had set Center here; the later assignment replaces this one field and leaves the
  // other three.
  row.style().justify_content = AlignContent::SpaceBetween;
  EXPECT_EQ(row.style().display, Display::Flex);
  EXPECT_EQ(row.style().flex_direction, FlexDirection::Row);
  EXPECT_EQ(row.style().align_items, AlignItems::Center);
  EXPECT_EQ(row.style().justify_content, AlignContent::SpaceBetween);
  EXPECT_EQ(styled_flex_column_preset(div()).style().flex_direction, FlexDirection::Column);

  StyleRefinement only_display;
  only_display.display = Display::Grid;
  // The refinement sets display alone, so Grid replaces Flex while the SpaceBetween assigned
  // earlier survives.
  Div refined = refine_style(std::move(row), only_display);
  EXPECT_EQ(refined.style().display, Display::Grid);
  EXPECT_EQ(refined.style().justify_content, AlignContent::SpaceBetween);
  Div untouched = refine_style(div().size(5, 5), std::nullopt);
  EXPECT_EQ(untouched.style().size.width, Length::pixels(5));
  // An unset field stays empty rather than taking a default, which is how a later refinement can
  // tell set fields from unset ones.
  EXPECT_FALSE(untouched.style().display.has_value());

  Div ellipsis = text_ellipsis(div());
  ellipsis.style().text.text_overflow = TextOverflow::truncate(SharedString("..."));
  // Applying the preset again overwrites the three dots, so the later step wins in this direction
  // too. The expected bytes are the UTF-8 form of U+2026.
  ellipsis = text_ellipsis(std::move(ellipsis));
  EXPECT_EQ(ellipsis.style().text.text_overflow, TextOverflow::truncate(SharedString("\xe2\x80\xa6")));
}

TEST(BuilderPresets, OptionalChildAndDivFromInteractivity) {
  auto log = std::make_shared<ProbeLog>();
  DivWindow w([&](Window&, App&) {
    Interactivity block;
    block.group = SharedString("g");
    Div root = div_from_interactivity(std::move(block));
    EXPECT_EQ(root.interactivity.group, SharedString("g"));
    EXPECT_TRUE(root.children.empty());
    // An absent child adds no placeholder: the list holds one entry after both calls.
    root = extend_children_one(std::move(root), std::nullopt);
    root = extend_children_one(std::move(root), into_any_element(Probe("only", log)));
    EXPECT_EQ(root.children.size(), 1u);
    return into_any_element(std::move(root));
  });
  // Exactly three entries: the single child went through each phase once, in the one frame drawn
  // so far.
  EXPECT_EQ(log->phases, (std::vector<std::string>{"layout only", "prepaint only", "paint only"}));
}

TEST(NamedChildId, DerivesFromTheParentAndName) {
  ElementId parent = ElementId::name(SharedString("select"));
  ElementId a = ElementId::named_child(parent, SharedString("item"));
  // Equal parts give an equal id, so it can be derived again whenever needed; changing either the
  // name or the parent gives a different one.
  EXPECT_EQ(a, ElementId::named_child(parent, SharedString("item")));
  EXPECT_NE(a, ElementId::named_child(parent, SharedString("other")));
  EXPECT_NE(a, ElementId::named_child(ElementId::integer(1), SharedString("item")));
}

}  // namespace
}  // namespace dore
