/*
 * Draws a dialog's box over a dimmed backdrop and animates it in and out. Creation ties the new
 * entity to the popover's dismiss request; each render then reads from the popover's renderer
 * whether it is dismissing and picks the entrance or the exit accordingly. When an animation ends,
 * the result goes back to that renderer. The renderer is held only weakly here, so every use of it
 * has to allow for its being gone.
 */
#include "headless/components/dialog/dialog_content.h"

#include <chrono>

#include "dore/animation/animable_element.h"
#include "dore/element/empty.h"
#include "headless/components/popover/modal_content.h"
#include "headless/components/popover/popover_anchor.h"

namespace headless::dialog {

namespace {

constexpr std::string_view kTarget = "headless::components::dialog::dialog_content::dialog_content";
constexpr std::string_view kCancelTarget = "headless::components::dialog::dialog_content::dialog_content_like";
constexpr std::string_view kCompleteTarget = "headless::components::dialog::dialog_content::xcomponents::content";
constexpr std::chrono::milliseconds kDuration{150};

using popover::PopoverContentRenderer;

}  // namespace

std::vector<dore::KeyBinding> dialog_key_bindings() {
  return {dore::KeyBinding::make("escape", Cancel{}, "DialogContent")};
}

// The sign a puts the hidden end above the box's place on entry and below it on exit, and p is how
// far the box is shown, so the inset is 2a(p - 1). At t = 0.5 that gives -1 rem entering and +1
// rem leaving, both at opacity 0.5.
DialogPanelStep dialog_panel_step(bool is_dismissing, float t) {
  float a = is_dismissing ? -1.0f : 1.0f;
  float p = is_dismissing ? 1.0f - t : t;
  return {p, 2.0f * a * p - 2.0f * a};
}

dore::Entity<DialogContent> DialogContent::create(std::shared_ptr<DialogContentState> state,
                                                  popover::SharedPopoverContentState popover, dore::App& app) {
  return app.new_entity<DialogContent>([&](dore::Context<DialogContent>& cx) {
    // Must come before the return, which moves popover away. With the renderer already gone there
    // is no subscription, and an empty one is stored instead.
    std::optional<dore::Subscription> subscription = popover::subscribe_to_dismiss(kTarget, *popover, cx);
    return DialogContent(std::move(state), std::move(popover), std::move(subscription).value_or(dore::Subscription()));
  });
}

dore::AnyElement DialogContent::render(dore::Window& window, dore::Context<DialogContent>& cx) {
  dore::WeakEntity<PopoverContentRenderer> weak_renderer = popover_->content_renderer();
  std::optional<dore::Entity<PopoverContentRenderer>> renderer = weak_renderer.upgrade();
  // Without a renderer there is no dismissing flag to read and nothing to report the end to.
  if (!renderer) return dore::into_any_element(dore::Empty{});
  bool dismissing = renderer->read(cx.app()).is_dismissing;

  dore::Div box = refine_with(dore::div(), state_->refinements)
                      .block_mouse()
                      .track_focus(popover_->focus_handle)
                      .focus_trap()
                      .key_context("DialogContent")
                      .on_action<Cancel>([weak = cx.weak_entity()](const Cancel&, dore::Window&, dore::App& app) {
                        // Held weakly so that the handler does not keep its own entity alive; an
                        // action arriving after the entity is gone does nothing.
                        auto self = weak.upgrade();
                        if (!self) return;
                        popover::cancel_content(kCancelTarget, *self->read(app).popover_, app);
                      })
                      .id("DialogContent");
  box.style().overflow.y = dore::Overflow::Scroll;
  if (state_->body) box = std::move(box).child((*state_->body)(window, cx.app()));

  // The id differs between entrance and exit, so a dismissal starts a fresh animation at t = 0. A
  // box dismissed half-way in therefore shows at full opacity first and fades from there.
  dore::ElementId animation_id =
      dore::ElementId::named_integer(dore::SharedString::from_static("DialogContent"), dismissing ? 1 : 0);
  auto panel = dore::AnimableElement<dore::Div>(std::move(animation_id), std::move(box),
                                                dore::Animation{}.with_duration(kDuration))
                   .with_animator([dismissing](dore::Div div, float t, dore::Window&, dore::App&) {
                     DialogPanelStep step = dialog_panel_step(dismissing, t);
                     div.style().inset.top = dore::Length::rems(step.top_rems);
                     div.style().opacity = step.opacity;
                     return div;
                   })
                   .on_complete([weak_renderer, dismissing](dore::Div&, dore::Window& window, dore::App& app) {
                     if (dismissing) XLOG_DEBUG(kCompleteTarget, "dialog content, notify dismiss completed event");
                     // Reached at the end of the entrance as well; the flag is what keeps that end
                     // from closing the popover.
                     popover::modal_animation_complete(weak_renderer, dismissing, window, app);
                   });

  // The anchor is shared through the popover state, so these writes have to precede place_popover,
  // which positions the panel from it.
  popover::PopoverAnchor& anchor = *popover_->anchor;
  anchor.center_width = state_->width;
  anchor.center_px = state_->center_px;
  return dore::into_any_element(
      popover::place_popover(anchor, dore::into_any_element(popover::dimmed_backdrop(*renderer, dismissing)),
                             dore::into_any_element(std::move(panel)), window));
}

}  // namespace headless::dialog
