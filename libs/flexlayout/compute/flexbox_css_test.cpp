// Flexbox layouts worked out by hand from CSS where Yoga, the oracle of flexbox_test.cpp, lays
// them out otherwise: automatic minimum sizes of content, shrinking weighed by the content-box
// basis, gaps between wrapped lines, wrap-reverse inside padding, text's max-content basis,
// absolutely positioned text, content-sized containers, align-content on a single wrapped line,
// overflowing space-around and freezing of clamped items.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "flexlayout/test_support/text_leaf.h"
#include "flexlayout/tree/tree.h"

namespace flexlayout {
namespace {

using test::Text;

Dimension px(float v) { return Dimension::length(v); }
LengthPercentage lp(float v) { return LengthPercentage::length(v); }

// A tree built by a case: leaves and nodes are named, text leaves are measured.
class Case {
 public:
  NodeId box(const std::string& name, float w, float h, const std::function<void(Style&)>& edit = {}) {
    Style s;
    if (w >= 0) s.size.width = px(w);
    if (h >= 0) s.size.height = px(h);
    if (edit) edit(s);
    return named(name, tree_.new_leaf(s));
  }
  NodeId text(const std::string& name, Text t, const std::function<void(Style&)>& edit = {}) {
    Style s;
    if (edit) edit(s);
    NodeId id = tree_.new_measured_leaf(s);
    texts_[id.slot] = t;
    return named(name, id);
  }
  NodeId flex(const std::string& name, const std::function<void(Style&)>& edit, std::vector<NodeId> children) {
    Style s;
    s.display = Display::Flex;
    edit(s);
    return named(name, tree_.new_node(s, children));
  }
  void layout(NodeId root, float w, float h) {
    auto measure = [&](NodeId node, Size<std::optional<float>> known, Size<AvailableSpace> space) {
      return test::text_size(texts_.at(node.slot), known, space);
    };
    tree_.compute_layout(root, {AvailableSpace::definite(w), AvailableSpace::definite(h)}, measure);
  }
  void expect(const std::string& name, float x, float y, float w, float h) const {
    SCOPED_TRACE(name);
    const Layout& l = tree_.unrounded_layout(ids_.at(name));
    EXPECT_NEAR(l.location.x, x, 0.01f);
    EXPECT_NEAR(l.location.y, y, 0.01f);
    EXPECT_NEAR(l.size.width, w, 0.01f);
    EXPECT_NEAR(l.size.height, h, 0.01f);
  }

