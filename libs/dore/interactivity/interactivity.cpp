/*
 * Takes an interactive block through the phases of a frame: request_layout, prepaint and paint, in
 * that order. Each phase borrows the element's persistent state by id, computes the style and runs
 * the caller's content inside the scopes the style asks for. Focus handle, scroll cell and
 * computed style are kept on the block by earlier phases for the later ones. Without an id there
 * is no persistent state, and what depends on it, such as tooltips, is left out.
 */
#include "dore/interactivity/interactivity.h"

#include <cmath>
#include <limits>

#include "dore/input/app_input.h"
#include "dore/scene/paint.h"
#include "dore/style/style_paint.h"
#include "dore/div/div.h"
#include "dore/window/element_bounds_sink.h"
#include "dore/window/focus_reveal.h"
#include "dore/window/window.h"
#include "xlog/log/log.h"

namespace dore {
namespace {

constexpr std::string_view kTarget = "dore::components::interactive::interactivity";

std::string debug_id(const std::optional<UniqueElementId>& id) { return id ? "Some(" + id->debug() + ")" : "None"; }

// Answers the style computation's questions from the window and the app.
class StyleQuery final : public ElementStyleContext {
 public:
  // Copies hover and pressed flags out of the shared cells; a cell that does not exist yet leaves
  // its field unset. The drag value is held by raw pointer, so a query must not outlive the call
  // it serves.
  StyleQuery(const Interactivity& block, std::optional<HitboxId> hitbox, InteractiveElementState* state, Window& window,
             App& app)
      : block_(block), hitbox_(hitbox), state_(state), window_(window), app_(app) {
    if (state_) {
      if (state_->hover_state)
        style_state_.hover = ElementHoverState{state_->hover_state->group, state_->hover_state->element};
      if (state_->clicked_state) {
        style_state_.pressed = ElementPressedState{state_->clicked_state->group, state_->clicked_state->element};
      }
    }
    if (const auto& drag = dore::active_drag(app_))
      dragged_ = DraggedValue{drag->type, drag->value.get(), drag->cursor_style};
  }

  bool tracks_focus_handle() const override { return block_.focus_handle.has_value(); }
  bool contains_focus() const override {
    std::optional<FocusId> focused = window_.focused();
    return focused && window_.rendered_frame().dispatch_tree.focus_contains(*focused, block_.focus_handle->id());
  }
  bool is_focused() const override { return window_.focused() == block_.focus_handle->id(); }
  bool last_input_was_keyboard() const override { return window_.input_state().last_input_was_keyboard; }
  // Empty means the hitbox is not known, which differs from not hovered: layout and prepaint
  // compute the style without one.
  std::optional<bool> hitbox_hovered() const override {
    if (!hitbox_) return std::nullopt;
    return hitbox_->is_hovered(window_);
  }
  // Looks at the innermost open block of the group. Paint pushes a group's hitbox before the
  // content and pops it afterwards, so outside such a block the answer is empty.
  std::optional<bool> group_hitbox_hovered(const SharedString& group) const override {
    std::optional<HitboxId> top = group_hitboxes(app_).top(group);
    if (!top) return std::nullopt;
    return top->is_hovered(window_);
  }
  InteractiveStyleState* element_state() override { return state_ ? &style_state_ : nullptr; }
  const DraggedValue* active_drag() const override { return dragged_ ? &*dragged_ : nullptr; }
  bool accepts_drop(const DraggedValue& drag) const override {
    return !block_.drop_filter || (*block_.drop_filter)(drag.value, window_, app_);
  }

  // The pressed cell is created whenever the style is computed with state.
  void write_back() {
    if (!state_) return;
    if (!state_->clicked_state) state_->clicked_state = std::make_shared<ClickedState>();
  }

