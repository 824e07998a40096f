// Interactivity: the block every interactive element carries, and what such an element keeps
// from frame to frame (InteractiveElementState, only for elements with an id).
//
// The block runs a fixed part of each frame phase around its element's own work, which it gets
// as a continuation: request_layout computes the style (and creates focus handles and scroll
// cells), prepaint computes it again (keeping the layout's when nothing it depends on changed),
// pushes the text style, the overflow clip and the transformation, inserts the hitbox and clamps
// the scroll offset; paint paints the style around the content and turns the listener lists into
// frame listeners (dore/interactivity/listeners). An element only takes part in hit testing when
// something in the block needs a hitbox.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dore/action/action.h"
#include "dore/element/any_view.h"
#include "dore/element/element_id.h"
#include "dore/element/function_ref.h"
#include "dore/focus/focus_handle.h"
#include "dore/geometry/content_mask.h"
#include "dore/hitbox/hitbox.h"
#include "dore/input/events.h"
#include "dore/input/mouse_listener.h"
#include "dore/key_context/key_context.h"
#include "dore/layout/layout_engine.h"
#include "dore/scroll/scroll_handle.h"
#include "dore/style/element_style.h"
#include "dore/style/style.h"
#include "dore/tooltip/tooltip.h"

namespace dore {

class App;
class Window;

struct ClickedState {
  bool group = false;    // the group's hitbox was hovered at the press
  bool element = false;  // the element's own was
};

struct HoverState {
  bool group = false;
  bool element = false;
};

struct InteractiveElementState {
  std::shared_ptr<ClickedState> clicked_state;
  std::shared_ptr<HoverState> hover_state;
  std::shared_ptr<bool> hover_listener_state;
  std::shared_ptr<std::optional<MouseDownEvent>> pending_mouse_down;
  std::shared_ptr<Point<Pixels>> scroll_offset;
  std::optional<FocusHandle> focus_handle;
  std::optional<ActiveTooltip> active_tooltip;
};

template <typename E>
using MouseEventCallback =
    std::shared_ptr<const std::function<void(const E&, ListenerPhase, const Hitbox&, Window&, App&)>>;
using ClickCallback = std::shared_ptr<const std::function<void(const ClickEvent&, Window&, App&)>>;
using DropCallback = std::shared_ptr<const std::function<void(const void* value, Window&, App&)>>;
template <typename E>
using KeyEventCallback = std::shared_ptr<const std::function<void(const E&, ListenerPhase, Window&, App&)>>;
using ModifiersChangedCallback =
    std::shared_ptr<const std::function<void(const ModifiersChangedEvent&, Window&, App&)>>;
using ActionCallback = std::shared_ptr<const std::function<void(const Action&, ListenerPhase, Window&, App&)>>;
using HoverCallback = std::shared_ptr<const std::function<void(bool hovered, Window&, App&)>>;
using DropFilter = std::shared_ptr<const std::function<bool(const void* value, Window&, App&)>>;

// A value an element hands to the app's drag when a press moves far enough, and the view drawn
// under the pointer meanwhile.
struct DragListener {
  std::shared_ptr<const void> value;
  TypeId type;
  std::function<AnyView(const void* value, Point<Pixels> cursor_offset, Window&, App&)> constructor;
};

class Interactivity {
 public:
  Interactivity() = default;
  static Interactivity with_base_style(StyleRefinement base) {
    Interactivity block;
    block.styles.base_style = std::move(base);
    return block;
  }

  // Identity and focus.
  std::optional<ElementId> element_id;
  std::optional<FocusHandle> focus_handle;
  bool focusable = false;
  std::optional<std::int64_t> tab_index;
  bool tab_stop = false;
  bool tab_group = false;
  // Tab and Shift+Tab keep to the tab stops painted inside the element (a modal panel).
  bool focus_trap = false;
  std::optional<KeyContext> key_context;

  // Styles: base and the conditional ones, in their precedence order.
  ConditionalStyles styles;
  DropFilter drop_filter;
  std::optional<SharedString> group;
  // The element's bounds are recorded under this name in the frame's selector map at paint.
  std::optional<std::string> selector;

  // Scrolling: the offset cell shifts the content; content_size is written at every prepaint.
  // A tracked handle lends its offset cell and is told the bounds and limits at every prepaint.
  std::optional<ScrollHandle> scroll_handle;
  std::shared_ptr<Point<Pixels>> scroll_offset;
  Size<Pixels> content_size;
  // When set, every prepaint stores the element's origin relative to the enclosing offset.
  std::shared_ptr<Point<Pixels>> position_cell;

  // Tooltip: what it shows, and the key this frame's prepaint registered its request under.
  std::optional<TooltipBuilder> tooltip_builder;
  std::optional<TooltipKey> tooltip_key;

  HitboxBlocking hitbox_blocking = HitboxBlocking::PassThrough;
  std::optional<TitleBarArea> window_control;
  // The element's bounds are a keep-clear area of the frame: notices drawn later stay off it.
  bool keep_clear = false;

