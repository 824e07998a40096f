/*
 * Animates an element by feeding each frame's layout back into stored motion values.
 * Motion::render hands itself to a MotionRenderer entity, whose render takes the child, styles it
 * with the transform computed from the current values and adds a prepaint hook. That hook receives
 * the laid-out bounds, sets the new targets and asks for another frame while something moves. The
 * MotionTransform entity, created on the first non-empty bounds, is drawn as a child so that its
 * render steps the values.
 */
#include "headless/components/motion/motion.h"

#include "dore/element/view.h"
#include "dore/stateful/bounded.h"
#include "dore/window/window.h"
#include "headless/components/xhelper/keyed_renderer.h"
#include "xlog/log/log.h"

namespace headless::motion {
namespace {

constexpr const char* kTarget = "headless::components::motion::motion::xrenderer";

MotionValue start(float value, const std::optional<MotionTransition>& transition) {
  return MotionValue(value, transition);
}

}  // namespace

// Every value starts at rest. The bounds begin at the given place, so a first appearance does not
// glide in, while translation begins at 0 and scale at 1, their neutral values.
MotionTransform::MotionTransform(dore::Bounds<dore::Pixels> b, const std::optional<MotionTransition>& t)
    : bounds_x(start(b.origin.x.value, t)),
      bounds_y(start(b.origin.y.value, t)),
      bounds_width(start(b.size.width.value, t)),
      bounds_height(start(b.size.height.value, t)),
      rotate(start(0, t)),
      translate_x(start(0, t)),
      translate_y(start(0, t)),
      scale_width(start(1, t)),
      scale_height(start(1, t)) {}

// Moves only the targets; the current values stay behind, and that gap is what compute_translate
// and compute_scale turn into a transform.
void MotionTransform::set_completed_bounds(dore::Bounds<dore::Pixels> b) {
  bounds_x.set_completed_value(b.origin.x.value);
  bounds_y.set_completed_value(b.origin.y.value);
  bounds_width.set_completed_value(b.size.width.value);
  bounds_height.set_completed_value(b.size.height.value);
}
void MotionTransform::set_completed_translate(float x, float y) {
  translate_x.set_completed_value(x);
  translate_y.set_completed_value(y);
}
void MotionTransform::set_completed_scale(float width, float height) {
  scale_width.set_completed_value(width);
  scale_height.set_completed_value(height);
}
void MotionTransform::set_completed_rotate(float radians) { rotate.set_completed_value(radians); }

bool MotionTransform::is_completed() const {
  return bounds_x.is_completed && bounds_y.is_completed && bounds_width.is_completed && bounds_height.is_completed &&
         rotate.is_completed && translate_x.is_completed && translate_y.is_completed && scale_width.is_completed &&
         scale_height.is_completed;
}

// The layout is already at the target, so the offset leads back to the current value: an element
// moved from x = 0 to 100 starts at 0 - 100 = -100 and shrinks to 0. At rest the targets are
// returned exactly, because a value may count as completed while still a rounding error away.
std::pair<float, float> MotionTransform::compute_translate() const {
  if (is_completed()) return {translate_x.completed_value, translate_y.completed_value};
  return {bounds_x.value - bounds_x.completed_value + translate_x.value,
          bounds_y.value - bounds_y.completed_value + translate_y.value};
}

// The size ratio multiplies the style's own scale: growing from 50 to 100 wide starts at 50 / 100
// = 0.5. A target size of 0 gives 1 instead of a division by zero.
std::pair<float, float> MotionTransform::compute_scale() const {
  if (is_completed()) return {scale_width.completed_value, scale_height.completed_value};
  float width = bounds_width.completed_value > 0 ? bounds_width.value / bounds_width.completed_value : 1.0f;
  float height = bounds_height.completed_value > 0 ? bounds_height.value / bounds_height.completed_value : 1.0f;
  return {width * scale_width.value, height * scale_height.value};
}

float MotionTransform::compute_rotate() const { return is_completed() ? rotate.completed_value : rotate.value; }

dore::Empty MotionTransform::render(dore::Window&, dore::Context<MotionTransform>& cx) {
  dore::App& app = cx.app();
  // One reading of the clock serves all nine values, so they step to the same instant.
  scheduler::Instant now = app.background_executor().now();
  for (MotionValue* value : {&bounds_x, &bounds_y, &bounds_width, &bounds_height, &translate_x, &translate_y,
                             &scale_width, &scale_height, &rotate}) {
    value->tick(now, app);
  }
  return {};
}

dore::AnyElement Motion::render(dore::Window& window, dore::App& app) {
  // Without a renderer handed in by the caller, one is looked up or created under the id; the
  // state carries over between frames only while that id stays the same.
  if (!renderer_) {
    renderer_ = keyed_renderer<MotionRenderer>(id_, window, [&](const dore::UniqueElementId&) {
                  return app.new_entity<MotionRenderer>(MotionRenderer{});
                }).downgrade();
  }
  std::optional<dore::Entity<MotionRenderer>> strong = renderer_->upgrade();
  // With the renderer entity gone there is nowhere to keep the motion, so nothing is drawn, not
  // even the child.
  if (!strong) return dore::into_any_element(dore::Empty{});
  // Moves the whole Motion, child included, into the renderer; nothing may use this object's
  // members afterwards.
  app.update(*strong, [&](MotionRenderer& r, dore::Context<MotionRenderer>&) { r.motion.emplace(std::move(*this)); });
  return dore::AnyView::from(*strong).into_any_element();
}

dore::AnyElement MotionRenderer::render(dore::Window&, dore::Context<MotionRenderer>& cx) {
  // Each Motion is used for one render only, as the child is moved out and the motion reset below.
  // Another render without a fresh Motion draws an empty element.
  if (!motion || !motion->child_) return dore::into_any_element(dore::Empty{});
  dore::Div child = std::move(*motion->child_);
  // Copied out first, since the reset destroys the Motion that holds it.
  std::optional<MotionTransition> transition = motion->transition_;
  motion.reset();
  dore::StyleRefinement& style = child.style();
  // The style's own transform is the target and has to be read before the animated values
  // overwrite it further down; otherwise the hook would take a halfway value for the target.
  float target_rotation = style.rotation ? style.rotation->value : 0.0f;
  dore::Point<dore::Pixels> target_translate = style.translate.value_or(dore::Point<dore::Pixels>{});
  dore::Size<float> target_scale = style.scale.value_or(dore::Size<float>{1, 1});
  std::pair<float, float> translate{0, 0};
  std::pair<float, float> scale{1, 1};
  float rotation = target_rotation;
  dore::App& app = cx.app();
  // Painted from values still moving: the frame after their last step shows where they came to
  // rest, though nothing moves any more.
  bool painted_in_motion = false;
  if (motion_transform) {
    const MotionTransform& values = app.read(*motion_transform);
    translate = values.compute_translate();
    scale = values.compute_scale();
    rotation = values.compute_rotate();
    painted_in_motion = !values.is_completed();
  }
  XLOG_DEBUG(kTarget, "translate={},{} scale={},{} rotate={}", translate.first, translate.second, scale.first,
             scale.second, rotation);
  style.translate = dore::Point<dore::Pixels>{dore::Pixels{translate.first}, dore::Pixels{translate.second}};
  style.scale = dore::Size<float>{scale.first, scale.second};
  style.rotation = dore::Radians{rotation};
  dore::Entity<MotionRenderer> self = *cx.entity();
  dore::Bounded bounded = dore::Bounded::create().on_prepaint(
      [self, transition, target_rotation, target_translate, target_scale, painted_in_motion](
          dore::Bounds<dore::Pixels> bounds, dore::Window& window, dore::App& app) {
        // An element without area keeps its previous targets, so collapsing to nothing starts no
        // motion.
        if (bounds.size.width.value == 0 || bounds.size.height.value == 0) return;
        app.update(self, [&](MotionRenderer& r, dore::Context<MotionRenderer>&) {
          // The transition is used only when the values are created; a different one passed in
          // later frames does not reach them.
          if (!r.motion_transform)
            r.motion_transform = app.new_entity<MotionTransform>(MotionTransform(bounds, transition));
          bool moving = app.update(*r.motion_transform, [&](MotionTransform& t, dore::Context<MotionTransform>&) {
            t.set_completed_bounds(bounds);
            t.set_completed_translate(target_translate.x.value, target_translate.y.value);
            t.set_completed_scale(target_scale.width, target_scale.height);
            t.set_completed_rotate(target_rotation);
            return !t.is_completed();
          });
          // The values step only when they are drawn, so without this request a motion would stop
          // until something else redraws the window.
          if (moving || painted_in_motion) window.request_animation_frame();
        });
      });
  child = std::move(child).child(std::move(bounded));
  // The style was filled in before this child renders, so a frame shows the values as the previous
  // step left them.
  if (motion_transform) child = std::move(child).child(dore::AnyView::from(*motion_transform));
  return dore::into_any_element(std::move(child));
}

// The id comes from the place of the call, so repeated calls from one place, as in a loop, get
// equal ids.
Motion motionable(dore::Div child, vara::SourceLocation at) {
  return Motion(dore::ElementId::code_location(at), std::move(child));
}

}  // namespace headless::motion
