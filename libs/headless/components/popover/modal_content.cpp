/*
 * Holds the non-template half of the modal behaviour: a cancel only requests the dismissal, and
 * the popover is reported closed later, when the exit animation ends.
 */
#include "headless/components/popover/modal_content.h"

#include "dore/window/window.h"

namespace headless::popover {

PopoverBackdrop dimmed_backdrop(const dore::Entity<PopoverContentRenderer>& renderer, bool is_dismissing) {
  dore::Div element = PopoverBackdrop::element(renderer).bg(dore::Hsla{0, 0, 0, 0.3f});
  return PopoverBackdrop(std::move(element), PopoverBackdrop::mode_for(is_dismissing));
}

void cancel_content(std::string_view target, const PopoverContentState& popover, dore::App& app) {
  XLOG_DEBUG(target, "cancel");
  request_dismiss(popover, app);
}

void modal_animation_complete(const dore::WeakEntity<PopoverContentRenderer>& renderer, bool is_dismissing,
                              dore::Window& window, dore::App& app) {
  // The entrance ends here too and must not report a close.
  if (!is_dismissing) return;
  // If the renderer is already gone nothing is reported, but a frame is still requested.
  if (auto strong = renderer.upgrade()) emit_popover_dismiss_completed(*strong, app);
  window.request_animation_frame();
}

}  // namespace headless::popover
