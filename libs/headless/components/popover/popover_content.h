// The content side of a popover: what every content a popover root hosts (menu, select, dialog,
// drawer) keeps, and the small entity through which it closes.
//
// A popover closes in two steps. Something asks (the backdrop is clicked, a Cancel action, a
// chosen row): `PopoverDismissEvent` is emitted on the content's `PopoverContentRenderer`. The
// content marks itself dismissing, plays its exit, and emits `PopoverDismissCompletedEvent` on
// the same entity; on that the root gives the focus back and removes the layer.
#pragma once

#include <memory>
#include <optional>

#include "dore/app/app.h"
#include "dore/focus/focus_handle.h"
#include "headless/components/popover/popover_anchor.h"

namespace headless::popover {

// A request to close the popover.
struct PopoverDismissEvent {};
// The content has finished closing.
struct PopoverDismissCompletedEvent {};

struct PopoverContentRenderer {
  bool is_dismissing = false;
};

// What a hosted content shares with its root and its styled wrappers.
struct PopoverContentState {
  // The handle the content's panel tracks; the root focuses it when the popover opens.
  dore::FocusHandle focus_handle;
  // A default record of its own until the root that opens the content hands over its anchor.
  SharedAnchor anchor;
  // Set at creation.
  std::optional<dore::WeakEntity<PopoverContentRenderer>> renderer;
  // Keeps the renderer alive as long as the state: the contents and the root hold it weakly.
  std::optional<dore::Entity<PopoverContentRenderer>> renderer_owner;

  // The renderer handle; an unset one stops the program.
  const dore::WeakEntity<PopoverContentRenderer>& content_renderer() const;

  // A new focus handle, a new renderer (not dismissing) and a default anchor.
  static std::shared_ptr<PopoverContentState> create(dore::App& app);
};

using SharedPopoverContentState = std::shared_ptr<PopoverContentState>;

void emit_popover_dismiss(const dore::Entity<PopoverContentRenderer>& renderer, dore::App& app);
void emit_popover_dismiss_completed(const dore::Entity<PopoverContentRenderer>& renderer, dore::App& app);

// Emits the dismiss request on the content's renderer when it is still alive.
void request_dismiss(const PopoverContentState& state, dore::App& app);

}  // namespace headless::popover