 private:
  const Interactivity& block_;
  std::optional<HitboxId> hitbox_;
  InteractiveElementState* state_;
  Window& window_;
  App& app_;
  InteractiveStyleState style_state_;
  std::optional<DraggedValue> dragged_;
};

// Runs `work(InteractiveElementState*)` inside the element-state access when there is an id.
template <typename F>
auto with_interactive_state(const std::optional<UniqueElementId>& id, Window& window, F&& work) {
  // An empty slot stands for an element without id, for which work gets null; an empty value
  // inside it is an id without stored state, which starts from a default. The state is moved out
  // for the call and handed back with the result, so work must return a value and not keep the
  // pointer.
  return window.with_optional_element_state<InteractiveElementState>(
      id, [&](std::optional<std::optional<InteractiveElementState>> slot, Window&) {
        std::optional<InteractiveElementState> state;
        if (slot) state.emplace(slot->has_value() ? std::move(**slot) : InteractiveElementState{});
        auto result = work(state ? &*state : nullptr);
        return std::pair{std::move(result), std::move(state)};
      });
}

std::optional<TextStyleRefinement> text_refinement(const Style& style) {
  if (style.text.is_empty()) return std::nullopt;
  return style.text;
}

// Reads the window's current mask, opacity and transformation, so it has to be called anew inside
// the scopes that apply to the primitive.
PaintContext paint_context(Window& window) {
  return PaintContext{window.scale_factor(), window.content_mask(), window.element_opacity(), window.transformation()};
}

// Scrolls the block's element so that what its content asked to see comes into view. The content
// is already placed at the old offset, so the new one shows from the next frame on; the request
// goes on, moved with the content, to the scrolling elements around this one.
void follow_autoscroll(Interactivity& block, const Style& style, Bounds<Pixels> bounds,
                       std::optional<Bounds<Pixels>> earlier, Window& window) {
  // Taking the request clears it. If the content asked for nothing, the request set aside before
  // the content ran is restored for the scrollers outside.
  std::optional<Bounds<Pixels>> request = window.take_autoscroll_request();
  if (!request) {
    if (earlier) window.request_autoscroll(*earlier);
    return;
  }
  Point<Pixels>& offset = *block.scroll_offset;
  Point<Pixels> current = offset;
  Point<Pixels> wanted = current;
  // The request is in scrolled coordinates; subtracting the offset gives its place in the
  // unscrolled content. With an offset of -100, a request at y 250 lies at 350. If the offset
  // becomes -150, moved is -50 and the request is passed on at 200.
  reveal_child(wanted, Bounds<Pixels>{request->origin - current, request->size}, bounds, style.overflow,
               ScrollReveal::IntoView);
  wanted = clamp_scroll_offset(wanted, style, bounds, block.content_size, window.rem_size());
  Point<Pixels> moved = wanted - current;
  pass_on_autoscroll(window, Bounds<Pixels>{request->origin + moved, request->size});
  // Passing on comes before this exit, because outer scrollers may have to move even when this one
  // does not.
  if (moved.x.value == 0.0f && moved.y.value == 0.0f) return;
  XLOG_DEBUG(kTarget, "follow_autoscroll, request={}, offset={}", *request, wanted);
  offset = wanted;
  window.request_animation_frame();
}

}  // namespace

std::optional<ContentMask<Pixels>> overflow_mask(const Style& style, Bounds<Pixels> bounds, Pixels rem_size) {
  bool clip_x = style.overflow.x != Overflow::Visible;
  bool clip_y = style.overflow.y != Overflow::Visible;
  if (!clip_x && !clip_y) return std::nullopt;
  // A border without colour or with zero alpha does not count: the mask then reaches the outer
  // edge and the radii are not reduced.
  bool border_visible = style.border_color && style.border_color->a != 0;
  Edges<Pixels> border = style.border_widths.to_pixels(rem_size);
  Bounds<Pixels> inner = bounds;
  if (border_visible) {
    inner = Bounds<Pixels>::from_corners({bounds.left() + border.left, bounds.top() + border.top},
                                         {bounds.right() - border.right, bounds.bottom() - border.bottom});
  }
  // The clipped axis stops at the inner box; the other axis is not clipped at all, so it spans
  // everything (the window's current mask limits it when the mask is pushed).
  constexpr float kUnbounded = 1.0e9f;
  Bounds<Pixels> clip = inner;
  if (!clip_y) {
    clip.origin.y = Pixels{-kUnbounded};
    clip.size.height = Pixels{2 * kUnbounded};
  }
  if (!clip_x) {
    clip.origin.x = Pixels{-kUnbounded};
    clip.size.width = Pixels{2 * kUnbounded};
  }
  Corners<Pixels> radii = style.corner_radii.to_pixels(rem_size);
  if (border_visible) {
    // The inner corner shrinks by the thicker of its two borders: radius 8 with borders 2 and 3
    // gives 5, radius 2 with a border of 4 gives 0 rather than a negative value.
    auto reduce = [](Pixels radius, Pixels a, Pixels b) { return (radius - a.max(b)).max(Pixels{0}); };
    radii = {reduce(radii.top_left, border.top, border.left), reduce(radii.top_right, border.top, border.right),
             reduce(radii.bottom_right, border.bottom, border.right),
             reduce(radii.bottom_left, border.bottom, border.left)};
  }
  radii = radii.clamp_radii(clip.size.width, clip.size.height);
  return ContentMask<Pixels>{clip, clip, radii, style.corner_superellipse.value_or(0.0f)};
}

Size<Pixels> padded_content_size(const Style& style, Bounds<Pixels> bounds, Size<Pixels> content_size,
                                 Pixels rem_size) {
  // Relative padding is resolved against the block's own bounds, not against the content.
  Size<FixedLength> reference{FixedLength::pixels(bounds.size.width.value),
                              FixedLength::pixels(bounds.size.height.value)};
  Edges<Pixels> padding = style.padding.to_pixels_relative(reference, rem_size);
  return {padding.left + padding.right + content_size.width, padding.top + padding.bottom + content_size.height};
}

// Offsets are zero or negative: content moves up and left as it scrolls. With padded content 500
// high in bounds of 300, y is kept between -200 and 0, so -250 becomes -200 and 10 becomes 0.
// Content that fits leaves 0 as the only offset.
Point<Pixels> clamp_scroll_offset(Point<Pixels> offset, const Style& style, Bounds<Pixels> bounds,
                                  Size<Pixels> content_size, Pixels rem_size) {
  Size<Pixels> padded = padded_content_size(style, bounds, content_size, rem_size);
  auto limit = [](float extent) {
    // Rounding to hundredths keeps a tiny excess from making a block scrollable: 0.004 becomes 0.
    float rounded = std::round(extent * 100.0f) / 100.0f;
    return rounded > 0 ? rounded : 0.0f;
  };
  float max_x = limit((padded.width - bounds.size.width).value);
  float max_y = limit((padded.height - bounds.size.height).value);
  // Adding +0 turns a clamped -0 into 0, which the total order tells apart.
  auto clamp = [](float value, float low) { return (value < low ? low : (value > 0 ? 0.0f : value)) + 0.0f; };
  return {Pixels{clamp(offset.x.value, -max_x)}, Pixels{clamp(offset.y.value, -max_y)}};
}

// Reuses the last style while its inputs are equal. The returned reference points into the block's
// own storage, which a later call may overwrite in place, so it is good for one phase only.
const Style& Interactivity::compute_style(std::optional<HitboxId> hitbox, InteractiveElementState* state,
                                          Window& window, App& app) {
  StyleQuery query(*this, hitbox, state, window, app);
  ElementStyleInputs inputs = element_style_inputs(styles, query);
  std::unique_ptr<ComputedStyle>& computed = computed_style_.computed;
  if (!computed) computed = std::make_unique<ComputedStyle>();
  if (inputs.dragging) {
    computed->style = compute_element_style(styles, query);
    // A style folded with a drag is never taken for another phase's.
    computed->inputs = inputs;
  } else if (!computed->has_style || computed->inputs != inputs) {
    computed->style = fold_element_style(styles, inputs);
    computed->inputs = inputs;
  }
  // Stays false during a drag, so the next phase computes again even if its inputs compare equal.
  computed->has_style = !inputs.dragging;
  query.write_back();
  return computed->style;
}

// Paint adds the pointer, tooltip and scroll listeners only when there is a hitbox, so a feature
// that relies on the pointer has to be listed here or it stays silent.
bool Interactivity::needs_hitbox(const Style& style) const {
  return hitbox_blocking != HitboxBlocking::PassThrough || window_control || style.mouse_cursor || group ||
         scroll_offset || focus_handle || styles.hover_style || styles.group_hover_style ||
         !mouse_down_listeners.empty() || !mouse_up_listeners.empty() || !mouse_move_listeners.empty() ||
         !scroll_wheel_listeners.empty() || !click_listeners.empty() || !aux_click_listeners.empty() ||
         !drop_listeners.empty() || hover_listener || drag_listener || tooltip_builder;
}

LayoutNodeId Interactivity::request_layout(const std::optional<UniqueElementId>& id, Window& window, App& app,
                                           FunctionRef<LayoutNodeId(const Style&)> layout, bool push_text_style) {
  return with_interactive_state(id, window, [&](InteractiveElementState* state) {
    XLOG_DEBUG(kTarget, "unique_element_id: {}", debug_id(id));
    // A drag ends any press on the element. The cell's content is overwritten, not the pointer, so
    // other holders of the cell see the change too.
    if (state && has_active_drag(app)) {
      if (state->clicked_state) *state->clicked_state = ClickedState{};
      if (state->pending_mouse_down) state->pending_mouse_down->reset();
    }
    // A focusable block without a handle gets one kept in the element state, so its focus identity
    // lasts across frames. Tab stop and tab index come from the block and are applied again at
    // each layout.
    if (focusable && !focus_handle && state) {
      if (!state->focus_handle) state->focus_handle.emplace(app.focus_handle());
      FocusHandle handle = FocusHandle(*state->focus_handle).tab_stop(tab_stop);
      if (tab_index) handle.set_tab_index(*tab_index);
      focus_handle.emplace(std::move(handle));
    }
    // A scroll handle takes precedence, then an offset cell already set on the block, and last a
    // cell in the element state, which lets the scroll position survive between frames. That last
    // choice needs an id.
    if (scroll_handle) {
      scroll_offset = scroll_handle->offset_cell();
    } else if (!scroll_offset && state &&
               (styles.base_style.overflow.x == Overflow::Scroll || styles.base_style.overflow.y == Overflow::Scroll)) {
      if (!state->scroll_offset) state->scroll_offset = std::make_shared<Point<Pixels>>();
      scroll_offset = state->scroll_offset;
    }
    // Each layout computes the style afresh: the block's styles may have changed since its last
    // frame.
    if (computed_style_.computed) computed_style_.computed->has_style = false;
    const Style& style = compute_style(std::nullopt, state, window, app);
    XLOG_DEBUG(kTarget, "style.text={}", style.text);
    return window.with_text_style(push_text_style ? text_refinement(style) : std::nullopt,
                                  [&] { return layout(style); });
  });
}

std::optional<Hitbox> Interactivity::prepaint(
    const std::optional<UniqueElementId>& id, Bounds<Pixels> bounds, Window& window, App& app,
    FunctionRef<void(const Style&, Point<Pixels>, const std::optional<Hitbox>&)> content) {
  if (id) {
    if (ElementBoundsSink* sink = element_bounds_sink(window)) {
      sink->prepainted(*id, window.next_frame().dispatch_tree.current_node_id(), bounds);
    }
  }
  return with_interactive_state(id, window, [&](InteractiveElementState* state) {
    XLOG_DEBUG(kTarget, "prepaint, unique_element_id={}", debug_id(id));
    if (focus_handle) {
      window.register_focus(focus_handle->id());
      // The order of the conditions matters: taking the reveal consumes it, and that must happen
      // only when this block holds the focus. The request concerns the block's own bounds and is
      // meant for scrollers around it.
      if (window.focused() == focus_handle->id() && take_focus_reveal(window, focus_handle->id())) {
        window.request_autoscroll(bounds);
      }
    }
    const Style& style = compute_style(std::nullopt, state, window, app);
    if (state) {
      if (state->clicked_state) active = state->clicked_state->element;
      if ((styles.hover_style || styles.group_hover_style) && !state->hover_state) {
        state->hover_state = std::make_shared<HoverState>();
      }
      if (state->active_tooltip) {
        // Dropping it cancels a pending show or hide.
        if (!tooltip_builder) {
          state->active_tooltip.reset();
        } else {
          tooltip_key = register_tooltip_request(*state->active_tooltip, window.next_frame().tooltip_requests,
                                                 window.next_frame().hitboxes.size());
        }
      }
    }
    return window.with_text_style(text_refinement(style), [&] {
      return window.with_content_mask(overflow_mask(style, bounds, window.rem_size()), [&] {
        auto run = [&] {
          std::optional<Hitbox> hitbox;
          if (needs_hitbox(style)) hitbox = window.insert_hitbox(bounds, hitbox_blocking);
          if (keep_clear) window.insert_keep_clear_area(bounds);
          Point<Pixels> offset;
          // The stored offset is clamped again at every prepaint, since the content or the bounds
          // may have shrunk since it was set.
          if (scroll_offset) {
            if (scroll_handle) {
              scroll_handle->record_prepaint(style.overflow, bounds,
                                             padded_content_size(style, bounds, content_size, window.rem_size()));
            }
            *scroll_offset = clamp_scroll_offset(*scroll_offset, style, bounds, content_size, window.rem_size());
            offset = *scroll_offset;
          }
          // A request made before the content is not the content's: it is put back afterwards.
          std::optional<Bounds<Pixels>> earlier;
          if (scroll_offset) earlier = window.take_autoscroll_request();
          // With display none the hitbox and the scroll clamping still take place; only the
          // content is left out.
          if (style.display != Display::None) content(style, offset, hitbox);
          if (scroll_offset) follow_autoscroll(*this, style, bounds, earlier, window);
          return hitbox;
        };
        std::optional<PaintTransform> own =
            style_transformation(style, bounds, window.rem_size(), window.scale_factor());
        if (!own) return run();
        return window.with_transformation(PaintTransform::compose(window.transformation(), *own), run);
      });
    });
  });
}


void Interactivity::paint(const std::optional<UniqueElementId>& id, Bounds<Pixels> bounds,
                          const std::optional<Hitbox>& hitbox, Window& window, App& app, FunctionRef<void()> content) {
  with_interactive_state(id, window, [&](InteractiveElementState* state) {
    XLOG_DEBUG(kTarget, "paint, unique_element_id={}", debug_id(id));
    if (hitbox) {
      hovered = hitbox->is_hovered(window);
    } else {
      hovered.reset();
    }
    // Now that the hitbox is known, hover can enter the inputs; if that changes them, the style
    // from prepaint is folded again.
    const Style& style = compute_style(hitbox ? std::optional<HitboxId>(hitbox->id) : std::nullopt, state, window, app);
    if (selector) window.next_frame().element_selectors.insert_or_assign(*selector, bounds);

    if (styles.group_hover_style) {
      // The block's own group is pushed further below, so this finds an enclosing one. If no such
      // group is open, no listener is added.
      if (std::optional<HitboxId> group_id = group_hitboxes(app).top(styles.group_hover_style->group)) {
        EntityId view = window.current_view();
        bool was_hovered = group_id->is_hovered(window);
        window.on_mouse_event([view, group_id = *group_id, was_hovered](const InputEventRef& event, ListenerPhase phase,
                                                                        Window& window, App& app) {
          // Only a change against the hover state at paint time notifies the view, so moves that
          // stay inside or outside the group cause no notification.
          if (phase == ListenerPhase::Capture && event.get<MouseMoveEvent>() &&
              group_id.is_hovered(window) != was_hovered) {
            app.notify(view);
          }
        });
      }
    }
    // Returning before begin_trap keeps traps paired with their end. A hidden block adds no tab
    // stops, content or further listeners, but its group hover listener above stays.
    if (style.visibility == Visibility::Hidden) return std::monostate{};
    TabStopMap& tab_stops = window.next_frame().tab_stops;
    if (focus_trap) tab_stops.begin_trap();
    if (focus_handle) tab_stops.insert(*focus_handle);

    XLOG_DEBUG(kTarget, "text_style={}", style.text);
    window.with_element_opacity(style.opacity, [&] {
      StylePaint plan = plan_style_paint(style, bounds, window.rem_size(), window.scale_factor());
      auto paint_box = [&] {
        Scene& scene = window.next_frame().scene;
        if (plan.glass) scene.insert_primitive(glass_primitive(*plan.glass, paint_context(window)));
        if (plan.background) scene.insert_primitive(quad_primitive(*plan.background, paint_context(window)));
        for (Shadow& shadow : shadow_primitives(bounds, plan.corner_radii, plan.box_shadow, plan.corner_superellipse,
                                                paint_context(window))) {
          scene.insert_primitive(shadow);
        }
        if (plan.border) scene.insert_primitive(quad_primitive(*plan.border, paint_context(window)));
        window.with_text_style(text_refinement(style), [&] {
          window.with_content_mask(overflow_mask(style, bounds, window.rem_size()), [&] {
            bool group_tab = tab_group && tab_index;
            if (group_tab) window.next_frame().tab_stops.begin_group(*tab_index);
            if (hitbox) {
              std::optional<DragState>& drag = active_drag(app);
              // During a drag the block's own cursor is not applied; the cursor of the drag, if it
              // has one, is set for the whole window.
              if (!drag && style.mouse_cursor) {
                window.set_cursor_style(*style.mouse_cursor, hitbox->id);
              } else if (drag && drag->cursor_style) {
                window.set_window_cursor_style(*drag->cursor_style);
              }
              // Pushed before the content and popped after it, so that descendants resolve the
              // group name to this hitbox. Push and pop test the same conditions and must stay
              // paired.
              if (group) group_hitboxes(app).push(*group, hitbox->id);
              if (window_control) window.window_control_area(*window_control, *hitbox);
              paint_listeners(*hitbox, state, window, app);
              if (state && tooltip_builder) paint_tooltip_listeners(*hitbox, *state, window);
              if (scroll_offset) paint_scroll_listener(*hitbox, style, window);
            }
            // Outside the hitbox check, so a block without a hitbox still gets its keyboard
            // listeners.
            paint_keyboard_listeners(window, app);
            if (style.display != Display::None) content();
            if (hitbox && group) group_hitboxes(app).pop(*group);
            if (group_tab) window.next_frame().tab_stops.end_group();
          });
        });
        // Inserted after the content and outside the overflow mask, so the block's own clipping
        // does not cut the outline.
        if (plan.outline)
          window.next_frame().scene.insert_primitive(quad_primitive(*plan.outline, paint_context(window)));
      };
      if (plan.transformation) {
        window.with_transformation(PaintTransform::compose(window.transformation(), *plan.transformation), paint_box);
      } else {
        paint_box();
      }
    });
    if (focus_trap) window.next_frame().tab_stops.end_trap();
    return std::monostate{};
  });
}

}  // namespace dore
