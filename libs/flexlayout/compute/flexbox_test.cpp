// Flexbox layouts compared with Yoga on a table of cases and on random trees, wherever Yoga
// and CSS agree (flexbox_css_test.cpp has cases worked out by hand where they do not). Yoga's defaults
// differ from CSS (column direction, flex-start lines, no shrinking, no automatic minimum
// size), so every property that differs is set on both sides.
#include <gtest/gtest.h>
#include <yoga/Yoga.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "flexlayout/test_support/text_leaf.h"
#include "flexlayout/tree/tree.h"

namespace flexlayout {
namespace {

using test::Text;
using test::text_size;

// One description feeds both engines: build_yoga turns it into Yoga nodes and build_tree into a
// LayoutTree, and the checks walk the two results beside it, pairing children by index. A box with
// text must be a leaf, because Yoga refuses children on a node that has a measure function and
// build_tree ignores them.
struct Box {
  Style style;
  std::vector<Box> children;
  std::optional<Text> text;
};

// Translates Yoga's measure modes into the optional sizes text_size takes. An undefined width
// leaves both widths empty, so the text is free to take its natural width. An at-most height is
// not passed on; just an exact one is. The node's context must hold the Text that build_yoga put
// there.
YGSize yoga_measure(YGNodeRef node, float width, YGMeasureMode width_mode, float height, YGMeasureMode height_mode) {
  const Text& t = *static_cast<const Text*>(YGNodeGetContext(node));
  std::optional<float> exact, at_most, exact_height;
  if (width_mode == YGMeasureModeExactly) exact = width;
  if (width_mode == YGMeasureModeAtMost) at_most = width;
  if (height_mode == YGMeasureModeExactly) exact_height = height;
  Size<float> s = text_size(t, exact, at_most, exact_height);
  return {s.width, s.height};
}

// Base style of the boxes built by hand and at random. The explicit zero minimum replaces the
// automatic one of CSS, under which an item would stop shrinking at its content size. Cases that
// want the automatic minimum reset min_size to {}.
Style flex() {
  Style s;
  s.display = Display::Flex;
  s.min_size = {Dimension::length(0), Dimension::length(0)};  // Yoga has no automatic minimum
  return s;
}

// Serves both align_items and align_self. Values without a case of their own, Stretch among them,
// become Yoga's stretch, so a new alignment needs its own case here before a test can use it.
YGAlign yoga_align(AlignItems a) {
  switch (a) {
    case AlignItems::FlexStart: return YGAlignFlexStart;
    case AlignItems::FlexEnd: return YGAlignFlexEnd;
    case AlignItems::Center: return YGAlignCenter;
    case AlignItems::Baseline: return YGAlignBaseline;
    default: return YGAlignStretch;
  }
}
YGAlign yoga_align(AlignContent a) {
  switch (a) {
    case AlignContent::FlexStart: return YGAlignFlexStart;
    case AlignContent::FlexEnd: return YGAlignFlexEnd;
    case AlignContent::Center: return YGAlignCenter;
    case AlignContent::SpaceBetween: return YGAlignSpaceBetween;
    case AlignContent::SpaceAround: return YGAlignSpaceAround;
    default: return YGAlignStretch;
  }
}
// The default branch takes Stretch along with FlexStart, since stretch behaves as flex-start for
// justify-content in a flex container.
YGJustify yoga_justify(AlignContent a) {
  switch (a) {
    case AlignContent::FlexEnd: return YGJustifyFlexEnd;
    case AlignContent::Center: return YGJustifyCenter;
    case AlignContent::SpaceBetween: return YGJustifySpaceBetween;
    case AlignContent::SpaceAround: return YGJustifySpaceAround;
    default: return YGJustifyFlexStart;
  }
}

// Picks one of three Yoga setters by the kind of the dimension. Yoga has separate functions for
// lengths, percentages and auto, and they are passed in so that one template serves sizes, limits
// and the flex basis.
template <typename Points, typename Percent, typename Auto>
void set_dimension(YGNodeRef n, Dimension d, Points points, Percent percent, Auto automatic) {
  // Percentages are held here as fractions, while Yoga counts them out of a hundred:
  // percent(0.25f) reaches Yoga as 25.
  if (d.kind == Dimension::Kind::Length) points(n, d.value);
  else if (d.kind == Dimension::Kind::Percent) percent(n, d.value * 100.0f);
  else automatic(n);
}

// Builds the Yoga node for a box and, recursively, its children. The caller owns the root and
// frees the whole tree from it. The nodes keep pointers to the config and to the texts inside
// `box`, so both must outlive them.
YGNodeRef build_yoga(const Box& box, YGConfigRef config) {
  YGNodeRef n = YGNodeNewWithConfig(config);
  const Style& s = box.style;
  YGNodeStyleSetDisplay(n, s.display == Display::None ? YGDisplayNone : YGDisplayFlex);
  YGNodeStyleSetPositionType(n, s.position == Position::Absolute ? YGPositionTypeAbsolute : YGPositionTypeRelative);
  // Yoga has one overflow setting per node, so the horizontal value stands for both axes.
  YGNodeStyleSetOverflow(n, s.overflow.x == Overflow::Hidden   ? YGOverflowHidden
                            : s.overflow.x == Overflow::Scroll ? YGOverflowScroll
                                                               : YGOverflowVisible);
  // Indexed by the numeric value of FlexDirection, so the entries must follow the order of that
  // enum: row, column, row-reverse, column-reverse. The wrap table below and main_start further
  // down depend on enum order in the same way.
  static const YGFlexDirection dirs[] = {YGFlexDirectionRow, YGFlexDirectionColumn, YGFlexDirectionRowReverse,
                                         YGFlexDirectionColumnReverse};
  YGNodeStyleSetFlexDirection(n, dirs[static_cast<int>(s.flex_direction)]);
  static const YGWrap wraps[] = {YGWrapNoWrap, YGWrapWrap, YGWrapWrapReverse};
  YGNodeStyleSetFlexWrap(n, wraps[static_cast<int>(s.flex_wrap)]);
  // An unset alignment is replaced by the value CSS gives it in a flex container, rather than left
  // to Yoga, whose own default for lines is flex-start.
  YGNodeStyleSetJustifyContent(n, yoga_justify(s.justify_content.value_or(AlignContent::FlexStart)));
  YGNodeStyleSetAlignItems(n, yoga_align(s.align_items.value_or(AlignItems::Stretch)));
  // Left unset, the Yoga node keeps its auto value and follows the parent's align_items, which is
  // what an empty align_self means in CSS.
  if (s.align_self) YGNodeStyleSetAlignSelf(n, yoga_align(*s.align_self));
  YGNodeStyleSetAlignContent(n, yoga_align(s.align_content.value_or(AlignContent::Stretch)));
  YGNodeStyleSetFlexGrow(n, s.flex_grow);
  YGNodeStyleSetFlexShrink(n, s.flex_shrink);
  set_dimension(n, s.flex_basis, YGNodeStyleSetFlexBasis, YGNodeStyleSetFlexBasisPercent, YGNodeStyleSetFlexBasisAuto);
  set_dimension(n, s.size.width, YGNodeStyleSetWidth, YGNodeStyleSetWidthPercent, YGNodeStyleSetWidthAuto);
  set_dimension(n, s.size.height, YGNodeStyleSetHeight, YGNodeStyleSetHeightPercent, YGNodeStyleSetHeightAuto);
  auto no_auto = [](YGNodeRef) {};  // Yoga has no auto limits; auto leaves them unset
  set_dimension(n, s.min_size.width, YGNodeStyleSetMinWidth, YGNodeStyleSetMinWidthPercent, no_auto);
  set_dimension(n, s.min_size.height, YGNodeStyleSetMinHeight, YGNodeStyleSetMinHeightPercent, no_auto);
  set_dimension(n, s.max_size.width, YGNodeStyleSetMaxWidth, YGNodeStyleSetMaxWidthPercent, no_auto);
  set_dimension(n, s.max_size.height, YGNodeStyleSetMaxHeight, YGNodeStyleSetMaxHeightPercent, no_auto);
  if (s.aspect_ratio) YGNodeStyleSetAspectRatio(n, *s.aspect_ratio);
  const std::pair<YGEdge, Dimension> margins[] = {{YGEdgeLeft, s.margin.left},
                                                  {YGEdgeRight, s.margin.right},
                                                  {YGEdgeTop, s.margin.top},
                                                  {YGEdgeBottom, s.margin.bottom}};
  // Unlike the limits, margins do have an auto in Yoga, and it must be set explicitly: an unset
  // margin counts as 0 and would absorb no free space.
  for (auto [edge, d] : margins) {
    if (d.kind == Dimension::Kind::Length) YGNodeStyleSetMargin(n, edge, d.value);
    else if (d.kind == Dimension::Kind::Percent) YGNodeStyleSetMarginPercent(n, edge, d.value * 100.0f);
    else YGNodeStyleSetMarginAuto(n, edge);
  }
  const std::pair<YGEdge, Dimension> insets[] = {{YGEdgeLeft, s.inset.left},
                                                 {YGEdgeRight, s.inset.right},
                                                 {YGEdgeTop, s.inset.top},
                                                 {YGEdgeBottom, s.inset.bottom}};
  // An auto inset is simply not set. Yoga then treats the edge as undefined, which differs from 0:
  // an absolute box with an undefined left edge can be placed from its right one.
  for (auto [edge, d] : insets) {
    if (d.kind == Dimension::Kind::Length) YGNodeStyleSetPosition(n, edge, d.value);
    else if (d.kind == Dimension::Kind::Percent) YGNodeStyleSetPositionPercent(n, edge, d.value * 100.0f);
  }
  const std::pair<YGEdge, LengthPercentage> paddings[] = {{YGEdgeLeft, s.padding.left},
                                                          {YGEdgeRight, s.padding.right},
                                                          {YGEdgeTop, s.padding.top},
                                                          {YGEdgeBottom, s.padding.bottom}};
  for (auto [edge, d] : paddings) {
    if (d.kind == LengthPercentage::Kind::Length) YGNodeStyleSetPadding(n, edge, d.value);
    else YGNodeStyleSetPaddingPercent(n, edge, d.value * 100.0f);
  }
  // Yoga takes borders as plain lengths with no percentage form, so the raw value is passed
  // whatever its kind; border widths in these tests are lengths.
  YGNodeStyleSetBorder(n, YGEdgeLeft, s.border.left.value);
  YGNodeStyleSetBorder(n, YGEdgeRight, s.border.right.value);
  YGNodeStyleSetBorder(n, YGEdgeTop, s.border.top.value);
  YGNodeStyleSetBorder(n, YGEdgeBottom, s.border.bottom.value);
  if (box.text) {
    // The context is an untyped, non-const pointer, hence the cast; yoga_measure reads it back as
    // const. It points into the box itself, so the box must not be moved or changed before the
    // layout is done.
    YGNodeSetContext(n, const_cast<Text*>(&*box.text));
    YGNodeSetMeasureFunc(n, yoga_measure);
  }
  // Yoga has no gaps: between the items of one line a gap is a margin on the main-start side of
  // every in-flow item after the first.
  const bool row = s.flex_direction == FlexDirection::Row || s.flex_direction == FlexDirection::RowReverse;
  // The gap that matters is the one along the main axis: the width for rows, the height for
  // columns. The other one would separate lines, which this emulation does not cover.
  const float gap = (row ? s.gap.width : s.gap.height).value;
  // Main-start edge for each FlexDirection, in enum order. In a row-reverse container items run
  // from the right, so the space before an item lies on its right side.
  static const YGEdge main_start[] = {YGEdgeLeft, YGEdgeTop, YGEdgeRight, YGEdgeBottom};
  bool first = true;
  for (uint32_t i = 0; i < box.children.size(); ++i) {
    YGNodeRef child = build_yoga(box.children[i], config);
    const Style& cs = box.children[i].style;
    // Hidden and absolute children take no gap and do not count as the first item. With children
    // absolute, A, B and a gap of 8, A stays flush with the start and B alone gets the 8.
    if (gap > 0 && cs.display != Display::None && cs.position != Position::Absolute) {
      if (!first) {
        YGEdge edge = main_start[static_cast<int>(s.flex_direction)];
        // The gap is added to the margin that the recursive call has already set, so the child
        // must be built first. A margin of 3 and a gap of 8 give 11. The sum has meaning just for
        // a length margin, not for a percentage or auto.
        YGNodeStyleSetMargin(child, edge, YGNodeStyleGetMargin(child, edge).value + gap);
      }
      first = false;
    }
    // Hidden and absolute children are inserted as well, so child i here is child i of the box and
    // of the layout tree.
    YGNodeInsertChild(n, child, i);
  }
  return n;
}

// Builds the tree, noting the text of each measured leaf under its slot.
NodeId build_tree(const Box& box, LayoutTree& tree, std::vector<const Text*>& texts) {
  // Children come first because new_node takes their finished ids. Their order is kept, which the
  // comparison needs to pair them with Yoga's.
  std::vector<NodeId> children;
  for (const Box& c : box.children) children.push_back(build_tree(c, tree, texts));
  if (!box.text) return tree.new_node(box.style, children);
  NodeId id = tree.new_measured_leaf(box.style);
  // Slots need not arrive in step with the size of the vector: it grows to reach the new slot and
  // never shrinks. A leaf in slot 4 of an empty vector makes five entries, the first four null
  // until something fills them.
  texts.resize(std::max<std::size_t>(texts.size(), id.slot + 1));
  texts[id.slot] = &*box.text;
  return id;
}

// Holds both layouts by value, so a mismatch can still be printed after the Yoga nodes and the
// tree are gone. The path lists child indices from the root: "/0/2" is the third child of the
// first child, and the root has an empty path.
struct Mismatch {
  std::string path;
  Layout ours;
  Layout yoga;
};

// Rounded layouts are compared by size: Yoga rounds each location on its own, relative to its
// parent, where the edges snap to the whole-unit grid at their absolute positions.
void compare(const Box& box, NodeId id, YGNodeRef y, const LayoutTree& tree, bool rounded, const std::string& path,
             std::vector<Mismatch>& out) {
  // The whole subtree is passed over too, since nothing below a hidden box is laid out.
  if (box.style.display == Display::None) return;  // Yoga leaves hidden boxes where they were
  Layout ours = rounded ? tree.layout(id) : tree.unrounded_layout(id);
  Layout theirs{{YGNodeLayoutGetLeft(y), YGNodeLayoutGetTop(y)}, {YGNodeLayoutGetWidth(y), YGNodeLayoutGetHeight(y)}};
  // Float sums done in a different order may differ in their last digits, so a small difference
  // passes. A NaN on either side fails the test and is reported as a mismatch.
  auto near = [](float a, float b) { return std::abs(a - b) < 0.02f; };
  // In rounded runs the location counts as matching without a look, which leaves the sizes to
  // decide.
  bool placed = rounded || (near(ours.location.x, theirs.location.x) && near(ours.location.y, theirs.location.y));
  if (!placed || !near(ours.size.width, theirs.size.width) || !near(ours.size.height, theirs.size.height))
    out.push_back({path, ours, theirs});
  // The walk goes on below a box that differs. Locations are relative to the parent, so a
  // misplaced parent does not by itself make its children mismatch; a list with one entry points
  // at the box where the engines part.
  for (uint32_t i = 0; i < box.children.size(); ++i)
    compare(box.children[i], tree.children(id)[i], YGNodeGetChild(y, i), tree, rounded, path + "/" + std::to_string(i),
            out);
}

// Whether an item that can shrink was shrunk to nothing, its minimum of 0: there Yoga, which
// resolves flexible lengths in two passes rather than by freezing violations, differs. And
// whether Yoga's own layout went wild (huge numbers).
bool yoga_diverges(const Box& box, NodeId id, YGNodeRef y, const LayoutTree& tree) {
  const bool row =
      box.style.flex_direction == FlexDirection::Row || box.style.flex_direction == FlexDirection::RowReverse;
  // The random roots are 400 x 300 and lengths in them stay at 200 or below, so a coordinate
  // beyond 100000 cannot be a sensible result.
  if (std::abs(YGNodeLayoutGetLeft(y)) > 1e5f || std::abs(YGNodeLayoutGetWidth(y)) > 1e5f ||
      std::abs(YGNodeLayoutGetTop(y)) > 1e5f || std::abs(YGNodeLayoutGetHeight(y)) > 1e5f)
    return true;
  for (uint32_t i = 0; i < box.children.size(); ++i) {
    const Box& c = box.children[i];
    const Layout& l = tree.unrounded_layout(tree.children(id)[i]);
    bool in_flow = c.style.display != Display::None && c.style.position != Position::Absolute;
    // The size the item starts from: its flex basis or, when that is auto, its size along the
    // parent's main axis.
    const Dimension& basis =
        c.style.flex_basis.is_auto() ? (row ? c.style.size.width : c.style.size.height) : c.style.flex_basis;
    // Only the sign matters here, so fractions and lengths can be tested alike. An item that
    // starts from 0 is excluded, since ending at 0 then says nothing about shrinking.
    bool has_basis = !basis.is_auto() && basis.value > 0;
    // A basis of 40 with a shrink factor that ends at width 0 marks the tree, while the same item
    // ending at 5 does not. The unrounded size is used, because rounding would turn an item of 0.3
    // into a false hit.
    if (in_flow && has_basis && c.style.flex_shrink > 0 && (row ? l.size.width : l.size.height) < 0.01f) return true;
    // One such item anywhere rules out the whole tree, since the space it gives up or keeps shifts
    // its siblings and whatever lies inside them.
    if (yoga_diverges(c, tree.children(id)[i], YGNodeGetChild(y, i), tree)) return true;
  }
  return false;
}

// Whether a box has an edge left of or above the root that Yoga rounds towards zero where
// rounding to the nearest unit goes down, or an edge within rounding error of a half unit, which
// Yoga's fuzzy comparison may round either way, or is measured text, whose edges Yoga rounds
// apart from the layout.
bool rounds_differently(const Box& box, NodeId id, const LayoutTree& tree, Point<float> parent) {
  // Hidden boxes are not compared, so their edges cannot matter.
  if (box.style.display == Display::None) return false;
  if (box.text) return true;
  const Layout& l = tree.unrounded_layout(id);
  // Rounding depends on the absolute position, so locations, which are relative to the parent, are
  // summed on the way down. `parent` is the unrounded absolute origin of the parent, {0, 0} for
  // the root.
  Point<float> at{parent.x + l.location.x, parent.y + l.location.y};
  auto ambiguous = [](float v) {
    float fraction = v - std::floor(v);
    // For -1.7 the floor is -2 and the fraction 0.3: the nearest unit is -2 but towards zero lies
    // -1, so the edge is ambiguous. For -1.3 the fraction is 0.7 and both ways give -1.
    if (v < 0 && fraction > 0 && fraction < 0.5f) return true;  // Yoga: towards zero, CSS: down
    // An edge at 10.4995 is ambiguous, as accumulated error may put it on either side of the half.
    // One at exactly 10.5 is not excluded, so a plain half still gets compared.
    return fraction != 0.5f && std::abs(fraction - 0.5f) < 1e-3f;
  };
  // The far edges count as well as the near ones, because a snapped size is the difference between
  // two rounded edges.
  for (float edge : {at.x, at.y, at.x + l.size.width, at.y + l.size.height})
    if (ambiguous(edge)) return true;
  for (uint32_t i = 0; i < box.children.size(); ++i)
    if (rounds_differently(box.children[i], tree.children(id)[i], tree, at)) return true;
  return false;
}

// Lays the tree out with both engines at `width` x `height` and lists every box that differs;
// with `skip`, trees where Yoga is known to differ from CSS are counted there instead.
std::vector<Mismatch> run_both(const Box& root, float width, float height, bool rounded = false, int* skip = nullptr) {
  // Declared before the nodes and released after they are freed, since the nodes refer to it.
  std::unique_ptr<YGConfig, void (*)(YGConfigRef)> config(YGConfigNew(), YGConfigFree);
  // A scale factor of 0 turns Yoga's rounding off; 1 rounds to whole units, the grid of the
  // rounded layout.
  YGConfigSetPointScaleFactor(config.get(), rounded ? 1.0f : 0.0f);
  YGNodeRef y = build_yoga(root, config.get());
  YGNodeCalculateLayout(y, width, height, YGDirectionLTR);
  LayoutTree tree;
  std::vector<const Text*> texts;
  NodeId id = build_tree(root, tree, texts);
  // Finds the text by the slot noted in build_tree. The vector must stay alive and unchanged while
  // the layout runs, as the callback captures it by reference.
  auto measure = [&](NodeId node, Size<std::optional<float>> known, Size<AvailableSpace> space) {
    return text_size(*texts[node.slot], known, space);
  };
  tree.compute_layout(id, {AvailableSpace::definite(width), AvailableSpace::definite(height)}, measure);
  std::vector<Mismatch> out;
  // Both layouts are complete by now, which the two checks need, as they read results rather than
  // styles. Without `skip`, as in the table of cases, no tree is let off. The rounding check
  // applies to rounded runs alone.
  if (skip && (yoga_diverges(root, id, y, tree) || (rounded && rounds_differently(root, id, tree, {0, 0})))) {
    ++*skip;
  } else compare(root, id, y, tree, rounded, "", out);
  // Comes after the comparison, which reads positions from the nodes. Freeing the root takes its
  // descendants with it.
  YGNodeFreeRecursive(y);
  return out;
}

// One line for each mismatch, with position and size from both engines; an empty list gives an
// empty string.
std::string describe(const std::vector<Mismatch>& ms) {
  std::string s;
  for (const Mismatch& m : ms)
    s += "node " + (m.path.empty() ? std::string("root") : m.path) + ": ours (" + std::to_string(m.ours.location.x) +
         ", " + std::to_string(m.ours.location.y) + ", " + std::to_string(m.ours.size.width) + " x " +
         std::to_string(m.ours.size.height) + ") yoga (" + std::to_string(m.yoga.location.x) + ", " +
         std::to_string(m.yoga.location.y) + ", " + std::to_string(m.yoga.size.width) + " x " +
         std::to_string(m.yoga.size.height) + ")\n";
  return s;
}

// A box of fixed size. The edit runs last, so it can override the size, and it may be left out: an
// empty function is tested for before the call.
Box sized(float w, float h, std::function<void(Style&)> edit = {}) {
  Box b{flex(), {}, std::nullopt};
  b.style.size = {Dimension::length(w), Dimension::length(h)};
  if (edit) edit(b.style);
  return b;
}
// Like sized but without a size, and the edit is required: it is called unchecked, and an empty
// std::function would throw.
Box with(std::function<void(Style&)> edit, std::vector<Box> children = {}) {
  Box b{flex(), std::move(children), std::nullopt};
  edit(b.style);
  return b;
}

// Prints percentages out of a hundred, so percent(0.25f) shows as 25 followed by a percent sign.
std::string dim(Dimension d) {
  if (d.kind == Dimension::Kind::Auto) return "auto";
  if (d.kind == Dimension::Kind::Percent) return std::to_string(d.value * 100) + "%";
  return std::to_string(d.value);
}

// The properties of a tree that the random generator sets, for failure messages.
std::string dump(const Box& b, int indent = 0) {
  // Enums are printed as their numbers, and unset alignments as the same defaults build_yoga
  // applies, so a line shows what Yoga was given. An unset align_self is printed as "-".
  const Style& s = b.style;
  std::string out(static_cast<std::size_t>(indent), ' ');
  out += "dir=" + std::to_string(int(s.flex_direction)) + " wrap=" + std::to_string(int(s.flex_wrap)) +
         " jc=" + std::to_string(int(s.justify_content.value_or(AlignContent::FlexStart))) +
         " ai=" + std::to_string(int(s.align_items.value_or(AlignItems::Stretch))) +
         " as=" + (s.align_self ? std::to_string(int(*s.align_self)) : std::string("-")) +
         " ac=" + std::to_string(int(s.align_content.value_or(AlignContent::Stretch))) + " size=" + dim(s.size.width) +
         "," + dim(s.size.height) + " min=" + dim(s.min_size.width) + "," + dim(s.min_size.height) +
         " max=" + dim(s.max_size.width) + "," + dim(s.max_size.height) + " m=" + dim(s.margin.left) + "," +
         dim(s.margin.right) + "," + dim(s.margin.top) + "," + dim(s.margin.bottom) +
         " p=" + std::to_string(s.padding.left.value) + "," + std::to_string(s.padding.right.value) + "," +
         std::to_string(s.padding.top.value) + "," + std::to_string(s.padding.bottom.value) +
         " b=" + std::to_string(s.border.left.value) + "," + std::to_string(s.border.bottom.value) +
         " g=" + std::to_string(s.flex_grow) + " s=" + std::to_string(s.flex_shrink) + " basis=" + dim(s.flex_basis) +
         (s.position == Position::Absolute
              ? " abs " + dim(s.inset.left) + "," + dim(s.inset.top) + "," + dim(s.inset.right)
              : "") +
         (s.display == Display::None ? " none" : "") +
         (b.text ? " text " + std::to_string(b.text->words) + "x" + std::to_string(b.text->word) : "") +
         (s.gap.width.value > 0 ? " gap " + std::to_string(s.gap.width.value) + "," + std::to_string(s.gap.height.value)
                                : "") +
         "\n";
  // Two more spaces per level show the nesting. The order is that of the children, so the indices
  // in a mismatch path can be followed in the dump.
  for (const Box& c : b.children) out += dump(c, indent + 2);
  return out;
}

// The name is a string literal, used to label failures.
struct TableCase {
  const char* name;
  Box root;
};

// Root of a table case. The size is set after the edit, so a case cannot change it; it has to
// equal the 300 x 200 that TableOfCases passes to run_both.
Box table_root(std::function<void(Style&)> edit, std::vector<Box> children) {
  Box b = with(std::move(edit), std::move(children));
  b.style.size = {Dimension::length(300), Dimension::length(200)};
  return b;
}

// A measured leaf with no size of its own, so its extent comes from text_size and from the flexing
// or stretching its parent applies.
Box text(int words, float word, std::function<void(Style&)> edit = {}) {
  Box b{flex(), {}, Text{words, word}};
  if (edit) edit(b.style);
  return b;
}

// Directions, flexing and alignment.
std::vector<TableCase> flexing_cases() {
  auto root = table_root;
  auto grow = [](float g) { return [g](Style& s) { s.flex_grow = g; }; };
  // Expected results follow from the 300 x 200 root. In grow_from_basis 150 units are free and
  // split 1 to 3, giving 87.5 and 212.5. In shrink_by_basis the items are 200 too wide and give up
  // 80 and 120, in proportion to factor times basis, leaving 120 and 180. In justify_space_between
  // the 150 free units make two spaces of 75, so the items start at 0, 125 and 250.
  return {
      {"row_fixed_children", root([](Style&) {}, {sized(50, 20), sized(70, 30)})},
      {"column", root([](Style& s) { s.flex_direction = FlexDirection::Column; }, {sized(50, 20), sized(70, 30)})},
      {"row_reverse",
       root([](Style& s) { s.flex_direction = FlexDirection::RowReverse; }, {sized(50, 20), sized(70, 30)})},
      {"column_reverse",
       root([](Style& s) { s.flex_direction = FlexDirection::ColumnReverse; }, {sized(50, 20), sized(70, 30)})},
      {"grow_shares_free_space", root([](Style&) {}, {with([](Style& s) {
                                                        // A basis of 0 leaves all 300 units to be shared by
                                                        // the factors alone, so the items get 100 and 200.
                                                        s.flex_grow = 1;
                                                        s.flex_basis = Dimension::length(0);
                                                      }),
                                                      with([](Style& s) {
                                                        s.flex_grow = 2;
                                                        s.flex_basis = Dimension::length(0);
                                                      })})},
      {"grow_from_basis", root([](Style&) {}, {sized(50, 20, grow(1)), sized(100, 20, grow(3))})},
      {"shrink_by_basis", root([](Style&) {}, {sized(200, 20, [](Style& s) { s.flex_shrink = 1; }),
                                               sized(300, 20, [](Style& s) { s.flex_shrink = 1; })})},
      {"shrink_clamped_by_min",
       root([](Style&) {}, {sized(200, 20, [](Style& s) { s.min_size.width = Dimension::length(180); }),
                            sized(300, 20, [](Style&) {})})},
      {"grow_clamped_by_max", root([](Style&) {}, {with([](Style& s) {
                                                     s.flex_grow = 1;
                                                     // An even split would give 150 each. The cap holds
                                                     // this item at 50, and the other must pick up the
                                                     // rest and reach 250.
                                                     s.max_size.width = Dimension::length(50);
                                                   }),
                                                   with([](Style& s) { s.flex_grow = 1; })})},
      {"justify_center",
       root([](Style& s) { s.justify_content = AlignContent::Center; }, {sized(50, 20), sized(50, 20)})},
      {"justify_end",
       root([](Style& s) { s.justify_content = AlignContent::FlexEnd; }, {sized(50, 20), sized(50, 20)})},
      {"justify_space_between", root([](Style& s) { s.justify_content = AlignContent::SpaceBetween; },
                                     {sized(50, 20), sized(50, 20), sized(50, 20)})},
      {"justify_space_around",
       root([](Style& s) { s.justify_content = AlignContent::SpaceAround; }, {sized(50, 20), sized(50, 20)})},
      {"justify_end_reverse", root(
                                  [](Style& s) {
                                    // Under row-reverse the main end is the left edge, so the
                                    // items pack to the left with the first one rightmost: the
                                    // second at 0 and the first at 60.
                                    s.justify_content = AlignContent::FlexEnd;
                                    s.flex_direction = FlexDirection::RowReverse;
                                  },
                                  {sized(50, 20), sized(60, 20)})},
      {"align_items", root([](Style& s) { s.align_items = AlignItems::Center; }, {sized(50, 20), sized(50, 60)})},
      {"align_end", root([](Style& s) { s.align_items = AlignItems::FlexEnd; }, {sized(50, 20), sized(50, 60)})},
      {"stretch_auto_cross", root([](Style&) {}, {with([](Style& s) { s.size.width = Dimension::length(40); })})},
      {"align_self_overrides",
       root([](Style& s) { s.align_items = AlignItems::FlexEnd; },
            {sized(50, 20, [](Style& s) { s.align_self = AlignItems::FlexStart; }), sized(50, 20)})},
      {"baseline",
       root([](Style& s) { s.align_items = AlignItems::Baseline; },
            {sized(50, 20), sized(50, 60), sized(50, 30, [](Style& s) { s.margin.top = Dimension::length(10); })})},
  };
}

// Wrapping, the box model, positioning, text and gaps.
std::vector<TableCase> box_model_cases() {
  auto root = table_root;
  auto grow = [](float g) { return [g](Style& s) { s.flex_grow = g; }; };
  return {
      {"wrap", root(
                   [](Style& s) {
                     // Two items of 120 fit in 300 and a third does not, so there are two lines.
                     // They are as tall as their tallest items, 30 and 40, and flex-start puts the
                     // second line at y = 30.
                     s.flex_wrap = FlexWrap::Wrap;
                     s.align_content = AlignContent::FlexStart;
                   },
                   {sized(120, 20), sized(120, 30), sized(120, 40), sized(120, 10)})},
      {"wrap_reverse", root(
                           [](Style& s) {
                             // Lines stack from the bottom: the first, 30 tall, begins at y = 170
                             // and the second, 40 tall, at y = 130.
                             s.flex_wrap = FlexWrap::WrapReverse;
                             s.align_content = AlignContent::FlexStart;
                           },
                           {sized(120, 20), sized(120, 30), sized(120, 40)})},
      {"wrap_align_content_center", root(
                                        [](Style& s) {
                                          // Each item of 200 takes a line of its own. The lines
                                          // use 50 of the 200 units, so they start at 75 and 95.
                                          s.flex_wrap = FlexWrap::Wrap;
                                          s.align_content = AlignContent::Center;
                                        },
                                        {sized(200, 20), sized(200, 30)})},
      {"wrap_align_content_space_between", root(
                                               [](Style& s) {
                                                 // Three lines use 80 units, and the remaining 120
                                                 // make two spaces of 60, so the lines start at 0, 80
                                                 // and 170.
                                                 s.flex_wrap = FlexWrap::Wrap;
                                                 s.align_content = AlignContent::SpaceBetween;
                                               },
                                               {sized(200, 20), sized(200, 30), sized(200, 30)})},
      {"wrap_align_content_stretch", root(
                                         [](Style& s) {
                                           // The items have no height, so both lines begin at 0
                                           // and share the 200 units equally; the items then
                                           // stretch to 100.
                                           s.flex_wrap = FlexWrap::Wrap;
                                           s.align_content = AlignContent::Stretch;
                                         },
                                         {with([](Style& s) { s.size.width = Dimension::length(200); }),
                                          with([](Style& s) { s.size.width = Dimension::length(200); })})},
      {"auto_margins_main",
       root([](Style&) {}, {sized(50, 20, [](Style& s) { s.margin.left = Dimension::auto_(); }), sized(50, 20)})},
      {"auto_margins_both", root([](Style&) {}, {sized(50, 20,
                                                       [](Style& s) {
                                                         // The free space on each axis is divided between its
                                                         // two auto margins, which centres the item at (125,
                                                         // 90).
                                                         s.margin.left = Dimension::auto_();
                                                         s.margin.right = Dimension::auto_();
                                                         s.margin.top = Dimension::auto_();
                                                         s.margin.bottom = Dimension::auto_();
                                                       })})},
      {"margins_and_padding",
       root(
           [](Style& s) {
             s.padding = {LengthPercentage::length(5), LengthPercentage::length(7), LengthPercentage::length(3),
                          LengthPercentage::length(9)};
           },
           {sized(50, 20,
                  [](Style& s) {
                    s.margin = {Dimension::length(4), Dimension::length(6), Dimension::length(2), Dimension::length(8)};
                    s.flex_grow = 1;
                  })})},
      {"border", root(
                     [](Style& s) {
                       s.border = {LengthPercentage::length(2), LengthPercentage::length(3),
                                   LengthPercentage::length(4), LengthPercentage::length(5)};
                     },
                     {with([](Style& s) { s.flex_grow = 1; })})},
      {"percent_sizes", root([](Style&) {}, {with([](Style& s) {
                               s.size = {Dimension::percent(0.5f), Dimension::percent(0.25f)};
                             })})},
      {"percent_margin_padding", root([](Style&) {}, {with([](Style& s) {
                                        s.size.width = Dimension::length(50);
                                        // Both percentages refer to the container's width, the
                                        // vertical padding included: 0.1 of 300 is 30 for each,
                                        // where the height would have given 20 for the padding.
                                        s.margin.left = Dimension::percent(0.1f);
                                        s.padding.top = LengthPercentage::percent(0.1f);
                                      })})},
      {"percent_basis", root([](Style&) {}, {with([](Style& s) { s.flex_basis = Dimension::percent(0.3f); })})},
      {"absolute_insets",
       root(
           [](Style& s) {
             // Insets count from the padding box, so this padding must not move the absolute
             // children while the top border must: the first child lands at (10, 23).
             s.padding.left = LengthPercentage::length(10);
             s.border.top = LengthPercentage::length(3);
           },
           {with([](Style& s) {
              s.position = Position::Absolute;
              s.inset.left = Dimension::length(10);
              s.inset.top = Dimension::length(20);
              s.size = {Dimension::length(30), Dimension::length(40)};
            }),
            with([](Style& s) {
              // Without a size, the box takes its extent from the four insets, each different so
              // that swapped edges would show.
              s.position = Position::Absolute;
              s.inset = {Dimension::length(5), Dimension::length(15), Dimension::length(25), Dimension::length(35)};
            }),
            with([](Style& s) {
              s.position = Position::Absolute;
              s.inset.right = Dimension::length(5);
              s.inset.bottom = Dimension::percent(0.1f);
              s.size = {Dimension::length(30), Dimension::length(40)};
            })})},
      {"relative_insets", root([](Style&) {}, {sized(50, 20,
                                                     [](Style& s) {
                                                       // Relative insets move the box after layout without
                                                       // affecting its neighbours: this one goes to (5, 7),
                                                       // and the next still starts from x = 50.
                                                       s.inset.left = Dimension::length(5);
                                                       s.inset.top = Dimension::length(7);
                                                     }),
                                               sized(50, 20,
                                                     [](Style& s) {
                                                       // Insets from the far sides push the other way, so
                                                       // this box ends at (45, -7).
                                                       s.inset.right = Dimension::length(5);
                                                       s.inset.bottom = Dimension::length(7);
                                                     })})},
      {"aspect_ratio", root([](Style& s) { s.align_items = AlignItems::FlexStart; }, {with([](Style& s) {
                              // The height follows as 80 / 2 = 40. The container aligns to
                              // flex-start so that stretching does not compete with the ratio.
                              s.size.width = Dimension::length(80);
                              s.aspect_ratio = 2.0f;
                            })})},
      {"display_none",
       root([](Style&) {}, {sized(50, 20, [](Style& s) { s.display = Display::None; }), with(grow(1))})},
      {"nested",
       root([](Style&) {}, {with(
                                [](Style& s) {
                                  s.flex_grow = 1;
                                  s.flex_direction = FlexDirection::Column;
                                },
                                {sized(30, 30), with([](Style& s) { s.flex_grow = 1; }, {sized(10, 10)})}),
                            with([](Style& s) { s.padding.left = LengthPercentage::length(10); }, {sized(40, 40)})})},
      {"auto_sized_container",
       root([](Style& s) { s.align_items = AlignItems::FlexStart; },
            {with([](Style& s) { s.padding.left = LengthPercentage::length(3); }, {sized(40, 10), sized(20, 30)})})},
  };
}

// Gaps, insets from the far sides, automatic minimums of empty boxes and text.
std::vector<TableCase> gap_and_text_cases() {
  auto root = table_root;
  auto grow = [](float g) { return [g](Style& s) { s.flex_grow = g; }; };
  return {
      {"gaps_between_items", root(
                                 [](Style& s) {
                                   // Items and two gaps take 180 + 24 = 204 units, and half of the
                                   // remaining 96 goes in front: the items start at 48, 110 and
                                   // 182. The row must ignore the 7, which belongs to the cross
                                   // axis.
                                   s.gap = {LengthPercentage::length(12), LengthPercentage::length(7)};
                                   s.justify_content = AlignContent::Center;
                                 },
                                 {sized(50, 20), sized(60, 20), sized(70, 20)})},
      {"gaps_in_a_column", root(
                               [](Style& s) {
                                 // Items run upwards here, so build_yoga puts the gap in the
                                 // bottom margins. The growing middle item gets 200 - 20 - 30 - 18
                                 // = 132.
                                 s.flex_direction = FlexDirection::ColumnReverse;
                                 s.gap.height = LengthPercentage::length(9);
                               },
                               {sized(50, 20), with(grow(1)), sized(70, 30)})},
      {"absolute_right_and_bottom", root([](Style&) {}, {with([](Style& s) {
                                           // Placed from the far sides, the box starts at 300 - 15
                                           // - 30 = 255 and 200 - 25 - 40 = 135.
                                           s.position = Position::Absolute;
                                           s.inset.right = Dimension::length(15);
                                           s.inset.bottom = Dimension::length(25);
                                           s.size = {Dimension::length(30), Dimension::length(40)};
                                         })})},
      {"automatic_minimum_of_empty_boxes", root([](Style&) {}, {sized(200, 20,
                                                                      [](Style& s) {
                                                                        // Clears the zero that flex() sets, which brings the
                                                                        // automatic minimum back. For an empty box that
                                                                        // comes down to its padding and border, the one
                                                                        // situation where it can be compared with Yoga.
                                                                        s.min_size = {};
                                                                        s.padding.left = LengthPercentage::length(30);
                                                                        s.flex_shrink = 0;
                                                                      }),
                                                                sized(200, 20, [](Style& s) { s.min_size = {}; })})},
      {"text_stretched_in_a_column",
       root([](Style& s) { s.flex_direction = FlexDirection::Column; },
            {text(12, 40), text(3, 30, [](Style& s) { s.align_self = AlignItems::Center; })})},
      {"text_with_a_basis_in_a_row", root([](Style&) {}, {text(12, 40,
                                                               [](Style& s) {
                                                                 // The basis and the sibling use 180 units, so the
                                                                 // text grows by the 120 left over to a width of 220,
                                                                 // whatever its natural width is.
                                                                 s.flex_basis = Dimension::length(100);
                                                                 s.flex_shrink = 0;
                                                                 s.flex_grow = 1;
                                                               }),
                                                          sized(80, 20)})},
  };
}

TEST(FlexboxAgainstYoga, TableOfCases) {
  // The three groups are joined by moving their cases; the temporary vectors live until their
  // loops end.
  std::vector<TableCase> cases = flexing_cases();
  for (TableCase& c : box_model_cases()) cases.push_back(std::move(c));
  for (TableCase& c : gap_and_text_cases()) cases.push_back(std::move(c));
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.name);
    // No skip counter is passed, so a difference in any case fails the test, whereas the random
    // test can leave trees out.
    auto ms = run_both(c.root, 300, 200);
    EXPECT_TRUE(ms.empty()) << describe(ms);
  }
}

