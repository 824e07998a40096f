// SidebarAnimator: a window's sidebar as a panel of a horizontal Resizer that a toggle folds away
// and brings back over 250 ms (ease in-out quad). The lasting state is a SidebarAnimatorRenderer
// (the width the animation scales and the last width of at least 100 px the user left), an
// Animator renderer of two steps (expanded, compact) and the Resizer's renderer, all kept in the
// window's element state under the component's id; the owner may pass its own animator and
// resizer renderers instead (the chat window keeps the animator's so that its title bar toggles
// the same one).
//
// Dragging the sidebar's edge follows the pointer; releasing it at 100 px or more remembers that
// width, releasing it below folds the sidebar. Folding ends by restoring the remembered width, so
// the next expansion grows to it. The first frame draws the starting step complete: an expanded
// sidebar at full width, a collapsed one at 0.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "dore/app/app.h"
#include "dore/element/any_element.h"
#include "headless/components/animator/animator.h"
#include "headless/components/resizer/resizer.h"

namespace vantrel_ui::sidebar_animator {

enum class SidebarAnimatorStep : std::uint8_t { SidebarExpanded = 0, SidebarCompact = 1 };

using SidebarAnimatorRendererEntity =
    dore::Entity<headless::animator::AnimatorRenderer<SidebarAnimatorStep, headless::resizer::Resizer>>;

struct SidebarAnimator {
  SidebarAnimator(dore::ElementId id_in, dore::ElementId sidebar_panel_id_in)
      : id(std::move(id_in)), sidebar_panel_id(std::move(sidebar_panel_id_in)) {}

  dore::ElementId id;
  // The resizer's panels in order; the one whose id is `sidebar_panel_id` is the sidebar.
  std::vector<headless::resizer::Resizable> panels;
  dore::ElementId sidebar_panel_id;
  std::optional<float> initial_width;
  bool collapsed = false;
  std::optional<SidebarAnimatorRendererEntity> animator_renderer;
  std::optional<dore::Entity<headless::resizer::ResizerRenderer>> resizer_renderer;
  // The owner's listeners of a drag's end (the chat window stores the width), after the
  // component's own.
  std::vector<headless::resizer::ResizeCallback> resize_end_callbacks;
};

struct SidebarAnimatorRenderer {
  // Unset until the first layout; follows the user's drags.
  std::optional<float> width;
  float expanded_width = 0.0f;
};

inline constexpr float kRememberedWidth = 100.0f;

// The animator renderer under the window's element state key `key` (made on first use): what an
// owner passes as `animator_renderer` and what `toggle_sidebar` drives.
SidebarAnimatorRendererEntity sidebar_animator_renderer(const dore::ElementId& key, dore::Window& window,
                                                        dore::App& app);

// The next step (expanded <-> compact) starts now.
void toggle_sidebar(dore::App& app, const SidebarAnimatorRendererEntity& animator);

// The element of this frame.
dore::AnyElement sidebar_animator(SidebarAnimator description, dore::Window& window, dore::App& app);

}  // namespace vantrel_ui::sidebar_animator