  std::vector<MouseEventCallback<MouseDownEvent>> mouse_down_listeners;
  std::vector<MouseEventCallback<MouseUpEvent>> mouse_up_listeners;
  std::vector<MouseEventCallback<MouseMoveEvent>> mouse_move_listeners;
  std::vector<MouseEventCallback<ScrollWheelEvent>> scroll_wheel_listeners;
  std::vector<ClickCallback> click_listeners;
  std::vector<ClickCallback> aux_click_listeners;
  std::vector<std::pair<TypeId, DropCallback>> drop_listeners;
  std::vector<KeyEventCallback<KeyDownEvent>> key_down_listeners;
  std::vector<KeyEventCallback<KeyUpEvent>> key_up_listeners;
  std::vector<ModifiersChangedCallback> modifiers_changed_listeners;
  std::vector<std::pair<TypeId, ActionCallback>> action_listeners;
  HoverCallback hover_listener;
  std::optional<DragListener> drag_listener;
  std::optional<float> drag_threshold;

  // Written by the phases for the element's owners.
  std::optional<bool> active;
  std::optional<bool> hovered;

  // The phases. `layout(const Style&) -> LayoutNodeId`.
  LayoutNodeId request_layout(const std::optional<UniqueElementId>& id, Window& window, App& app,
                              FunctionRef<LayoutNodeId(const Style&)> layout, bool push_text_style);
  // `content(const Style&, Point<Pixels> scroll_offset, const std::optional<Hitbox>&)`; not run
  // for display none.
  std::optional<Hitbox> prepaint(const std::optional<UniqueElementId>& id, Bounds<Pixels> bounds, Window& window,
                                 App& app,
                                 FunctionRef<void(const Style&, Point<Pixels>, const std::optional<Hitbox>&)> content);
  void paint(const std::optional<UniqueElementId>& id, Bounds<Pixels> bounds, const std::optional<Hitbox>& hitbox,
             Window& window, App& app, FunctionRef<void()> content);

  // The style for this phase. Without an active drag, a phase whose hover, press and focus answers
  // are those of the block's previous phase gets the style that phase computed.
  const Style& compute_style(std::optional<HitboxId> hitbox, InteractiveElementState* state, Window& window, App& app);
  bool needs_hitbox(const Style& style) const;

 private:
  // The last style computed and what it was computed from; kept apart so that moving the block
  // does not move a style, and not copied with the block.
  struct ComputedStyle {
    Style style;
    ElementStyleInputs inputs;
    // Whether `style` may serve a phase with equal inputs.
    bool has_style = false;
  };
  struct ComputedStyleSlot {
    ComputedStyleSlot() = default;
    ComputedStyleSlot(const ComputedStyleSlot&) {}
    ComputedStyleSlot(ComputedStyleSlot&&) noexcept = default;
    ComputedStyleSlot& operator=(const ComputedStyleSlot&) {
      computed.reset();
      return *this;
    }
    ComputedStyleSlot& operator=(ComputedStyleSlot&&) noexcept = default;
    std::unique_ptr<ComputedStyle> computed;
  };
  ComputedStyleSlot computed_style_;

  void paint_listeners(const Hitbox& hitbox, InteractiveElementState* state, Window& window, App& app);
  void paint_focus_on_press(const Hitbox& hitbox, Window& window);
  void paint_mouse_listeners(const Hitbox& hitbox, Window& window);
  void paint_hover_style_listener(const Hitbox& hitbox, InteractiveElementState* state, Window& window, App& app);
  void paint_group_hover_listener(InteractiveElementState* state, Window& window, App& app);
  void paint_drop_listener(const Hitbox& hitbox, Window& window);
  void paint_press_listener(const Hitbox& hitbox, InteractiveElementState& state, Window& window);
  void paint_drag_listener(const Hitbox& hitbox, InteractiveElementState& state, Window& window);
  void paint_keyboard_click_listener(const Hitbox& hitbox, Window& window);
  void paint_click_listener(const Hitbox& hitbox, InteractiveElementState& state, Window& window);
  void paint_hover_listener(const Hitbox& hitbox, InteractiveElementState& state, Window& window);
  void paint_pressed_state_listeners(const Hitbox& hitbox, InteractiveElementState& state, Window& window, App& app);
  void paint_tooltip_listeners(const Hitbox& hitbox, InteractiveElementState& state, Window& window);
  void paint_scroll_listener(const Hitbox& hitbox, const Style& style, Window& window);
  void paint_keyboard_listeners(Window& window, App& app);
};

// The clip of a style's overflow for an element at `bounds`; none when nothing is clipped.
std::optional<ContentMask<Pixels>> overflow_mask(const Style& style, Bounds<Pixels> bounds, Pixels rem_size);

// The content size with the style's padding (resolved against the bounds) added on each axis.
Size<Pixels> padded_content_size(const Style& style, Bounds<Pixels> bounds, Size<Pixels> content_size, Pixels rem_size);

// The scroll offset clamped to what the content and padding leave beyond the bounds.
Point<Pixels> clamp_scroll_offset(Point<Pixels> offset, const Style& style, Bounds<Pixels> bounds,
                                  Size<Pixels> content_size, Pixels rem_size);

}  // namespace dore