// Random trees, restricted to what both engines define alike.
class RandomTrees {
 public:
  // Without text, for comparing rounded layouts: Yoga rounds measured nodes apart.
  RandomTrees(uint32_t seed, bool text) : rng_(seed), text_(text) {}

  // Builds a box and up to four children per level; tree(3) makes at most 1 + 4 + 16 + 64 = 85
  // boxes. The order matters: style draws freely, then the later steps narrow the result. `in_row`
  // tells a leaf whether its parent lays items out in a row.
  Box tree(int depth, bool root = true, bool in_row = false) {
    Box b{flex(), {}, std::nullopt};
    style(b.style);
    const int n = depth > 0 ? pick(0, 4) : 0;
    // Overrides the size and flexing that style has just drawn, so it must follow it. The root is
    // exempt because the test gives it a fixed size itself.
    if (n > 0 && !root) nested_container(b.style);
    const bool row =
        b.style.flex_direction == FlexDirection::Row || b.style.flex_direction == FlexDirection::RowReverse;
    for (int i = 0; i < n; ++i) b.children.push_back(tree(depth - 1, false, row));
    if (n == 0) leaf(b, in_row);
    if (b.style.flex_wrap != FlexWrap::NoWrap) wrapped_container(b);
    // Decided after the wrap mode is known: the margins that stand in for gaps in build_yoga would
    // also indent the first item of a second line.
    if (!b.children.empty() && b.style.flex_wrap == FlexWrap::NoWrap && chance(30)) {
      // Gaps between the items of one line, which Yoga gets as margins.
      b.style.gap = {LengthPercentage::length(amount(1, 10)), LengthPercentage::length(amount(1, 10))};
    }
    return b;
  }

