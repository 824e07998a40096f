// Flexbox layouts compared with Yoga on a table of cases and on random trees. Yoga's defaults
// differ from CSS (column direction, flex-start lines, no shrinking, no automatic minimum
// size), so every property that differs is set on both sides.
#include <gtest/gtest.h>
#include <yoga/Yoga.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "flexlayout/tree/tree.h"

namespace flexlayout {
namespace {

struct Box {
  Style style;
  std::vector<Box> children;
};

Style flex() {
  Style s;
  s.display = Display::Flex;
  s.min_size = {Dimension::length(0), Dimension::length(0)};  // Yoga has no automatic minimum
  return s;
}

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
YGJustify yoga_justify(AlignContent a) {
  switch (a) {
    case AlignContent::FlexEnd: return YGJustifyFlexEnd;
    case AlignContent::Center: return YGJustifyCenter;
    case AlignContent::SpaceBetween: return YGJustifySpaceBetween;
    case AlignContent::SpaceAround: return YGJustifySpaceAround;
    default: return YGJustifyFlexStart;
  }
}

template <typename Points, typename Percent, typename Auto>
void set_dimension(YGNodeRef n, Dimension d, Points points, Percent percent, Auto automatic) {
  if (d.kind == Dimension::Kind::Length) points(n, d.value);
  else if (d.kind == Dimension::Kind::Percent) percent(n, d.value * 100.0f);
  else automatic(n);
}

YGNodeRef build_yoga(const Box& box, YGConfigRef config) {
  YGNodeRef n = YGNodeNewWithConfig(config);
  const Style& s = box.style;
  YGNodeStyleSetDisplay(n, s.display == Display::None ? YGDisplayNone : YGDisplayFlex);
  YGNodeStyleSetPositionType(n, s.position == Position::Absolute ? YGPositionTypeAbsolute : YGPositionTypeRelative);
  YGNodeStyleSetOverflow(n, s.overflow.x == Overflow::Hidden   ? YGOverflowHidden
                            : s.overflow.x == Overflow::Scroll ? YGOverflowScroll
                                                               : YGOverflowVisible);
  static const YGFlexDirection dirs[] = {YGFlexDirectionRow, YGFlexDirectionColumn, YGFlexDirectionRowReverse,
                                         YGFlexDirectionColumnReverse};
  YGNodeStyleSetFlexDirection(n, dirs[static_cast<int>(s.flex_direction)]);
  static const YGWrap wraps[] = {YGWrapNoWrap, YGWrapWrap, YGWrapWrapReverse};
  YGNodeStyleSetFlexWrap(n, wraps[static_cast<int>(s.flex_wrap)]);
  YGNodeStyleSetJustifyContent(n, yoga_justify(s.justify_content.value_or(AlignContent::FlexStart)));
  YGNodeStyleSetAlignItems(n, yoga_align(s.align_items.value_or(AlignItems::Stretch)));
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
  for (auto [edge, d] : margins) {
    if (d.kind == Dimension::Kind::Length) YGNodeStyleSetMargin(n, edge, d.value);
    else if (d.kind == Dimension::Kind::Percent) YGNodeStyleSetMarginPercent(n, edge, d.value * 100.0f);
    else YGNodeStyleSetMarginAuto(n, edge);
  }
  const std::pair<YGEdge, Dimension> insets[] = {{YGEdgeLeft, s.inset.left},
                                                 {YGEdgeRight, s.inset.right},
                                                 {YGEdgeTop, s.inset.top},
                                                 {YGEdgeBottom, s.inset.bottom}};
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
  YGNodeStyleSetBorder(n, YGEdgeLeft, s.border.left.value);
  YGNodeStyleSetBorder(n, YGEdgeRight, s.border.right.value);
  YGNodeStyleSetBorder(n, YGEdgeTop, s.border.top.value);
  YGNodeStyleSetBorder(n, YGEdgeBottom, s.border.bottom.value);
  for (uint32_t i = 0; i < box.children.size(); ++i) YGNodeInsertChild(n, build_yoga(box.children[i], config), i);
  return n;
}

NodeId build_tree(const Box& box, LayoutTree& tree) {
  std::vector<NodeId> children;
  for (const Box& c : box.children) children.push_back(build_tree(c, tree));
  return tree.new_node(box.style, children);
}

struct Mismatch {
  std::string path;
  Layout ours;
  Layout yoga;
};

void compare(const Box& box, NodeId id, YGNodeRef y, const LayoutTree& tree, bool rounded, const std::string& path,
             std::vector<Mismatch>& out) {
  if (box.style.display == Display::None) return;  // Yoga leaves hidden boxes where they were
  Layout ours = rounded ? tree.layout(id) : tree.unrounded_layout(id);
  Layout theirs{{YGNodeLayoutGetLeft(y), YGNodeLayoutGetTop(y)}, {YGNodeLayoutGetWidth(y), YGNodeLayoutGetHeight(y)}};
  auto near = [](float a, float b) { return std::abs(a - b) < 0.02f; };
  if (!near(ours.location.x, theirs.location.x) || !near(ours.location.y, theirs.location.y) ||
      !near(ours.size.width, theirs.size.width) || !near(ours.size.height, theirs.size.height))
    out.push_back({path, ours, theirs});
  for (uint32_t i = 0; i < box.children.size(); ++i)
    compare(box.children[i], tree.children(id)[i], YGNodeGetChild(y, i), tree, rounded, path + "/" + std::to_string(i),
            out);
}

// Lays the tree out with both engines at `width` x `height` and lists every box that differs.
std::vector<Mismatch> run_both(const Box& root, float width, float height, bool rounded = false) {
  std::unique_ptr<YGConfig, void (*)(YGConfigRef)> config(YGConfigNew(), YGConfigFree);
  YGConfigSetPointScaleFactor(config.get(), rounded ? 1.0f : 0.0f);
  YGNodeRef y = build_yoga(root, config.get());
  YGNodeCalculateLayout(y, width, height, YGDirectionLTR);
  LayoutTree tree;
  NodeId id = build_tree(root, tree);
  tree.compute_layout(id, {AvailableSpace::definite(width), AvailableSpace::definite(height)});
  std::vector<Mismatch> out;
  compare(root, id, y, tree, rounded, "", out);
  YGNodeFreeRecursive(y);
  return out;
}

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

Box sized(float w, float h, std::function<void(Style&)> edit = {}) {
  Box b{flex(), {}};
  b.style.size = {Dimension::length(w), Dimension::length(h)};
  if (edit) edit(b.style);
  return b;
}
Box with(std::function<void(Style&)> edit, std::vector<Box> children = {}) {
  Box b{flex(), std::move(children)};
  edit(b.style);
  return b;
}

std::string dim(Dimension d) {
  if (d.kind == Dimension::Kind::Auto) return "auto";
  if (d.kind == Dimension::Kind::Percent) return std::to_string(d.value * 100) + "%";
  return std::to_string(d.value);
}

// The properties of a tree that the random generator sets, for failure messages.
std::string dump(const Box& b, int indent = 0) {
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
         (s.display == Display::None ? " none" : "") + "\n";
  for (const Box& c : b.children) out += dump(c, indent + 2);
  return out;
}

struct TableCase {
  const char* name;
  Box root;
};

std::vector<TableCase> table() {
  auto root = [](std::function<void(Style&)> edit, std::vector<Box> children) {
    Box b = with(std::move(edit), std::move(children));
    b.style.size = {Dimension::length(300), Dimension::length(200)};
    return b;
  };
  auto grow = [](float g) { return [g](Style& s) { s.flex_grow = g; }; };
  return {
      {"row_fixed_children", root([](Style&) {}, {sized(50, 20), sized(70, 30)})},
      {"column", root([](Style& s) { s.flex_direction = FlexDirection::Column; }, {sized(50, 20), sized(70, 30)})},
      {"row_reverse",
       root([](Style& s) { s.flex_direction = FlexDirection::RowReverse; }, {sized(50, 20), sized(70, 30)})},
      {"column_reverse",
       root([](Style& s) { s.flex_direction = FlexDirection::ColumnReverse; }, {sized(50, 20), sized(70, 30)})},
      {"grow_shares_free_space", root([](Style&) {}, {with([](Style& s) {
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
      {"wrap", root(
                   [](Style& s) {
                     s.flex_wrap = FlexWrap::Wrap;
                     s.align_content = AlignContent::FlexStart;
                   },
                   {sized(120, 20), sized(120, 30), sized(120, 40), sized(120, 10)})},
      {"wrap_reverse", root(
                           [](Style& s) {
                             s.flex_wrap = FlexWrap::WrapReverse;
                             s.align_content = AlignContent::FlexStart;
                           },
                           {sized(120, 20), sized(120, 30), sized(120, 40)})},
      {"wrap_align_content_center", root(
                                        [](Style& s) {
                                          s.flex_wrap = FlexWrap::Wrap;
                                          s.align_content = AlignContent::Center;
                                        },
                                        {sized(200, 20), sized(200, 30)})},
      {"wrap_align_content_space_between", root(
                                               [](Style& s) {
                                                 s.flex_wrap = FlexWrap::Wrap;
                                                 s.align_content = AlignContent::SpaceBetween;
                                               },
                                               {sized(200, 20), sized(200, 30), sized(200, 30)})},
      {"wrap_align_content_stretch", root(
                                         [](Style& s) {
                                           s.flex_wrap = FlexWrap::Wrap;
                                           s.align_content = AlignContent::Stretch;
                                         },
                                         {with([](Style& s) { s.size.width = Dimension::length(200); }),
                                          with([](Style& s) { s.size.width = Dimension::length(200); })})},
      {"auto_margins_main",
       root([](Style&) {}, {sized(50, 20, [](Style& s) { s.margin.left = Dimension::auto_(); }), sized(50, 20)})},
      {"auto_margins_both", root([](Style&) {}, {sized(50, 20,
                                                       [](Style& s) {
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
                                        s.margin.left = Dimension::percent(0.1f);
                                        s.padding.top = LengthPercentage::percent(0.1f);
                                      })})},
      {"percent_basis", root([](Style&) {}, {with([](Style& s) { s.flex_basis = Dimension::percent(0.3f); })})},
      {"absolute_insets",
       root(
           [](Style& s) {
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
                                                       s.inset.left = Dimension::length(5);
                                                       s.inset.top = Dimension::length(7);
                                                     }),
                                               sized(50, 20,
                                                     [](Style& s) {
                                                       s.inset.right = Dimension::length(5);
                                                       s.inset.bottom = Dimension::length(7);
                                                     })})},
      {"aspect_ratio", root([](Style& s) { s.align_items = AlignItems::FlexStart; }, {with([](Style& s) {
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

TEST(FlexboxAgainstYoga, TableOfCases) {
  for (const TableCase& c : table()) {
    SCOPED_TRACE(c.name);
    auto ms = run_both(c.root, 300, 200);
    EXPECT_TRUE(ms.empty()) << describe(ms);
  }
}

// Random trees, restricted to what both engines define alike.
class RandomTrees {
 public:
  explicit RandomTrees(uint32_t seed) : rng_(seed) {}

  // Percentages only where the parent is definite: Yoga resolves them against space that
  // CSS treats as indefinite.
  Box tree(int depth, bool root = true) {
    Box b{flex(), {}};
    allow_percent_ = true;
    style(b.style);
    if (depth > 0) {
      int n = pick(0, 4);
      // Yoga sizes a content-sized container from its children in a way of its own (with the
      // space offered rather than the max-content size), so containers below the root get
      // a fixed size.
      if (n > 0 && !root) {
        b.style.size = {Dimension::length(amount(20, 200)), Dimension::length(amount(20, 200))};
        b.style.flex_grow = b.style.flex_shrink = 0;
        b.style.flex_basis = Dimension::auto_();
        b.style.min_size = {Dimension::length(0), Dimension::length(0)};
        b.style.max_size = {};
      }
      for (int i = 0; i < n; ++i) b.children.push_back(tree(depth - 1, false));
    }
    // Yoga sizes a lone wrapped line to the container, CSS to its items: keep items at the
    // line's start, where both agree.
    if (b.style.flex_wrap != FlexWrap::NoWrap) {
      b.style.align_items = AlignItems::FlexStart;
      for (Box& c : b.children) {
        c.style.align_self.reset();
        // and sizes wrapped lines from the items' margins differently.
        c.style.margin = {Dimension::length(0), Dimension::length(0), Dimension::length(0), Dimension::length(0)};
      }
    }
    return b;
  }

 private:
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool chance(int percent) { return pick(1, 100) <= percent; }
  float amount(int lo, int hi) { return static_cast<float>(pick(lo, hi)); }

  Dimension length_or_auto(int lo, int hi, int auto_percent, bool allow_percent) {
    if (chance(auto_percent)) return Dimension::auto_();
    if (allow_percent && allow_percent_ && chance(20)) return Dimension::percent(amount(10, 90) / 100.0f);
    return Dimension::length(amount(lo, hi));
  }

  void style(Style& s) {
    s.flex_direction = static_cast<FlexDirection>(pick(0, 3));
    // Yoga mirrors wrap-reverse lines without their cross margins; the table covers it.
    s.flex_wrap = static_cast<FlexWrap>(pick(0, 1));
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
    if (rigid && chance(30)) s.min_size.width = Dimension::length(amount(0, 80));
    if (rigid && chance(30)) s.min_size.height = Dimension::length(amount(0, 80));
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
      // Yoga weighs shrinking by the border-box basis, CSS by the content-box basis.
      s.padding = {};
      s.border = {};
    }
    if (chance(30)) {
      // Yoga measures free space from a basis beyond the item's limits.
      s.flex_basis = length_or_auto(0, 100, 0, true);
      s.min_size = {Dimension::length(0), Dimension::length(0)};
      s.max_size = {};
    }
    if (chance(10)) {
      s.position = Position::Absolute;
      s.inset.left = Dimension::length(amount(0, 30));
      s.inset.top = Dimension::length(amount(0, 30));
      // Yoga prefers the right inset in row-reverse; the table covers both insets set.
      // Yoga ignores the margins of absolute boxes when clamping and resolves their
      // percentages against the content box, CSS against the padding box.
      s.margin = {Dimension::length(0), Dimension::length(0), Dimension::length(0), Dimension::length(0)};
      if (s.size.width.kind == Dimension::Kind::Percent) s.size.width = Dimension::auto_();
      if (s.size.height.kind == Dimension::Kind::Percent) s.size.height = Dimension::auto_();
    }
    if (chance(5)) {
      s.display = Display::None;
      s.flex_grow = 0;  // Yoga still counts a hidden item's grow factor
    }
  }

  std::mt19937 rng_;
  bool allow_percent_ = true;
};

TEST(FlexboxAgainstYoga, RandomTrees) {
  int failures = 0;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    RandomTrees gen(seed);
    Box root = gen.tree(3);
    root.style.position = Position::Relative;
    root.style.display = Display::Flex;
    root.style.size = {Dimension::length(400), Dimension::length(300)};
    root.style.margin = {Dimension::length(0), Dimension::length(0), Dimension::length(0), Dimension::length(0)};
    root.style.inset = {};
    root.style.min_size = {Dimension::length(0), Dimension::length(0)};  // Yoga breaks lines before clamping the root
    root.style.max_size = {};
    auto ms = run_both(root, 400, 300);
    if (!ms.empty() && ++failures <= 5) ADD_FAILURE() << "seed " << seed << "\n" << dump(root) << describe(ms);
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace flexlayout
