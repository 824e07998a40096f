// Toast: the unstyled toast, one short notice in a window's toaster. Its record, ToastState, is
// shared with the styled toast that builds it; every ToastEvent of the toast is emitted on its
// ToastElementRenderer, and the toast copies each one into its status and redraws.
//
// A toast slides 45 px down into place while fading in (150 ms, eased); a `Dismiss` (its timer,
// its close button, or anything else) makes it slide 45 px to the right while fading out, after
// which it emits `Dismissed` and its toaster drops it. A toast with a time-out has no close
// button; one without shows a "Close" button whenever it has a close icon.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "dore/app/context.h"
#include "dore/div/div.h"
#include "dore/element/any_view.h"
#include "dore/element/element_id.h"
#include "headless/components/xhelper/style_list.h"

namespace headless::toaster {

// The events of a toast's renderer, and the toast's status. The two text variants are there for
// the styled sets; nothing here emits them.
struct ToastEvent {
  struct Info {
    dore::SharedString text;
  };
  struct Error {
    dore::SharedString text;
  };
  struct Shown {};
  struct Dismiss {};
  struct Dismissed {};
  std::variant<Info, Error, Shown, Dismiss, Dismissed> kind = Shown{};

  bool is_dismiss() const { return std::holds_alternative<Dismiss>(kind); }
  bool is_dismissed() const { return std::holds_alternative<Dismissed>(kind); }
};

// The entity every event of one toast is emitted on.
struct ToastElementRenderer {};

struct ToastState {
  using DivStep = std::function<dore::Div(dore::Div)>;
  using Content = std::function<dore::AnyElement(dore::App&)>;
  using Decorator = std::function<dore::AnyElement(dore::AnyElement, dore::App&)>;
  using Icon = std::function<dore::AnyElement()>;

  ToastEvent status;
  // Absent: the toast stays until something dismisses it.
  std::optional<std::chrono::milliseconds> timeout;
  // Must be set before the toast is made.
  std::optional<dore::Entity<ToastElementRenderer>> renderer;
  // The toast's identity: the toaster removes every toast of a dismissed id.
  dore::ElementId toast_id = dore::ElementId::integer(0);
  StyleList refinements;
  // Build the toast's base Div, from the last step to the first.
  std::optional<std::vector<DivStep>> element_steps;
  std::shared_ptr<const Content> content;
  std::shared_ptr<const Decorator> decorator;
  // The close button's content, made anew at every render.
  std::shared_ptr<const Icon> close_icon;

  // The renderer; an unset one stops the program.
  const dore::Entity<ToastElementRenderer>& element_renderer() const;
};

using SharedToastState = std::shared_ptr<ToastState>;

// The y polynomial of a cubic Bézier from 0 to 1 with the control values c2 and c3, at `t`
// itself: 3·c2·t·(1−t)² + 3·c3·t²·(1−t) + t³. The first two numbers are not used.
float bezier_ease(float c0, float c1, float c2, float c3, float t);
// The toast's easing: (0.4, 0.2, 0.0, 1.0), that is 3t² − 2t³.
float toast_ease(float t);

// The toast's look at eased progress t: the top or left offset in pixels, and the opacity.
struct ToastStep {
  std::optional<float> top;
  std::optional<float> left;
  float opacity;
};
ToastStep toast_animation_step(bool exiting, float t);

class Toast {
 public:
  static constexpr std::string_view kTypeName = "headless::components::toaster::toast::toast::Toast";

  // Subscribes the new toast to its renderer; a state without a renderer stops the program.
  static dore::Entity<Toast> create(SharedToastState state, dore::App& app);

  const SharedToastState& toast_state() const { return state_; }

  dore::AnyElement render(dore::Window& window, dore::Context<Toast>& cx);

 private:
  Toast(SharedToastState state, dore::Subscription subscription)
      : state_(std::move(state)), subscription_(std::move(subscription)) {}

  SharedToastState state_;
  dore::Subscription subscription_;
};

}  // namespace headless::toaster