 private:
  // The source of all randomness here, so adding, removing or reordering a draw changes the trees
  // of existing seeds. Draws inside braces run left to right, which keeps their order fixed. The
  // distribution's algorithm is left to the standard library, so a seed may give other trees with
  // another library.
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool chance(int percent) { return pick(1, 100) <= percent; }
  float amount(int lo, int hi) { return static_cast<float>(pick(lo, hi)); }

  // Percentages only where the parent is definite: Yoga resolves them against space that CSS
  // treats as indefinite.
  Dimension length_or_auto(int lo, int hi, int auto_percent, bool allow_percent) {
    // The percentage is drawn after auto is ruled out: with auto_percent at 50, half the results
    // are auto, a tenth percentages and the rest lengths. With 0 the result is never auto, as
    // chance draws from 1 upwards.
    if (chance(auto_percent)) return Dimension::auto_();
    if (allow_percent && allow_percent_ && chance(20)) return Dimension::percent(amount(10, 90) / 100.0f);
    return Dimension::length(amount(lo, hi));
  }

  // Yoga sizes a content-sized container from the space offered rather than from its content
  // (even where no item grows), so nested containers get a fixed size; the CSS cases cover
  // content sizing.
  void nested_container(Style& s) {
    // With neither growing nor shrinking, an auto basis and no effective limits, the box keeps
    // exactly this size along the parent's main axis.
    s.size = {Dimension::length(amount(20, 200)), Dimension::length(amount(20, 200))};
    s.flex_grow = s.flex_shrink = 0;
    s.flex_basis = Dimension::auto_();
    s.min_size = {Dimension::length(0), Dimension::length(0)};
    s.max_size = {};
  }

