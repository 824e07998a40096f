// The style of an interactive element for the current frame: its base refinement and its
// conditional refinements folded over `Style{}` in a fixed order, later ones winning field by
// field. From lowest to highest precedence: base, focus-within, focus, keyboard focus, group
// hover, hover, drag over (group ones, then the element's), group active, active.
//
// What holds at the moment (focus, hover, presses, an active drag) is asked of an
// `ElementStyleContext`, which the element's interactivity answers from its window and app;
// absent handles, hitboxes, groups or states simply skip their steps.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "dore/entity/type_id.h"
#include "dore/shared_string/shared_string.h"
#include "dore/style/optional_box.h"
#include "dore/style/style.h"

namespace dore {

// A refinement that applies while the named group (an ancestor's hitbox) is hovered or pressed.
struct GroupStyle {
  SharedString group;
  StyleRefinement style;
};

// The value being dragged across the window, seen through its type.
struct DraggedValue {
  TypeId type;
  const void* value = nullptr;
  std::optional<CursorStyle> cursor;
};

// Applies while a value of `type` is dragged over the named group's hitbox.
struct GroupDragStyle {
  TypeId type;
  SharedString group;
  StyleRefinement style;
};

// Applies while a value of `type` is dragged over the element; built from the dragged value.
struct DragOverStyle {
  TypeId type;
  std::function<StyleRefinement(const void* value)> build;

  template <typename T, typename F>
  static DragOverStyle of(F build) {
    return {type_id_of<T>(),
            [build = std::move(build)](const void* value) { return build(*static_cast<const T*>(value)); }};
  }
};

// The conditional refinements are boxed: most elements have none, and an element is moved at
// every step of its builder.
struct ConditionalStyles {
  StyleRefinement base_style;
  OptionalBox<StyleRefinement> focus_within_style;
  OptionalBox<StyleRefinement> focus_style;
  OptionalBox<StyleRefinement> keyboard_focus_style;
  OptionalBox<GroupStyle> group_hover_style;
  OptionalBox<StyleRefinement> hover_style;
  std::vector<GroupDragStyle> group_drag_over_styles;
  std::vector<DragOverStyle> drag_over_styles;
  OptionalBox<GroupStyle> group_active_style;
  OptionalBox<StyleRefinement> active_style;
};

// What an element keeps from frame to frame about hovering and pressing.
struct ElementHoverState {
  bool group_hovered = false;
  bool hovered = false;
};
struct ElementPressedState {
  bool group_pressed = false;
  bool pressed = false;
};
struct InteractiveStyleState {
  std::optional<ElementHoverState> hover;
  std::optional<ElementPressedState> pressed;  // created empty when the style first asks
};

class ElementStyleContext {
 public:
  virtual ~ElementStyleContext() = default;

  // Focus: asked only when the element tracks a focus handle.
  virtual bool tracks_focus_handle() const = 0;
  virtual bool contains_focus() const = 0;  // the focused element is this one or inside it
  virtual bool is_focused() const = 0;
  virtual bool last_input_was_keyboard() const = 0;

  // None when the element has no hitbox in this frame.
  virtual std::optional<bool> hitbox_hovered() const = 0;
  // None when the group registered no hitbox in this frame.
  virtual std::optional<bool> group_hitbox_hovered(const SharedString& group) const = 0;

  // The element's state across frames, none for an element without one.
  virtual InteractiveStyleState* element_state() = 0;

  // The app's active drag, none when nothing is dragged.
  virtual const DraggedValue* active_drag() const = 0;
  // The element's drop predicate; without one every drag is accepted.
  virtual bool accepts_drop(const DraggedValue& drag) const = 0;
};

Style compute_element_style(const ConditionalStyles& styles, ElementStyleContext& context);

// The answers a style computation takes from its context, for the case without an active drag:
// with no drag the style is a function of the styles and these answers alone, so a phase whose
// answers equal an earlier phase's can keep that phase's style.
struct ElementStyleInputs {
  // A drag was active: the style also depends on the dragged value, and is not kept.
  bool dragging = false;
  bool focus_within = false;
  bool focused = false;
  bool keyboard_focused = false;
  bool group_hovered = false;
  bool hovered = false;
  bool group_pressed = false;
  bool pressed = false;

  bool operator==(const ElementStyleInputs&) const = default;
};

// Asks the context what the style depends on, as compute_element_style does.
ElementStyleInputs element_style_inputs(const ConditionalStyles& styles, ElementStyleContext& context);
// The style for answers without a drag (`inputs.dragging` false).
Style fold_element_style(const ConditionalStyles& styles, const ElementStyleInputs& inputs);

}  // namespace dore
