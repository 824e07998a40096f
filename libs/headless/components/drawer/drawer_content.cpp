/*
 * Draws a drawer's panel at one edge of the window over a dimmed backdrop and animates it in and
 * out. The entity subscribes to the popover's dismiss request when it is made, and each render
 * reads the renderer's dismissing flag to choose the direction of the animation. Placement is read
 * from the shared state once per render and used for both the animated inset and the anchor, so
 * the two agree. The end of the animation is handed back to the renderer, which is held weakly.
 */
#include "headless/components/drawer/drawer_content.h"

#include <chrono>

#include "dore/animation/animable_element.h"
#include "dore/element/empty.h"
#include "headless/components/popover/modal_content.h"

namespace headless::drawer {

namespace {

constexpr std::string_view kTarget = "headless::components::drawer::drawer_content::drawer_content";
constexpr std::string_view kCancelTarget = "headless::components::drawer::drawer_content::drawer_content_like";
constexpr std::string_view kCompleteTarget = "headless::components::drawer::drawer_content::xcomponents::drawer";
constexpr std::chrono::milliseconds kDuration{150};

using popover::PopoverContentRenderer;

// Returns a reference into the style, so the caller assigns the inset in place and the other three
// stay as the refinements left them. Right is handled after the switch, which gives the function a
// return on every path.
std::optional<dore::Length>& edge_inset(dore::StyleRefinement& style, DrawerPlacement placement) {
  switch (placement) {
    case DrawerPlacement::Top: return style.inset.top;
    case DrawerPlacement::Bottom: return style.inset.bottom;
    case DrawerPlacement::Left: return style.inset.left;
    case DrawerPlacement::Right: break;
  }
  return style.inset.right;
}

}  // namespace

std::vector<dore::KeyBinding> drawer_key_bindings() {
  return {dore::KeyBinding::make("escape", Cancel{}, "DrawerContent")};
}

// The exit retraces the entrance, so one formula serves both and no sign is needed: a negative
// inset pushes the panel out past whichever edge it belongs to. At t = 0.25 the entrance gives
// opacity 0.25 and -1.5 rem, the exit 0.75 and -0.5 rem.
DrawerPanelStep drawer_panel_step(bool is_dismissing, float t) {
  float p = is_dismissing ? 1.0f - t : t;
  return {p, 2.0f * p - 2.0f};
}

dore::Entity<DrawerContent> DrawerContent::with_state(std::shared_ptr<DrawerContentState> state,
                                                      popover::SharedPopoverContentState popover, dore::App& app) {
  return app.new_entity<DrawerContent>([&](dore::Context<DrawerContent>& cx) {
    std::optional<dore::Subscription> subscription = popover::subscribe_to_dismiss(kTarget, *popover, cx);
    // Taken before the subscription is moved from below. Once value_or has put an empty
    // subscription in place of a missing one, this flag is what still tells the two cases apart.
    bool subscribed = subscription.has_value();
    return DrawerContent(std::move(state), std::move(popover), std::move(subscription).value_or(dore::Subscription()),
                         subscribed);
  });
}

dore::AnyElement DrawerContent::render(dore::Window& window, dore::Context<DrawerContent>& cx) {
  dore::WeakEntity<PopoverContentRenderer> weak_renderer = popover_->content_renderer();
  std::optional<dore::Entity<PopoverContentRenderer>> renderer = weak_renderer.upgrade();
  // With the renderer gone there is no popover left to show or to close, so the drawer draws
  // nothing.
  if (!renderer) return dore::into_any_element(dore::Empty{});
  bool dismissing = renderer->read(cx.app()).is_dismissing;
  DrawerPlacement placement = state_->placement;

  // A column: the header at the top and the body below it. The panel's size bounds the column,
  // so a body that may grow and shrink (flex grow, no minimum height) takes the height left
  // under the header, and one that overflows it scrolls.
  dore::Div panel =
      refine_with(dore::div().element_id(dore::ElementId::code_location()).flex_col(), state_->refinements)
          .block_mouse()
          .track_focus(popover_->focus_handle)
          .focus_trap()
          .key_context("DrawerContent")
          .on_action<Cancel>([weak = cx.weak_entity()](const Cancel&, dore::Window&, dore::App& app) {
            // The handler holds the entity weakly, so it can outlive the drawer; it then has no
            // popover state to cancel and returns.
            auto self = weak.upgrade();
            if (!self) return;
            popover::cancel_content(kCancelTarget, *self->read(app).popover_, app);
          });
  // The order of these two calls is the order in the column, header above body. Either builder may
  // be null, which leaves its part out.
  if (state_->header) panel = std::move(panel).child((*state_->header)(*state_, window, cx.app()));
  if (state_->body) panel = std::move(panel).child((*state_->body)(*state_, window, cx.app()));

  // One id per direction: when dismissing flips, the animation under the new id starts from t = 0
  // rather than going on from the entrance's progress.
  dore::ElementId animation_id =
      dore::ElementId::named_integer(dore::SharedString::from_static("Animation"), dismissing ? 1 : 0);
  auto animated = dore::AnimableElement<dore::Div>(std::move(animation_id), std::move(panel),
                                                   dore::Animation{}.with_duration(kDuration))
                      .with_animator([dismissing, placement](dore::Div div, float t, dore::Window&, dore::App&) {
                        DrawerPanelStep step = drawer_panel_step(dismissing, t);
                        // Set on each frame, over any inset the refinements gave this edge; the
                        // same goes for the opacity below.
                        edge_inset(div.style(), placement) = dore::Length::rems(step.edge_rems);
                        div.style().opacity = step.opacity;
                        return div;
                      })
                      .on_complete([weak_renderer, dismissing](dore::Div&, dore::Window& window, dore::App& app) {
                        if (dismissing) XLOG_DEBUG(kCompleteTarget, "is_dismissing={}", dismissing);
                        // Called for both directions, with the flag telling the renderer whether
                        // the drawer has just arrived or has left.
                        popover::modal_animation_complete(weak_renderer, dismissing, window, app);
                      });

  // Has to happen before place_popover, or the panel would be placed at the edge of the previous
  // render while its inset animates on the new one.
  popover::PopoverAnchor& anchor = *popover_->anchor;
  anchor.drawer_placement = placement;
  return dore::into_any_element(
      popover::place_popover(anchor, dore::into_any_element(popover::dimmed_backdrop(*renderer, dismissing)),
                             dore::into_any_element(std::move(animated)), window));
}

}  // namespace headless::drawer