  // Leaves: plain boxes keep the automatic minimum size, which for a box without content is
  // its padding and border in both engines; text is measured alike on both sides, but Yoga has
  // no min-content size, so text never shrinks below its basis by an automatic minimum, and
  // Yoga takes text's flex basis at its fit-content width where CSS takes the max-content
  // width, so text in a row gets a definite basis. The CSS cases cover both.
  void leaf(Box& b, bool in_row) {
    // Yoga measures absolutely positioned text at its natural width, CSS within the containing
    // block; the CSS cases cover it.
    if (text_ && b.style.position != Position::Absolute && chance(30)) {
      // The minimum drawn in style and any percentage sizes are dropped, so the text's extent
      // depends on its own measurement, on plain lengths and on its flexing.
      b.text = Text{pick(1, 8), amount(5, 30)};
      b.style.min_size = {Dimension::length(0), Dimension::length(0)};
      if (b.style.size.width.kind == Dimension::Kind::Percent) b.style.size.width = Dimension::auto_();
      if (b.style.size.height.kind == Dimension::Kind::Percent) b.style.size.height = Dimension::auto_();
      b.style.aspect_ratio.reset();
      if (in_row && b.style.size.width.is_auto() && b.style.flex_basis.is_auto())
        b.style.flex_basis = Dimension::length(amount(0, 100));
      // Yoga does not shrink measured content below its measured size.
      b.style.flex_shrink = 0;
    } else if (b.style.flex_basis.is_auto() && b.style.min_size.width == Dimension::length(0)) {
      // Half of these boxes switch to the automatic minimum. Both axes are cleared, so a minimum
      // height drawn earlier goes as well.
      if (chance(50)) b.style.min_size = {};
    }
  }

