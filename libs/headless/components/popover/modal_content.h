// What the dialog and the drawer share: their dimmed backdrop, the handling of a dismiss request
// (mark the popover dismissing and redraw the content at once), their Cancel rule and the end
// of their exit animation, which reports the popover closed.
#pragma once

#include <optional>
#include <string_view>

#include "dore/app/context.h"
#include "dore/div/div.h"
#include "headless/components/popover/popover_backdrop.h"
#include "headless/components/popover/popover_content.h"
#include "xlog/log/log.h"

namespace headless::popover {

// The backdrop of a modal content: black at alpha 0.3, fading with the panel.
PopoverBackdrop dimmed_backdrop(const dore::Entity<PopoverContentRenderer>& renderer, bool is_dismissing);

// The dismiss request handler: marks the renderer dismissing and notifies the content, so that
// its next frame (drawn at once) starts the exit.
template <typename T>
void on_dismiss_request(std::string_view target, dore::Entity<PopoverContentRenderer> renderer, dore::Context<T>& cx) {
  XLOG_DEBUG(target, "on dismiss event");
  renderer.update(cx.app(),
                  [](PopoverContentRenderer& r, dore::Context<PopoverContentRenderer>&) { r.is_dismissing = true; });
  cx.notify();
}

// The content's subscription to its popover's dismiss request (logged under `target`); none when
// the popover's renderer is already gone.
template <typename T>
std::optional<dore::Subscription> subscribe_to_dismiss(std::string_view target, const PopoverContentState& popover,
                                                       dore::Context<T>& cx) {
  auto renderer = popover.content_renderer().upgrade();
  if (!renderer) return std::nullopt;
  return cx.template subscribe<PopoverDismissEvent>(
      *renderer, [target](T&, dore::Entity<PopoverContentRenderer> renderer, const PopoverDismissEvent&,
                          dore::Context<T>& cx) { on_dismiss_request(target, std::move(renderer), cx); });
}

// A Cancel action of a content whose state is `popover`: emits the dismiss request.
void cancel_content(std::string_view target, const PopoverContentState& popover, dore::App& app);

// The end of a modal panel's animation: the exit's end reports the popover closed.
void modal_animation_complete(const dore::WeakEntity<PopoverContentRenderer>& renderer, bool is_dismissing,
                              dore::Window& window, dore::App& app);

}  // namespace headless::popover
