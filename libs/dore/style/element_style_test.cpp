/*
 * Checks the precedence and the conditions of element styles without a window. FakeContext answers
 * the style code's questions from plain fields, context_with sets those fields for a list of
 * conditions, and ranked_styles gives each condition a flex_grow equal to its rank. The flex_grow
 * of the computed style therefore tells which refinement won. Later tests cover the inputs used
 * for keeping a style between phases, and the value semantics of the boxed styles.
 */
#include "dore/style/element_style.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace dore {
namespace {

// The type that tests drag; its weight becomes the flex_grow of a built drag-over style, which
// shows that the builder received the real value.
struct Payload {
  float weight = 0;
};
// Never dragged, so a style registered for it must stay out of the result.
struct OtherPayload {};

// Answers from plain fields, as a window would from its frame.
class FakeContext : public ElementStyleContext {
 public:
  bool tracks_focus = true;
  bool contains = false;
  bool focused = false;
  bool keyboard = false;
  // Empty means no hitbox in this frame, which differs from false: only the empty case falls back
  // to the remembered hover flags.
  std::optional<bool> hitbox;
  std::map<std::string, bool> groups;  // groups with a hitbox, and whether it is hovered
  std::optional<InteractiveStyleState> state;
  std::optional<DraggedValue> drag;
  bool accepts = true;

