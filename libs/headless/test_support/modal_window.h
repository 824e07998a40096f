// ModalWindow: an OverlayWindow (400 by 300) whose only content is a popover root with a 50 by
// 20 trigger at the top left, opening a dialog or a drawer made by `make`. The panel is filled
// white and the backdrop is black at alpha 0.3, so the scene tells them apart by lightness;
// completions of the dismissal are counted.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "dore/scene/scene.h"
#include "headless/components/popover/popover_root.h"
#include "headless/test_support/overlay_window.h"

namespace headless::test {

template <typename T>
struct ModalWindow {
  using Make = std::function<dore::Entity<T>(popover::SharedPopoverContentState, dore::App&)>;

  explicit ModalWindow(Make make, popover::PopoverAnchorType type)
      : w([this, make = std::move(make), type](dore::Window&, dore::App&) {
          auto root = type == popover::PopoverAnchorType::Drawer ? popover::PopoverRoot<T>::new_drawer()
                                                                 : popover::PopoverRoot<T>::new_center();
          return dore::into_any_element(
              std::move(root)
                  .trigger(dore::div().size(50, 20))
                  .content([this, make](dore::Window&, dore::App& app) -> std::optional<dore::Entity<T>> {
                    popover = popover::PopoverContentState::create(app);
                    content = make(popover, app);
                    app.subscribe<popover::PopoverDismissCompletedEvent>(
                           *popover->content_renderer().upgrade(),
                           [this](auto, const popover::PopoverDismissCompletedEvent&, dore::App&) { ++completions; })
                        .detach();
                    return content;
                  }));
        }) {}

  void open() { w.click(10, 10); }
  // The action dispatched to the focused panel, then one frame, with the clock standing.
  template <typename A>
  void dispatch() {
    w.in_window([](dore::Window& window, dore::App& app) { window.dispatch_action_to_focus(A{}, app); });
    w.frame();
  }
  bool panel_focused() const { return w.focused() == popover->focus_handle.id(); }

  // The last frame's quad of the given lightness: 1 the panel, 0 the backdrop.
  std::optional<dore::Quad> quad(float lightness) const {
    for (const dore::Quad& quad : w.scene().quads()) {
      if (quad.fill.color.l == lightness) return quad;
    }
    return std::nullopt;
  }
  float panel_alpha() const { return quad(1) ? quad(1)->fill.color.a : -1; }
  float backdrop_alpha() const { return quad(0) ? quad(0)->fill.color.a : -1; }

  popover::SharedPopoverContentState popover;
  std::optional<dore::Entity<T>> content;
  int completions = 0;
  OverlayWindow w;
};

// Fills the panel white at the given size.
inline std::vector<dore::StyleFunction> white_panel(float width, float height) {
  return {[width, height](dore::StyleRefinement style) {
    style.background = dore::Background{dore::Hsla::white()};
    style.size.width = dore::Length::pixels(width);
    style.size.height = dore::Length::pixels(height);
    return style;
  }};
}

}  // namespace headless::test