  // Yoga sizes a lone wrapped line to the container, CSS to its items: keep items at the line's
  // start, where both agree; and Yoga sizes wrapped lines from the items' margins differently.
  void wrapped_container(Box& b) {
    // Replaces whatever alignment style drew. The children lose their align_self below for the
    // same reason, as one of them could otherwise opt out of the line's start. This has to run
    // after the children are built.
    b.style.align_items = AlignItems::FlexStart;
    // Yoga mirrors wrap-reverse lines across the border box, CSS across the content box.
    if (b.style.flex_wrap == FlexWrap::WrapReverse) {
      b.style.padding = {};
      b.style.border = {};
    }
    for (Box& c : b.children) {
      c.style.align_self.reset();
      c.style.margin = {Dimension::length(0), Dimension::length(0), Dimension::length(0), Dimension::length(0)};
    }
  }

  // Draws every property and then withdraws the combinations the engines treat differently. Later
  // steps overwrite earlier ones, so their order is part of the rules: limits depend on the final
  // flex factors, and the basis step clears limits already set.
  void style(Style& s) {
    allow_percent_ = true;
    // The casts need the enumerators to be numbered without gaps from 0, as the lookup tables in
    // build_yoga do.
    s.flex_direction = static_cast<FlexDirection>(pick(0, 3));
    s.flex_wrap = static_cast<FlexWrap>(pick(0, 2));
    // Yoga spaces overflowing items around with negative gaps where CSS centres them; the
    // table covers space-around with room to spare.
    static const AlignContent justify[] = {AlignContent::FlexStart, AlignContent::FlexEnd, AlignContent::Center,
                                           AlignContent::SpaceBetween};
    s.justify_content = justify[pick(0, 3)];
    static const AlignItems items[] = {AlignItems::FlexStart, AlignItems::FlexEnd, AlignItems::Center,
                                       AlignItems::Stretch};
    s.align_items = items[pick(0, 3)];
    if (chance(30)) s.align_self = items[pick(0, 3)];
    static const AlignContent content[] = {AlignContent::FlexStart,    AlignContent::FlexEnd,
                                           AlignContent::Center,       AlignContent::Stretch,
                                           AlignContent::SpaceBetween, AlignContent::SpaceAround};
    s.align_content = content[pick(0, 5)];
    // Yoga aligns a single wrapped line as if the container did not wrap; CSS still applies
    // align-content to it. Stretch is the one value both agree on.
    if (s.flex_wrap != FlexWrap::NoWrap) s.align_content = AlignContent::Stretch;
    s.size = {length_or_auto(10, 120, 50, true), length_or_auto(10, 120, 50, true)};
    s.flex_grow = chance(50) ? 0.0f : amount(1, 3);
    s.flex_shrink = chance(40) ? 0.0f : amount(1, 3);
    // Yoga gives a lone item that can both grow and shrink a zero basis.
    if (s.flex_grow > 0) s.flex_shrink = 0;
    // Yoga resolves flexible lengths in two passes rather than by freezing violations: limits
    // go on items that neither grow nor shrink (the table covers clamped flexing).
    const bool rigid = s.flex_grow == 0 && s.flex_shrink == 0;
    s.min_size = {Dimension::length(0), Dimension::length(0)};
    if (rigid && chance(30)) s.min_size.width = Dimension::length(amount(0, 80));
    if (rigid && chance(30)) s.min_size.height = Dimension::length(amount(0, 80));
    // A maximum may fall below the minimum, say 20 against 80, so conflicting limits are compared
    // too.
    if (rigid && chance(30)) s.max_size.width = Dimension::length(amount(20, 150));
    if (rigid && chance(30)) s.max_size.height = Dimension::length(amount(20, 150));
    if (chance(50)) {
      s.margin = {Dimension::length(amount(0, 8)), Dimension::length(amount(0, 8)), Dimension::length(amount(0, 8)),
                  Dimension::length(amount(0, 8))};
    }
    // Yoga hands negative free space to auto margins; the table covers auto margins.
    if (chance(40)) {
      s.padding = {LengthPercentage::length(amount(0, 6)), LengthPercentage::length(amount(0, 6)),
                   LengthPercentage::length(amount(0, 6)), LengthPercentage::length(amount(0, 6))};
    }
    if (chance(20)) s.border.left = LengthPercentage::length(amount(1, 4));
    if (chance(20)) s.border.bottom = LengthPercentage::length(amount(1, 4));
    if (s.flex_shrink > 0) {
      // Yoga weighs shrinking by the border-box basis, CSS by the content-box basis; the CSS
      // cases cover padding on shrinking items.
      s.padding = {};
      s.border = {};
    }
    if (chance(30)) {
      // Yoga measures free space from a basis beyond the item's limits.
      s.flex_basis = length_or_auto(0, 100, 0, true);
      s.min_size = {Dimension::length(0), Dimension::length(0)};
      s.max_size = {};
    }
    // Runs after the sizes, margins and limits are drawn, because absolute resets some of them.
    if (chance(10)) absolute(s);
    if (chance(5)) {
      s.display = Display::None;
      s.flex_grow = 0;  // Yoga still counts a hidden item's grow factor
    }
  }

