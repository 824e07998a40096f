/*
 * Folds an element's base and conditional refinements into one Style, later ones overriding the
 * fields they set. Without a drag the work has two steps: element_style_inputs turns the context's
 * answers into plain flags, and fold_element_style applies them. With a drag,
 * compute_element_style folds directly, because drag-over styles are built from the dragged value,
 * and it leaves out both hover styles. The two paths repeat the focus and press steps, so a change
 * of order must be made in both.
 */
#include "dore/style/element_style.h"

namespace dore {

namespace {
// An empty box is skipped even when its condition holds, so callers may pass the bare flag.
void refine_if(Style& style, const OptionalBox<StyleRefinement>& refinement, bool applies) {
  if (applies && refinement) style.refine(*refinement);
}
}  // namespace

Style compute_element_style(const ConditionalStyles& styles, ElementStyleContext& context) {
  if (!context.active_drag()) return fold_element_style(styles, element_style_inputs(styles, context));
  Style style;
  style.refine(styles.base_style);

  if (context.tracks_focus_handle()) {
    refine_if(style, styles.focus_within_style, styles.focus_within_style && context.contains_focus());
    bool focused = context.is_focused();
    refine_if(style, styles.focus_style, focused);
    refine_if(style, styles.keyboard_focus_style, focused && context.last_input_was_keyboard());
  }

  InteractiveStyleState* state = context.element_state();
  const DraggedValue* drag = context.active_drag();
  std::optional<bool> hitbox_hovered = context.hitbox_hovered();

  // Having a hitbox is enough to enter; it need not be hovered, since group styles and the drag
  // cursor apply away from the element too.
  if (hitbox_hovered) {
    if (context.accepts_drop(*drag)) {
      for (const auto& group_style : styles.group_drag_over_styles) {
        // A group without a hitbox counts as not hovered here, with no fallback to remembered
        // hover flags.
        if (group_style.type == drag->type && context.group_hitbox_hovered(group_style.group).value_or(false)) {
          style.refine(group_style.style);
        }
      }
      for (const auto& drag_style : styles.drag_over_styles) {
        if (drag_style.type == drag->type && *hitbox_hovered) style.refine(drag_style.build(drag->value));
      }
    }
    // Set outside the acceptance check, so a refused drag still shows its cursor, and it replaces
    // one set by the base style.
    style.mouse_cursor = drag->cursor;
  }

  if (state) {
    if (!state->pressed) state->pressed.emplace();
    if (styles.group_active_style && state->pressed->group_pressed) style.refine(styles.group_active_style->style);
    refine_if(style, styles.active_style, state->pressed->pressed);
  }
  return style;
}

ElementStyleInputs element_style_inputs(const ConditionalStyles& styles, ElementStyleContext& context) {
  ElementStyleInputs inputs;
  if (context.tracks_focus_handle()) {
    inputs.focus_within = styles.focus_within_style && context.contains_focus();
    inputs.focused = context.is_focused();
    inputs.keyboard_focused = inputs.focused && context.last_input_was_keyboard();
  }

  InteractiveStyleState* state = context.element_state();
  // Hover and press flags stay false here, so equal inputs do not mean equal styles while
  // `dragging` is set.
  if (context.active_drag()) {
    inputs.dragging = true;
    return inputs;
  }
  std::optional<bool> hitbox_hovered = context.hitbox_hovered();
  if (styles.group_hover_style) {
    // A known answer wins even when it is false; the remembered flag counts only when the group
    // has no hitbox.
    if (auto group = context.group_hitbox_hovered(styles.group_hover_style->group)) {
      inputs.group_hovered = *group;
    } else if (state && state->hover) {
      inputs.group_hovered = state->hover->group_hovered;
    }
  }
  if (styles.hover_style) {
    if (hitbox_hovered) {
      inputs.hovered = *hitbox_hovered;
    } else if (state && state->hover) {
      inputs.hovered = state->hover->hovered;
    }
  }

  if (state) {
    if (!state->pressed) state->pressed.emplace();
    inputs.group_pressed = state->pressed->group_pressed;
    inputs.pressed = state->pressed->pressed;
  }
  return inputs;
}

Style fold_element_style(const ConditionalStyles& styles, const ElementStyleInputs& inputs) {
  Style style;
  style.refine(styles.base_style);
  refine_if(style, styles.focus_within_style, inputs.focus_within);
  refine_if(style, styles.focus_style, inputs.focused);
  refine_if(style, styles.keyboard_focus_style, inputs.keyboard_focused);
  if (inputs.group_hovered && styles.group_hover_style) style.refine(styles.group_hover_style->style);
  refine_if(style, styles.hover_style, inputs.hovered);
  if (inputs.group_pressed && styles.group_active_style) style.refine(styles.group_active_style->style);
  refine_if(style, styles.active_style, inputs.pressed);
  return style;
}

}  // namespace dore
