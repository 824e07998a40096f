// DrawerContent: the unstyled body of a drawer, a panel that comes in from one edge of the window
// over a dimmed backdrop, opened by a PopoverRoot with a Drawer anchor. It slides 2 rem in along
// its edge and fades in over 150 ms; a dismiss request (the backdrop, the Cancel action, the
// header's close button, "escape") plays the reverse, and its end reports the popover closed. Its header,
// body, placement and look come from the shared DrawerContentState; the placement is written
// into the anchor at every render, so changing it moves an open drawer. The panel is a column,
// the header over the body, bounded by the size its look gives it: a body that grows into the
// room under the header and scrolls its overflow keeps every control within reach. While it is
// the topmost drawer or dialog, Tab and Shift+Tab cycle through its controls only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "dore/action/action.h"
#include "dore/app/context.h"
#include "dore/element/any_element.h"
#include "dore/keymap/key_binding.h"
#include "headless/components/popover/popover_anchor.h"
#include "headless/components/popover/popover_content.h"
#include "headless/components/xhelper/style_list.h"

namespace headless::drawer {

DORE_ACTION(drawer_content, Cancel);

// "escape" to Cancel in "DrawerContent": it closes the drawer that has the focus or holds it.
std::vector<dore::KeyBinding> drawer_key_bindings();

using popover::DrawerPlacement;

struct DrawerContentState {
  // Builders of the header and the body; given the state they belong to.
  using Builder = std::function<dore::AnyElement(const DrawerContentState&, dore::Window&, dore::App&)>;

  StyleList refinements;
  std::shared_ptr<const Builder> header;
  std::shared_ptr<const Builder> body;
  DrawerPlacement placement = DrawerPlacement::Right;
  // The styled sets' size step, 0 to 4 (drawer_styles.h).
  std::uint8_t size = 2;
};

// The panel's look at progress t: opacity and the inset on its edge, in rems.
struct DrawerPanelStep {
  float opacity;
  float edge_rems;
};
DrawerPanelStep drawer_panel_step(bool is_dismissing, float t);

class DrawerContent {
 public:
  // Subscribes to the popover's dismiss request unless its renderer is already gone.
  static dore::Entity<DrawerContent> with_state(std::shared_ptr<DrawerContentState> state,
                                                popover::SharedPopoverContentState popover, dore::App& app);

  const std::shared_ptr<DrawerContentState>& state() const { return state_; }
  popover::SharedPopoverContentState popover_content_state() const { return popover_; }
  bool subscribed() const { return subscribed_; }

  dore::AnyElement render(dore::Window& window, dore::Context<DrawerContent>& cx);

 private:
  DrawerContent(std::shared_ptr<DrawerContentState> state, popover::SharedPopoverContentState popover,
                dore::Subscription subscription, bool subscribed)
      : state_(std::move(state)),
        popover_(std::move(popover)),
        subscription_(std::move(subscription)),
        subscribed_(subscribed) {}

  std::shared_ptr<DrawerContentState> state_;
  popover::SharedPopoverContentState popover_;
  dore::Subscription subscription_;
  bool subscribed_;
};

}  // namespace headless::drawer
