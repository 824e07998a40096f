#include "dore/style/element_style.h"

namespace dore {

namespace {
void refine_if(Style& style, const std::optional<StyleRefinement>& refinement, bool applies) {
  if (applies && refinement) style.refine(*refinement);
}
}  // namespace

Style compute_element_style(const ConditionalStyles& styles, ElementStyleContext& context) {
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

  if (!drag) {
    if (styles.group_hover_style) {
      bool hovered = false;
      if (auto group = context.group_hitbox_hovered(styles.group_hover_style->group)) {
        hovered = *group;
      } else if (state && state->hover) {
        hovered = state->hover->group_hovered;
      }
      if (hovered) style.refine(styles.group_hover_style->style);
    }
    if (styles.hover_style) {
      bool hovered = false;
      if (hitbox_hovered) {
        hovered = *hitbox_hovered;
      } else if (state && state->hover) {
        hovered = state->hover->hovered;
      }
      if (hovered) style.refine(*styles.hover_style);
    }
  } else if (hitbox_hovered) {
    if (context.accepts_drop(*drag)) {
      for (const auto& group_style : styles.group_drag_over_styles) {
        if (group_style.type == drag->type && context.group_hitbox_hovered(group_style.group).value_or(false)) {
          style.refine(group_style.style);
        }
      }
      for (const auto& drag_style : styles.drag_over_styles) {
        if (drag_style.type == drag->type && *hitbox_hovered) style.refine(drag_style.build(drag->value));
      }
    }
    style.mouse_cursor = drag->cursor;
  }

  if (state) {
    if (!state->pressed) state->pressed.emplace();
    if (styles.group_active_style && state->pressed->group_pressed) style.refine(styles.group_active_style->style);
    refine_if(style, styles.active_style, state->pressed->pressed);
  }
  return style;
}

}  // namespace dore