 private:
  NodeId named(const std::string& name, NodeId id) {
    ids_[name] = id;
    return id;
  }
  LayoutTree tree_;
  std::map<std::string, NodeId> ids_;
  std::map<uint32_t, Text> texts_;
};

void row(Style& s, float w, float h) {
  s.size = {px(w), px(h)};
  s.align_items = AlignItems::FlexStart;
}

TEST(FlexboxCss, AContainerDoesNotShrinkBelowItsContent) {
  // The nested column holds an 80 px box: its automatic minimum is 80, so the other item takes
  // the rest of the shrinking.
  Case c;
  NodeId inner = c.box("inner", 80, 10);
  NodeId column = c.flex("column", [](Style& s) { s.flex_direction = FlexDirection::Column; }, {inner});
  NodeId other = c.box("other", 100, 10);
  NodeId root = c.flex("row", [](Style& s) { row(s, 100, 50); }, {column, other});
  c.layout(root, 100, 50);
  c.expect("column", 0, 0, 80, 10);
  c.expect("other", 80, 0, 20, 10);
}

TEST(FlexboxCss, ShrinkingIsWeighedByTheContentBoxBasis) {
  // 100 px too wide: the padded item's inner basis is 80, the other's 100, so they give up
  // 100 * 80 / 180 and 100 * 100 / 180.
  Case c;
  NodeId a = c.box("padded", 100, 10, [](Style& s) { s.padding.left = lp(20); });
  NodeId b = c.box("plain", 100, 10);
  NodeId root = c.flex("row", [](Style& s) { row(s, 100, 50); }, {a, b});
  c.layout(root, 100, 50);
  c.expect("padded", 0, 0, 100 - 8000.0f / 180, 10);
  c.expect("plain", 100 - 8000.0f / 180, 0, 100 - 10000.0f / 180, 10);
}

TEST(FlexboxCss, GapsSeparateWrappedItemsAndLines) {
  Case c;
  NodeId a = c.box("a", 40, 10), b = c.box("b", 40, 10), d = c.box("c", 40, 10);
  NodeId root = c.flex("row",
                       [](Style& s) {
                         s.size.width = px(100);
                         s.flex_wrap = FlexWrap::Wrap;
                         s.align_content = AlignContent::FlexStart;
                         s.gap = {lp(10), lp(5)};
                       },
                       {a, b, d});
  c.layout(root, 100, 500);
  c.expect("a", 0, 0, 40, 10);
  c.expect("b", 50, 0, 40, 10);
  c.expect("c", 0, 15, 40, 10);
  c.expect("row", 0, 0, 100, 25);
}

TEST(FlexboxCss, WrapReverseStacksLinesUpFromTheContentBoxBottom) {
  Case c;
  NodeId a = c.box("a", 60, 20), b = c.box("b", 60, 20);
  NodeId root = c.flex("row",
                       [](Style& s) {
                         s.size = {px(100), px(100)};
                         s.padding = {lp(10), lp(10), lp(10), lp(10)};
                         s.flex_wrap = FlexWrap::WrapReverse;
                         s.align_content = AlignContent::FlexStart;
                         s.align_items = AlignItems::FlexStart;
                       },
                       {a, b});
  c.layout(root, 100, 100);
  c.expect("a", 10, 70, 60, 20);
  c.expect("b", 10, 50, 60, 20);
}

TEST(FlexboxCss, TextTakesItsMaxContentWidthAsItsBasis) {
  // Ten words of 20 on one line are 200 wide: in a row of 100 neither item may shrink, so the
  // box after the text starts at 200.
  Case c;
  NodeId t = c.text("text", {10, 20}, [](Style& s) { s.flex_shrink = 0; });
  NodeId b = c.box("box", 10, 10, [](Style& s) { s.flex_shrink = 0; });
  NodeId root = c.flex("row", [](Style& s) { row(s, 100, 50); }, {t, b});
  c.layout(root, 100, 50);
  c.expect("text", 0, 0, 200, 10);
  c.expect("box", 200, 0, 10, 10);
}

TEST(FlexboxCss, ShrinkingTextStopsAtItsLongestWord) {
  // 40 px for text of three 50 px words and a 20 px box: the text would shrink to 35, below its
  // min-content width of 50, so it freezes at 50 and the box gives up the rest.
  Case c;
  NodeId t = c.text("text", {3, 50});
  NodeId b = c.box("box", 20, 10);
  NodeId root = c.flex("row", [](Style& s) { row(s, 40, 50); }, {t, b});
  c.layout(root, 40, 50);
  c.expect("text", 0, 0, 50, 30);
  c.expect("box", 50, 0, 0, 10);
}

TEST(FlexboxCss, AbsolutelyPositionedTextFitsItsContainingBlock) {
  // 90 px are left right of the inset: four words of 20 to a line.
  Case c;
  NodeId t = c.text("text", {10, 20}, [](Style& s) {
    s.position = Position::Absolute;
    s.inset.left = px(10);
  });
  NodeId root = c.flex("row", [](Style& s) { row(s, 100, 100); }, {t});
  c.layout(root, 100, 100);
  c.expect("text", 10, 0, 80, 30);
}

TEST(FlexboxCss, AContentSizedRowIsAsWideAsItsItems) {
  // The column does not stretch the row, so the row takes its items' max-content width even
  // though one of them could grow.
  Case c;
  NodeId grows = c.box("grows", 50, 10, [](Style& s) { s.flex_grow = 1; });
  NodeId fixed = c.box("fixed", 30, 10);
  NodeId inner = c.flex("inner", [](Style&) {}, {grows, fixed});
  NodeId words = c.text("words", {4, 25});
  NodeId text_row = c.flex("text_row", [](Style&) {}, {words});
  NodeId root = c.flex("column",
                       [](Style& s) {
                         s.flex_direction = FlexDirection::Column;
                         s.align_items = AlignItems::FlexStart;
                         s.size = {px(300), px(200)};
                       },
                       {inner, text_row});
  c.layout(root, 300, 200);
  c.expect("inner", 0, 0, 80, 10);
  c.expect("grows", 0, 0, 50, 10);
  c.expect("text_row", 0, 10, 100, 10);
}

TEST(FlexboxCss, AlignContentPlacesEvenASingleWrappedLine) {
  Case c;
  NodeId a = c.box("a", 30, 20), b = c.box("b", 30, 20);
  NodeId root = c.flex("row",
                       [](Style& s) {
                         row(s, 100, 100);
                         s.flex_wrap = FlexWrap::Wrap;
                         s.align_content = AlignContent::Center;
                       },
                       {a, b});
  c.layout(root, 100, 100);
  c.expect("a", 0, 40, 30, 20);
  c.expect("b", 30, 40, 30, 20);
}

TEST(FlexboxCss, OverflowingSpaceAroundCentresTheItems) {
  Case c;
  NodeId a = c.box("a", 80, 10, [](Style& s) { s.flex_shrink = 0; });
  NodeId b = c.box("b", 80, 10, [](Style& s) { s.flex_shrink = 0; });
  NodeId root = c.flex("row",
                       [](Style& s) {
                         row(s, 100, 50);
                         s.justify_content = AlignContent::SpaceAround;
                       },
                       {a, b});
  c.layout(root, 100, 50);
  c.expect("a", -30, 0, 80, 10);
  c.expect("b", 50, 0, 80, 10);
}

TEST(FlexboxCss, AnItemClampedByItsMinimumFreezesAndTheOthersShareTheRest) {
  // 200 px too wide: a third each would take the first item below its minimum of 80, so it
  // freezes there and the other two give up 90 each.
  Case c;
  NodeId a = c.box("a", 100, 10, [](Style& s) { s.min_size.width = px(80); });
  NodeId b = c.box("b", 100, 10), d = c.box("c", 100, 10);
  NodeId root = c.flex("row", [](Style& s) { row(s, 100, 50); }, {a, b, d});
  c.layout(root, 100, 50);
  c.expect("a", 0, 0, 80, 10);
  c.expect("b", 80, 0, 10, 10);
  c.expect("c", 90, 0, 10, 10);
}

}  // namespace
}  // namespace flexlayout
