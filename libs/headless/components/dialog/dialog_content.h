// DialogContent: the unstyled body of a dialog, opened by a PopoverRoot (normally with a Center
// anchor). It dims the window behind a backdrop and shows its box there, sliding it down 2 rem
// into place and fading it in over 150 ms; a dismiss request (the backdrop, the Cancel action)
// plays the reverse, 2 rem further down, and its end reports the popover closed. The styled sets
// give it its look through the shared DialogContentState: refinements, the width, the room kept
// at the window's sides, and the body. While it is the topmost dialog or drawer, Tab and
// Shift+Tab cycle through its controls only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "dore/action/action.h"
#include "dore/app/context.h"
#include "dore/element/any_element.h"
#include "dore/geometry/length.h"
#include "dore/keymap/key_binding.h"
#include "headless/components/popover/popover_content.h"
#include "headless/components/xhelper/style_list.h"

namespace headless::dialog {

DORE_ACTION(dialog_content, Cancel);

// "escape" to Cancel in "DialogContent": it closes the dialog that has the focus or holds it.
std::vector<dore::KeyBinding> dialog_key_bindings();

struct DialogContentState {
  using Body = std::function<dore::AnyElement(dore::Window&, dore::App&)>;

  StyleList refinements;
  // Copied into the anchor at every render.
  std::optional<dore::Pixels> center_px;
  dore::RelativeLength width = dore::RelativeLength::pixels(0);
  std::shared_ptr<const Body> body;
  // The styled sets' size step; not read here.
  std::uint8_t size = 2;
};

// The box's look at progress t of its animation: opacity and top inset in rems.
struct DialogPanelStep {
  float opacity;
  float top_rems;
};
DialogPanelStep dialog_panel_step(bool is_dismissing, float t);

class DialogContent {
 public:
  static dore::Entity<DialogContent> create(std::shared_ptr<DialogContentState> state,
                                            popover::SharedPopoverContentState popover, dore::App& app);

  const std::shared_ptr<DialogContentState>& state() const { return state_; }
  popover::SharedPopoverContentState popover_content_state() const { return popover_; }

  dore::AnyElement render(dore::Window& window, dore::Context<DialogContent>& cx);

 private:
  DialogContent(std::shared_ptr<DialogContentState> state, popover::SharedPopoverContentState popover,
                dore::Subscription subscription)
      : state_(std::move(state)), popover_(std::move(popover)), subscription_(std::move(subscription)) {}

  std::shared_ptr<DialogContentState> state_;
  popover::SharedPopoverContentState popover_;
  dore::Subscription subscription_;
};

}  // namespace headless::dialog
