/*
 * Turns presses and thumb drags along a track into a stepped value and draws the thumb at that
 * value. At each draw Slider::render finds the renderer kept under the element id and moves the
 * whole Slider into its `config`, so the settings are renewed while `stored` and `track_bounds`
 * live on. SliderRenderer::render then builds the outer box, root, track, range and thumb, and an
 * extra last child of the track reports the track's bounds. Both mouse listeners end in
 * set_value_from_position, which needs those bounds to turn a pointer position into a value.
 */
#include "headless/components/slider/slider.h"

#include <cmath>

#include <fmt/format.h>

#include "dore/element/empty.h"
#include "dore/element/view.h"
#include "dore/input/app_input.h"
#include "dore/stateful/bounded.h"
#include "dore/stateful/builder_presets.h"
#include "dore/stateful/listener_removal.h"
#include "headless/components/tooltip/tooltip.h"
#include "headless/components/xhelper/keyed_renderer.h"
#include "vara/panic/panic.h"
#include "xlog/log/log.h"

namespace headless::slider {

namespace {

constexpr std::string_view kTarget = "headless::components::slider::xrenderer";

float clamped(float value, float min, float max) {
  // The negated test also catches a NaN bound, since comparisons with NaN are false. A NaN `value`
  // fails both tests below and comes back unchanged.
  if (!(min <= max)) vara::panic(fmt::format("min > max, or either was NaN. min = {}, max = {}", min, max));
  return value < min ? min : (value > max ? max : value);
}

// The invisible view drawn under the pointer while a thumb is dragged.
struct ThumbDragPreview {
  dore::EntityId renderer;
  dore::AnyElement render(dore::Window&, dore::Context<ThumbDragPreview>&) {
    return dore::into_any_element(dore::Empty{});
  }
};

// Along the track the thumb is pinned to the side where the minimum lies, so `offset` counts from
// there. The -8 margin draws it back over that point: at offset 100 a plain horizontal thumb has
// its left edge at 92. The -5 shifts it across the track.
dore::Div place_thumb(dore::Div thumb, bool horizontal, bool reversed, float offset) {
  dore::StyleRefinement& style = thumb.style();
  auto px = [](float value) { return dore::Length::pixels(value); };
  if (horizontal && !reversed) {
    style.inset.left = px(offset);
    style.margin.left = px(-8);
    style.inset.top = px(-5);
  } else if (horizontal) {
    style.inset.right = px(offset);
    style.margin.right = px(-8);
    style.inset.bottom = px(-5);
  } else if (!reversed) {
    // A vertical track has its maximum at the top: the value is measured from the bottom.
    style.inset.bottom = px(offset);
    style.margin.bottom = px(-8);
    style.inset.left = px(-5);
  } else {
    style.inset.top = px(offset);
    style.margin.top = px(-8);
    style.inset.right = px(-5);
  }
  return thumb;
}

}  // namespace

dore::Div& Slider::inner() {
  if (!inner_element) vara::panic("default option value must be present");
  return *inner_element;
}

dore::AnyElement Slider::render(dore::Window& window, dore::App& app) {
  // The id and the renderer are taken out before the move into `config` below, which empties this
  // record.
  dore::ElementId id = dore::element_id_or_default(inner().interactivity);
  if (!renderer) {
    renderer = keyed_renderer<SliderRenderer>(
        id, window, [&](const dore::UniqueElementId&) { return app.new_entity<SliderRenderer>(SliderRenderer{}); });
  }
  dore::Entity<SliderRenderer> entity = std::move(*renderer);
  renderer.reset();  // the renderer keeps this configuration: it must not hold itself
  entity.update(app, [&](SliderRenderer& r, dore::Context<SliderRenderer>&) { r.config = std::move(*this); });
  return dore::AnyView::from(entity).into_any_element();
}

float SliderRenderer::value() const {
  // `stored` is clamped when read and is itself left alone: a stored 0.8 reads as 0.5 while max is
  // 0.5, and as 0.8 again once max is back at 1.
  return clamped(stored.value_or(config.default_value.value_or(0.0f)), config.min, config.max);
}

float SliderRenderer::percentage() const {
  float span = config.max - config.min;
  // On an empty range 0 / 0 would give NaN, which would spread into the thumb's offset.
  if (!(span != 0.0f)) return 0.0f;
  return (value() - config.min) / span;
}

float SliderRenderer::thumb_offset() const {
  float length = (config.horizontal ? track_bounds.size.width : track_bounds.size.height).value;
  // A NaN length fails this test too, so the inset is a plain 0 until there is a usable layout.
  return length > 0.0f ? percentage() * length : 0.0f;
}

// The distance along the track is held to its ends, made a fraction, flipped when reversed, spread
// over the range, snapped and clamped. At x = 68 on a 200 px track from 0 to 1 in steps of 0.1, p
// is 0.34, t / step is 3.4 and the result is 0.3.
std::optional<float> SliderRenderer::value_at(dore::Point<dore::Pixels> position) const {
  float length = (config.horizontal ? track_bounds.size.width : track_bounds.size.height).value;
  if (!(length > 0.0f)) return std::nullopt;
  float along =
      config.horizontal ? (position.x - track_bounds.origin.x).value : (position.y - track_bounds.origin.y).value;
  float p = (along < 0.0f ? 0.0f : (along > length ? length : along)) / length;
  if (config.reversed) p = 1.0f - p;
  float span = config.max - config.min;
  float t = config.horizontal ? config.min + span * p : config.max - span * p;
  // Steps are counted from zero, not from min, so the clamp has to come last: with min 1, max 10
  // and step 4, a t of 1.9 snaps to 0 and is brought back to 1.
  float v = clamped(std::round(t / config.step) * config.step, config.min, config.max);
  // round(-0.4) is -0, which equals 0 in comparisons but would show as "-0" in the tooltip.
  return v == 0.0f ? 0.0f : v;  // no negative zero
}

void set_value_from_position(const dore::Entity<SliderRenderer>& renderer, dore::Point<dore::Pixels> position,
                             dore::App& app) {
  std::optional<float> value;
  std::optional<std::vector<std::shared_ptr<const Slider::OnChange>>> callbacks;
  // The callbacks are copied out here and called after the update, because they get the App and
  // may update this renderer themselves. The copied pointers also keep them alive if `config` is
  // replaced meanwhile.
  renderer.update(app, [&](SliderRenderer& r, dore::Context<SliderRenderer>& cx) {
    value = r.value_at(position);
    if (!value) return;
    // Stored before the log lines, as percentage() reads it through value().
    r.stored = *value;
    XLOG_DEBUG(kTarget, "percentage={}", r.percentage());
    XLOG_DEBUG(kTarget, "value={}", *value);
    XLOG_DEBUG(kTarget, "default_value={}",
               r.config.default_value ? fmt::format("Some({})", *r.config.default_value) : std::string("None"));
    XLOG_DEBUG(kTarget, "min={}", r.config.min);
    XLOG_DEBUG(kTarget, "max={}", r.config.max);
    cx.emit(SliderValueChanged{*value});
    cx.notify();
    callbacks = r.config.on_change;
  });
  if (!value || !callbacks) return;
  for (const auto& callback : *callbacks) (*callback)(*value, app);
}

dore::AnyElement SliderRenderer::render(dore::Window&, dore::Context<SliderRenderer>& cx) {
  dore::Entity<SliderRenderer> self = *cx.entity();
  dore::EntityId self_id = self.entity_id();

  dore::Div thumb = place_thumb(dore::div().id("Thumb"), config.horizontal, config.reversed, thumb_offset());
  thumb.style().position = dore::Position::Absolute;
  if (!config.disabled) {
    thumb =
        std::move(thumb)
            .on_drag(ThumbDrag{self_id},
                     [](const ThumbDrag& drag, dore::Point<dore::Pixels>, dore::Window&, dore::App& app) {
                       return dore::AnyView::from(app.new_entity<ThumbDragPreview>(ThumbDragPreview{drag.renderer}));
                     })
            .on_mouse<dore::MouseMoveEvent>([self](const dore::MouseMoveEvent& event, dore::ListenerPhase phase,
                                                   const dore::Hitbox&, dore::Window&, dore::App& app) {
              // The move is taken without asking the hitbox, so the drag goes on when the pointer
              // has left the thumb. The renderer id in the payload keeps the other sliders' thumbs
              // still.
              if (phase != dore::ListenerPhase::Capture) return;
              const std::optional<dore::DragState>& drag = dore::active_drag(app);
              const ThumbDrag* payload = drag ? drag->get<ThumbDrag>() : nullptr;
              if (!payload || payload->renderer != self.entity_id()) return;
              set_value_from_position(self, event.position, app);
            });
  }
  if (config.show_value_tooltip) {
    // The text is fixed at this render; a new value notifies the renderer, and the redraw makes a
    // new text.
    thumb = std::move(thumb).tooltip([text = fmt::format("{}", value())](dore::Window&, dore::App& app) {
      return tooltip::Tooltip::view(tooltip::Tooltip::with_text(text, app));
    });
  }
  // Refined after the placement above, so a set's thumb_style can override it.
  thumb = refine_with(std::move(thumb), config.thumb_style);

  dore::Div range = refine_with(dore::div(), config.range_style);
  dore::Div track =
      refine_with(dore::div(), config.track_style)
          .child(std::move(range))
          .child(std::move(thumb))
          .child(dore::Bounded::create().on_prepaint(
              [self](dore::Bounds<dore::Pixels> bounds, dore::Window&, dore::App& app) {
                // Runs after thumb_offset() has already used the former bounds, and asks for no
                // redraw: after a first layout or a resize the thumb follows at the next render.
                self.update(app, [&](SliderRenderer& r, dore::Context<SliderRenderer>&) { r.track_bounds = bounds; });
              }));

  dore::Div root = refine_with(dore::styled_flex_column_preset(dore::div()), config.style).child(std::move(track));
  if (!config.disabled) {
    root = std::move(root).on_mouse<dore::MouseDownEvent>([self](const dore::MouseDownEvent& event,
                                                                 dore::ListenerPhase phase, const dore::Hitbox& hitbox,
                                                                 dore::Window& window, dore::App& app) {
      if (phase != dore::ListenerPhase::Bubble || event.button != dore::MouseButton::left()) return;
      // This is the root's hitbox, so a press beside the track but inside the root counts too;
      // only its place along the track sets the value.
      if (!hitbox.is_hovered(window)) return;
      XLOG_DEBUG(kTarget, "mouse_down_position={}", event.position);
      set_value_from_position(self, event.position, app);
    });
  }

  dore::Div outer = config.inner_element ? std::move(*config.inner_element) : dore::div();
  // A moved-from optional still holds a value. Without the reset, a render before the next
  // configuration would reuse the emptied Div; with it, such a render starts from a plain one.
  config.inner_element.reset();
  outer.style().flex_grow = 1;
  outer.style().flex_shrink = 1;
  outer.style().flex_basis = dore::Length::fraction_of(0.0f);
  if (!config.horizontal) outer = dore::styled_flex_row_preset(std::move(outer));
  return dore::into_any_element(std::move(outer).child(std::move(root)));
}

}  // namespace headless::slider
