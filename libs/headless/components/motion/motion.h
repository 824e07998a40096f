// Motion: makes changes of one element's place, size, translation, scale and rotation move
// instead of jump. The element is laid out where it now belongs and painted with a transform that
// starts from where it was and converges, value by value, on the translation, scale and rotation
// its own style asks for. The MotionRenderer keeps the state; its MotionTransform holds the nine
// values and is drawn as an invisible child, so they step in every frame the element is drawn.
#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "dore/div/div.h"
#include "dore/element/empty.h"
#include "headless/components/motion/motion_value.h"
#include "headless/components/xhelper/component.h"

namespace headless::motion {

class MotionTransform {
 public:
  MotionTransform(dore::Bounds<dore::Pixels> bounds, const std::optional<MotionTransition>& transition);

  MotionValue bounds_x, bounds_y, bounds_width, bounds_height, rotate, translate_x, translate_y, scale_width,
      scale_height;

  void set_completed_bounds(dore::Bounds<dore::Pixels> bounds);
  void set_completed_translate(float x, float y);
  void set_completed_scale(float width, float height);
  void set_completed_rotate(float radians);
  bool is_completed() const;
  std::pair<float, float> compute_translate() const;
  std::pair<float, float> compute_scale() const;
  float compute_rotate() const;
  // Steps every value.
  dore::Empty render(dore::Window& window, dore::Context<MotionTransform>& cx);
};

class MotionRenderer;

class Motion : public Component<Motion> {
 public:
  static constexpr std::string_view kTypeName = "headless::components::motion::motion::Motion";

  explicit Motion(dore::ElementId id, dore::Div child) : id_(std::move(id)), child_(std::move(child)) {}

  Motion&& transition(MotionTransition value) && {
    transition_ = std::move(value);
    return std::move(*this);
  }
  Motion&& renderer(dore::WeakEntity<MotionRenderer> handle) && {
    renderer_ = std::move(handle);
    return std::move(*this);
  }

  dore::AnyElement render(dore::Window& window, dore::App& app);

 private:
  friend class MotionRenderer;
  dore::ElementId id_;
  std::optional<dore::Div> child_;
  std::optional<MotionTransition> transition_;
  std::optional<dore::WeakEntity<MotionRenderer>> renderer_;
};

class MotionRenderer {
 public:
  std::optional<Motion> motion;
  std::optional<dore::Entity<MotionTransform>> motion_transform;

  dore::AnyElement render(dore::Window& window, dore::Context<MotionRenderer>& cx);
};

// Wraps a div into a Motion with an id of this module's own.
Motion motionable(dore::Div child, vara::SourceLocation at = vara::SourceLocation::current());

}  // namespace headless::motion