  // An absolutely positioned box with one inset on each axis, from either side.
  void absolute(Style& s) {
    // With a single inset on each axis the opposite one stays auto, so the box's size never comes
    // from stretching between two insets.
    s.position = Position::Absolute;
    s.inset = {};
    if (chance(50)) s.inset.left = Dimension::length(amount(0, 30));
    else s.inset.right = Dimension::length(amount(0, 30));
    if (chance(50)) s.inset.top = Dimension::length(amount(0, 30));
    else s.inset.bottom = Dimension::length(amount(0, 30));
    // Yoga ignores the margins of absolute boxes when clamping and resolves their percentages
    // against the content box, CSS against the padding box.
    s.margin = {Dimension::length(0), Dimension::length(0), Dimension::length(0), Dimension::length(0)};
    if (s.size.width.kind == Dimension::Kind::Percent) s.size.width = Dimension::auto_();
    if (s.size.height.kind == Dimension::Kind::Percent) s.size.height = Dimension::auto_();
  }

  // Seeded once in the constructor; the same seed and text setting repeat the same tree, which is
  // how a reported failure can be replayed.
  std::mt19937 rng_;
  bool text_;
  bool allow_percent_ = true;
};

TEST(FlexboxAgainstYoga, RandomTrees) {
  int failures = 0, skipped = 0;
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    for (bool rounded : {false, true}) {
      // Rounded runs go without text. With text off the chance for it is not drawn at all, so the
      // two trees of one seed can differ from the first leaf on, and a failure in one need not
      // appear in the other.
      RandomTrees gen(seed, !rounded);
      Box root = gen.tree(3);
      // The root is styled like any other box and may come out absolute, hidden, with margins or
      // as text. These lines undo that, so it fills the 400 x 300 handed to both engines.
      root.style.position = Position::Relative;
      root.style.display = Display::Flex;
      root.style.size = {Dimension::length(400), Dimension::length(300)};
      root.style.margin = {Dimension::length(0), Dimension::length(0), Dimension::length(0), Dimension::length(0)};
      root.style.inset = {};
      root.style.min_size = {Dimension::length(0), Dimension::length(0)};  // Yoga breaks lines before clamping it
      root.style.max_size = {};
      root.text.reset();
      auto ms = run_both(root, 400, 300, rounded, &skipped);
      // Each failing tree is counted but just the first five are printed. A skipped tree returns
      // an empty list and so is not a failure.
      if (!ms.empty() && ++failures <= 5)
        ADD_FAILURE() << "seed " << seed << (rounded ? " rounded" : "") << "\n" << dump(root) << describe(ms);
    }
  }
  // Catches failures beyond the five that were printed.
  EXPECT_EQ(failures, 0);
  // Guards against the skip rules quietly swallowing the test: of the 800 trees, two for each of
  // 400 seeds, fewer than a fifth may be left out.
  EXPECT_LT(skipped, 160) << "most trees are compared";
}

}  // namespace
}  // namespace flexlayout
