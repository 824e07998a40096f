/*
 * Creates the state a hosted content keeps and sends its closing events. The state owns the
 * renderer entity, while others reach it through the weak handle, so requests stop having an
 * effect once the renderer is gone. Both events are emitted on the renderer's entity id, which is
 * where the root subscribes for completion.
 */
#include "headless/components/popover/popover_content.h"

#include "vara/panic/panic.h"

namespace headless::popover {

const dore::WeakEntity<PopoverContentRenderer>& PopoverContentState::content_renderer() const {
  if (!renderer) vara::panic("Defaultable option value must be present");
  return *renderer;
}

std::shared_ptr<PopoverContentState> PopoverContentState::create(dore::App& app) {
  dore::FocusHandle focus = app.focus_handle();
  dore::Entity<PopoverContentRenderer> renderer = app.new_entity<PopoverContentRenderer>(PopoverContentRenderer{});
  // Taken before the strong handle is moved into the state below, which needs both.
  dore::WeakEntity<PopoverContentRenderer> weak = renderer.downgrade();
  return std::make_shared<PopoverContentState>(
      PopoverContentState{std::move(focus), std::make_shared<PopoverAnchor>(), std::move(weak), std::move(renderer)});
}

void emit_popover_dismiss(const dore::Entity<PopoverContentRenderer>& renderer, dore::App& app) {
  app.emit(renderer.entity_id(), PopoverDismissEvent{});
}

void emit_popover_dismiss_completed(const dore::Entity<PopoverContentRenderer>& renderer, dore::App& app) {
  app.emit(renderer.entity_id(), PopoverDismissCompletedEvent{});
}

void request_dismiss(const PopoverContentState& state, dore::App& app) {
  // A dead renderer makes this a no-op, but a state whose renderer was never set stops the program
  // in content_renderer().
  if (auto renderer = state.content_renderer().upgrade()) emit_popover_dismiss(*renderer, app);
}

}  // namespace headless::popover
