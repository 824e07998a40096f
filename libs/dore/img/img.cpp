/*
 * Lays out, prepaints and paints an image element in passes that share one RequestLayoutState.
 * Layout resolves the source, picks the animation frame, completes the style and may build a
 * placeholder when there is no image; these results travel to the later passes. Paint resolves the
 * source again and draws the image or the placeholder. With an id, an ImgState carries the
 * animation and loading clocks from frame to frame.
 */
#include "dore/img/img.h"

#include "dore/element/drawable.h"
#include "dore/img/paint_image.h"
#include "dore/window/window.h"
#include "xlog/log/log.h"

namespace dore {

namespace {

constexpr scheduler::Duration kLoadingDelay = std::chrono::milliseconds(200);

bool is_absolute(const Length& length) { return !length.is_auto && !length.definite.is_fraction(); }

float absolute_pixels(const Length& length, Pixels rem_size) { return length.definite.fixed.to_pixels(rem_size).value; }

// The quotient is in milliseconds. Multiplying first keeps its fraction: 100/3 gives 33,333,333
// ns. A zero denominator gives a zero delay, so the frame advances on every layout once the clock
// has started.
scheduler::Duration frame_delay(FrameDelay delay) {
  if (delay.denominator == 0) return {};
  return std::chrono::nanoseconds(std::uint64_t{delay.numerator} * 1'000'000 / delay.denominator);
}

// Fills an auto width or height from the image's intrinsic size.
void apply_intrinsic_size(Style& style, float w, float h, Pixels rem_size) {
  style.aspect_ratio = w / h;
  if (style.size.width.is_auto) {
    // A 40 × 10 image with height 20 gets the width 20 * 40 / 10 = 80. A fractional height has no
    // pixel value here, so the image's own width is taken.
    float width = is_absolute(style.size.height) ? absolute_pixels(style.size.height, rem_size) * w / h : w;
    style.size.width = Length::pixels(width);
    if (style.size.height.is_auto) style.size.height = Length::pixels(width * h / w);
  } else if (style.size.height.is_auto && is_absolute(style.size.width)) {
    style.size.height = Length::pixels(absolute_pixels(style.size.width, rem_size) * h / w);
  }
}

}  // namespace

std::shared_ptr<ImageCache> Img::chosen_cache(const Window& window) const {
  return image_cache_ ? image_cache_ : window.image_cache();
}

std::pair<LayoutNodeId, Img::RequestLayoutState> Img::request_layout(const std::optional<UniqueElementId>& id,
                                                                     Window& window, App& app) {
  RequestLayoutState layout_state;
  LayoutNodeId layout_id = interactivity.request_layout(
      id, window, app,
      [&](const Style& computed) {
        return window.with_optional_element_state<ImgState>(
            id, [&](std::optional<std::optional<ImgState>> slot, Window& w) {
              std::optional<ImgState> state;
              // Without an id the slot is empty and no state exists. With an id but nothing stored
              // yet, the inner optional is empty and a fresh ImgState starts.
              if (slot) state = slot->has_value() ? std::move(**slot) : ImgState{};
              LayoutNodeId node = layout_image(computed, state ? &*state : nullptr, layout_state, w, app);
              return std::pair{node, std::move(state)};
            });
      },
      /*push_text_style=*/false);
  return {layout_id, std::move(layout_state)};
}

LayoutNodeId Img::layout_image(Style style, ImgState* state, RequestLayoutState& layout_state, Window& window,
                               App& app) {
  scheduler::Instant now = app.background_executor().now();
  // The cache pointer is a temporary that lives until the end of this statement, which covers the
  // whole resolve call. An empty result means still loading; a held error means failure.
  std::optional<ImageLoadResult> resolved = source_.resolve(chosen_cache(window).get(), window, app);
  if (resolved && *resolved) {
    const RenderImage& image = ***resolved;
    // The source may have changed under the same id to an image with fewer frames.
    if (state) state->frame_index %= image.frame_count();
    if (image.frame_count() > 1 && state) {
      if (!state->last_frame_time) {
        // The first layout only starts the clock, so frame 0 gets its full delay.
        state->last_frame_time = now;
      } else {
        scheduler::Duration delay = frame_delay(image.delay(state->frame_index));
        if (now - *state->last_frame_time >= delay) {
          state->frame_index = (state->frame_index + 1) % image.frame_count();
          // Moves by the delay, not to now, so lateness carries over. With 100 ms frames and a
          // draw 500 ms after the last step, one frame passes now and the next draw advances again
          // at once.
          state->last_frame_time = *state->last_frame_time + delay;
        }
      }
    }
    if (state) state->loading_started.reset();
    std::size_t frame = state ? state->frame_index : 0;
    layout_state.frame_index = frame;
    Size<std::uint32_t> pixels = image.size(frame);
    float w = pixels.width / image.scale_factor();
    float h = pixels.height / image.scale_factor();
    // The size is used as a divisor both ways, so an image with a zero side leaves the style as
    // computed.
    if (w > 0 && h > 0) apply_intrinsic_size(style, w, h, window.rem_size());
    if (image.frame_count() > 1) window.request_animation_frame();
  } else if (!resolved) {
    if (state && !state->loading_started) {
      EntityId view = window.current_view();
      Task<void> delay = app.spawn([view](AsyncApp cx) -> Task<void> {
        co_await cx.background_executor().timer(kLoadingDelay);
        auto ignored = cx.update([view](App& app) { app.notify(view); });
        (void)ignored;
      });
      // Keeping the start time stops later layouts from spawning another delay task. Loading and
      // failure both clear it, so a new pending phase waits the full delay again.
      state->loading_started = ImgState::LoadingStarted{now, std::move(delay)};
    } else if (state && now - state->loading_started->at >= kLoadingDelay && loading_) {
      // At the delay itself, not only past it: the delay task's redraw may come exactly then.
      layout_state.placeholder = loading_(window, app);
    }
  } else {
    // A failure shows its fallback at once and needs no id, unlike the loading element.
    if (fallback_) layout_state.placeholder = fallback_(window, app);
    if (state) state->loading_started.reset();
  }

  std::optional<LayoutNodeId> child;
  if (layout_state.placeholder) child = layout_state.placeholder->request_layout(window, app);
  // Paint needs the completed style for the corner radii and superellipse.
  layout_state.style = style;
  return window.request_layout_single_child(style, child);
}

Img::PrepaintState Img::prepaint(const std::optional<UniqueElementId>& id, Bounds<Pixels> bounds,
                                 RequestLayoutState& state, Window& window, App& app) {
  PrepaintState prepaint;
  prepaint.hitbox =
      interactivity.prepaint(id, bounds, window, app, [&](const Style&, Point<Pixels>, const std::optional<Hitbox>&) {
        if (state.placeholder) state.placeholder->prepaint(window, app);
      });
  return prepaint;
}

void Img::paint(const std::optional<UniqueElementId>& id, Bounds<Pixels> bounds, RequestLayoutState& state,
                PrepaintState& prepaint, Window& window, App& app) {
  interactivity.paint(id, bounds, prepaint.hitbox, window, app, [&] { paint_content(bounds, state, window, app); });
}

void Img::paint_content(Bounds<Pixels> bounds, RequestLayoutState& state, Window& window, App& app) {
  // The answer may differ from the one at layout: an image that arrived in between is painted even
  // if a placeholder was laid out.
  std::optional<ImageLoadResult> resolved = source_.resolve(chosen_cache(window).get(), window, app);
  if (resolved && *resolved) {
    const RenderImage& image = ***resolved;
    // The index was chosen for the image seen at layout, so it is wrapped for the one found now.
    std::size_t frame = state.frame_index % image.frame_count();
    Size<std::uint32_t> pixels = image.size(frame);
    Bounds<Pixels> fitted =
        fitted_bounds(fit_, bounds, {static_cast<float>(pixels.width), static_cast<float>(pixels.height)});
    const Style& style = state.style;
    // Radii are clamped to the fitted rectangle, not the element's bounds, so the rounding follows
    // the image as drawn.
    Corners<Pixels> radii =
        style.corner_radii.to_pixels(window.rem_size()).clamp_radii(fitted.size.width, fitted.size.height);
    auto painted =
        paint_image(window, fitted, radii, style.corner_superellipse.value_or(0.0f), image, frame, grayscale_);
    // A paint error is logged and drawing goes on; the placeholder does not step in.
    if (!painted) XLOG_ERROR("dore::components::img", "{}", painted.error().chain());
    return;
  }
  if (state.placeholder) state.placeholder->paint(window, app);
}

}  // namespace dore