  bool tracks_focus_handle() const override { return tracks_focus; }
  bool contains_focus() const override { return contains; }
  bool is_focused() const override { return focused; }
  bool last_input_was_keyboard() const override { return keyboard; }
  std::optional<bool> hitbox_hovered() const override { return hitbox; }
  std::optional<bool> group_hitbox_hovered(const SharedString& group) const override {
    // A name missing from the map gives no answer, while an entry holding false is a known group
    // that is not hovered.
    auto it = groups.find(group.str());
    if (it == groups.end()) return std::nullopt;
    return it->second;
  }
  // Points into this object, so changes made by the style code, such as creating the pressed
  // state, can be read back from `state`.
  InteractiveStyleState* element_state() override { return state ? &*state : nullptr; }
  const DraggedValue* active_drag() const override { return drag ? &*drag : nullptr; }
  bool accepts_drop(const DraggedValue&) const override { return accepts; }
};

// Sets a single field, so whichever marked refinement is applied last decides flex_grow and the
// others leave no trace.
StyleRefinement marked(float marker) {
  StyleRefinement refinement;
  refinement.flex_grow = marker;
  return refinement;
}

// Every conditional style marks flex_grow with its rank: 1 base ... 9 active.
ConditionalStyles ranked_styles() {
  // Both group styles name "card", the group that context_with hovers. Group drag-over styles stay
  // empty and have no rank here.
  ConditionalStyles styles;
  styles.base_style = marked(1);
  styles.focus_within_style = marked(2);
  styles.focus_style = marked(3);
  styles.keyboard_focus_style = marked(4);
  styles.group_hover_style = GroupStyle{SharedString::from_static("card"), marked(5)};
  styles.hover_style = marked(6);
  styles.drag_over_styles.push_back(DragOverStyle::of<Payload>([](const Payload&) { return marked(7); }));
  styles.group_active_style = GroupStyle{SharedString::from_static("card"), marked(8)};
  styles.active_style = marked(9);
  return styles;
}

// Values start at 2 because rank 1 is the base style, which has no condition. They must match the
// numbers in ranked_styles, since tests compare flex_grow with the enumerator itself.
enum Condition { kFocusWithin = 2, kFocus, kKeyboardFocus, kGroupHover, kHover, kDragOver, kGroupActive, kActive };

// Lives at namespace scope because DraggedValue keeps only a pointer, which must stay valid after
// context_with returns its context.
Payload dragged_payload{3};

FakeContext context_with(std::initializer_list<Condition> conditions) {
  FakeContext context;
  // The state exists but its hover and pressed parts start empty, as for an element that has not
  // been asked for its style yet.
  context.state = InteractiveStyleState{};
  for (Condition condition : conditions) {
    switch (condition) {
      case kFocusWithin: context.contains = true; break;
      // Focus on the element also counts as focus inside it, so the focus-within style applies as
      // well and must lose to the higher rank.
      case kFocus: context.focused = context.contains = true; break;
      case kKeyboardFocus: context.focused = context.contains = context.keyboard = true; break;
      case kGroupHover: context.groups["card"] = true; break;
      case kHover: context.hitbox = true; break;
      case kDragOver:
        // Drag styles need a hitbox and the element's own also need it hovered, so a drag alone
        // would leave flex_grow at 1.
        context.hitbox = true;
        context.drag = DraggedValue{type_id_of<Payload>(), &dragged_payload, CursorStyle::DragCopy};
        break;
      // Replaces the whole pressed state, as the active case does, so listing both keeps only the
      // last one's flag.
      case kGroupActive: context.state->pressed = ElementPressedState{true, false}; break;
      case kActive: context.state->pressed = ElementPressedState{false, true}; break;
    }
  }
  return context;
}

// Starts from the bare base style, then turns on one condition at a time. For example, kHover has
// value 6 and must give flex_grow 6.
TEST(ElementStyle, EachConditionAppliesItsStyleAlone) {
  auto styles = ranked_styles();
  FakeContext none = context_with({});
  EXPECT_EQ(compute_element_style(styles, none).flex_grow, 1);
  for (Condition condition :
       {kFocusWithin, kFocus, kKeyboardFocus, kGroupHover, kHover, kDragOver, kGroupActive, kActive}) {
    FakeContext context = context_with({condition});
    EXPECT_EQ(compute_element_style(styles, context).flex_grow, static_cast<float>(condition)) << condition;
  }
}

// Conditions are combined and the highest rank must win: keyboard focus (4) with group hover (5)
// gives 5, and a drag over (7) with a group press (8) gives 8.
TEST(ElementStyle, LaterConditionsWinOverEarlierOnes) {
  auto styles = ranked_styles();
  struct Case {
    std::initializer_list<Condition> conditions;
    float winner;
  };
  const Case cases[] = {
      {{kFocusWithin, kFocus}, 3},   {{kKeyboardFocus, kGroupHover}, 5}, {{kFocus, kHover}, 6},
      {{kGroupHover, kHover}, 6},    {{kDragOver, kGroupActive}, 8},     {{kHover, kGroupActive, kActive}, 9},
      {{kKeyboardFocus, kHover}, 6},
  };
  for (const auto& c : cases) {
    FakeContext context = context_with(c.conditions);
    if (std::find(c.conditions.begin(), c.conditions.end(), kGroupActive) != c.conditions.end() &&
        std::find(c.conditions.begin(), c.conditions.end(), kActive) != c.conditions.end()) {
      // Sets both flags again, because context_with left only the last one. Without this the case
      // would not show that active (9) beats group active (8).
      context.state->pressed = ElementPressedState{true, true};
    }
    EXPECT_EQ(compute_element_style(styles, context).flex_grow, c.winner);
  }
}

// Refining works field by field, but a list is one field: the two base shadows are replaced by the
// single hover shadow, not joined with it. Nested text fields merge one by one, so the hover
// colour and the base font family both survive.
TEST(ElementStyle, HoverOverridesOnlyTheFieldsItSets) {
  ConditionalStyles styles;
  styles.base_style.background = Background{Hsla::white()};
  styles.base_style.border_color = Hsla::black();
  styles.base_style.box_shadow =
      std::vector<BoxShadow>{{px(1), Hsla::black(), false, {}, px(0)}, {px(2), Hsla::black(), false, {}, px(0)}};
  styles.base_style.text.font_family = SharedString::from_static("Plex Sans");
  // The box starts empty and must be filled before its fields can be set through the arrow.
  styles.hover_style.emplace();
  styles.hover_style->background = Background{Hsla::black()};
  styles.hover_style->box_shadow = std::vector<BoxShadow>{{px(9), Hsla::white(), true, {}, px(0)}};
  styles.hover_style->text.color = Hsla::white();

  FakeContext context = context_with({kHover});
  Style style = compute_element_style(styles, context);
  EXPECT_EQ(style.background, Background{Hsla::black()});
  EXPECT_EQ(style.border_color, Hsla::black());
  ASSERT_EQ(style.box_shadow.size(), 1u);
  EXPECT_EQ(style.box_shadow[0].blur_radius, px(9));
  EXPECT_EQ(style.text.color, Hsla::white());
  EXPECT_EQ(style.text.font_family, SharedString::from_static("Plex Sans"));
}

TEST(ElementStyle, WithoutAFocusHandleFocusStylesNeverApply) {
  auto styles = ranked_styles();
  FakeContext context = context_with({kKeyboardFocus});
  // Focused, contains-focus and keyboard are all still true, so only the missing handle can keep
  // ranks 2 to 4 out.
  context.tracks_focus = false;
  EXPECT_EQ(compute_element_style(styles, context).flex_grow, 1);
}

TEST(ElementStyle, ADragSuppressesHoverAndSetsTheDragCursor) {
  auto styles = ranked_styles();
  // With rank 7 gone, a hover style that slipped through would show as 5 or 6 instead of the
  // base's 1.
  styles.drag_over_styles.clear();
  styles.base_style.mouse_cursor = CursorStyle::PointingHand;
  // kDragOver comes with both hover conditions, so the group and the element are truly hovered
  // while the drag is active.
  FakeContext context = context_with({kGroupHover, kHover, kDragOver});
  Style style = compute_element_style(styles, context);
  EXPECT_EQ(style.flex_grow, 1);
  EXPECT_EQ(style.mouse_cursor, CursorStyle::DragCopy);
}

TEST(ElementStyle, DragOverStylesNeedTheTypeAndAcceptanceAndBuildFromTheValue) {
  ConditionalStyles styles;
  // The mismatched type comes first with a large marker, so applying it would be noticed unless a
  // later style covered it.
  styles.drag_over_styles.push_back(DragOverStyle::of<OtherPayload>([](const OtherPayload&) { return marked(50); }));
  styles.drag_over_styles.push_back(DragOverStyle::of<Payload>([](const Payload& p) { return marked(p.weight); }));
  styles.group_drag_over_styles.push_back({type_id_of<Payload>(), SharedString::from_static("list"), marked(20)});

  FakeContext over = context_with({kDragOver});
  // The matching builder returns the payload's weight, 3. The "list" group has no hitbox in this
  // context, so its 20 does not apply.
  EXPECT_EQ(compute_element_style(styles, over).flex_grow, 3);

  FakeContext group_only = context_with({kDragOver});
  // The element still has a hitbox but is not hovered, so its own drag-over style drops out while
  // the group's remains.
  group_only.hitbox = false;
  group_only.groups["list"] = true;
  EXPECT_EQ(compute_element_style(styles, group_only).flex_grow, 20);

  FakeContext refused = context_with({kDragOver});
  refused.accepts = false;
  Style style = compute_element_style(styles, refused);
  // Nothing refines flex_grow after the refusal, so it keeps the default of Style, while the
  // cursor is set all the same.
  EXPECT_EQ(style.flex_grow, 0);
  EXPECT_EQ(style.mouse_cursor, CursorStyle::DragCopy);
}

// Uses ranks 5 and 6 to tell the two remembered flags apart, each set alone while neither the
// group nor the element has a hitbox.
TEST(ElementStyle, HoverFallsBackToTheElementStateWithoutAHitbox) {
  auto styles = ranked_styles();
  FakeContext context = context_with({});
  context.state->hover = ElementHoverState{true, false};
  EXPECT_EQ(compute_element_style(styles, context).flex_grow, 5);
  context.state->hover = ElementHoverState{false, true};
  EXPECT_EQ(compute_element_style(styles, context).flex_grow, 6);

  // A known group hitbox, or the element's own, decides over the remembered flags.
  context.groups["card"] = false;
  context.hitbox = false;
  context.state->hover = ElementHoverState{true, true};
  // Both remembered flags are true, yet the known false answers win and only the base style is
  // left.
  EXPECT_EQ(compute_element_style(styles, context).flex_grow, 1);
}

TEST(ElementStyle, PressedStateIsCreatedOnFirstUse) {
  auto styles = ranked_styles();
  FakeContext context = context_with({});
  ASSERT_FALSE(context.state->pressed.has_value());
  // Called for its side effect on the context; the returned style does not matter here.
  compute_element_style(styles, context);
  EXPECT_TRUE(context.state->pressed.has_value());

  FakeContext stateless = context_with({});
  // An element without state gives a null pointer, which must skip the press styles and the
  // creation of the pressed state.
  stateless.state.reset();
  EXPECT_EQ(compute_element_style(styles, stateless).flex_grow, 1);
}

// A phase keeps an earlier phase's style when their inputs are equal, so every condition that
// changes the style must change the inputs.
TEST(ElementStyleInputs, EveryConditionOutsideADragShowsInTheInputs) {
  auto styles = ranked_styles();
  FakeContext none = context_with({});
  const ElementStyleInputs plain = element_style_inputs(styles, none);
  EXPECT_FALSE(plain.dragging);
  EXPECT_EQ(fold_element_style(styles, plain).flex_grow, 1);
  for (Condition condition : {kFocusWithin, kFocus, kKeyboardFocus, kGroupHover, kHover, kGroupActive, kActive}) {
    FakeContext context = context_with({condition});
    const ElementStyleInputs inputs = element_style_inputs(styles, context);
    // An input equal to the plain one would let a phase keep a style that no longer fits. The fold
    // after it shows that the flags alone are enough to rebuild the right style.
    EXPECT_NE(inputs, plain) << condition;
    EXPECT_EQ(fold_element_style(styles, inputs).flex_grow, static_cast<float>(condition)) << condition;
  }
}

// Two drags can give equal inputs and still different styles, so callers must look at `dragging`
// before they reuse a style.
TEST(ElementStyleInputs, AnActiveDragIsMarkedSoItsStyleIsNeverKept) {
  auto styles = ranked_styles();
  FakeContext over = context_with({kDragOver});
  EXPECT_TRUE(element_style_inputs(styles, over).dragging);
  // Away from the element the drag still marks the inputs: the drag cursor depends on it too.
  FakeContext away = context_with({kDragOver});
  away.hitbox = false;
  EXPECT_TRUE(element_style_inputs(styles, away).dragging);
}

// The conditional styles are held apart from the element; a copied element must still own its
// own, and a moved one must take them along.
TEST(ConditionalStylesValue, CopiesOwnTheirStylesAndMovesHandThemOver) {
  auto styles = ranked_styles();
  ConditionalStyles copy = styles;
  // Writes through the copy's boxes. If the copy shared them with the source, the source's 6 and 5
  // would change too.
  copy.hover_style->flex_grow = 60;
  copy.group_hover_style->style.flex_grow = 50;
  copy.active_style = std::nullopt;
  EXPECT_EQ(styles.hover_style->flex_grow, 6);
  EXPECT_EQ(styles.group_hover_style->style.flex_grow, 5);
  ASSERT_TRUE(styles.active_style);
  EXPECT_EQ(styles.active_style->flex_grow, 9);

  ConditionalStyles moved = std::move(copy);
  // Checks both a filled and a cleared box after the move: 60 was set on the copy, and its active
  // style had been removed.
  ASSERT_TRUE(moved.hover_style);
  EXPECT_EQ(moved.hover_style->flex_grow, 60);
  EXPECT_FALSE(moved.active_style);

  // Assigned from an optional as from a value; an absent optional clears the style.
  moved.focus_style = std::optional<StyleRefinement>(marked(30));
  EXPECT_EQ(moved.focus_style->flex_grow, 30);
  moved.focus_style = std::optional<StyleRefinement>();
  EXPECT_FALSE(moved.focus_style);
  // Focused, the focus-within style (2) is now the highest that applies.
  FakeContext focused = context_with({kFocus});
  EXPECT_EQ(fold_element_style(moved, element_style_inputs(moved, focused)).flex_grow, 2);
}

}  // namespace
}  // namespace dore
