// Tooltips: the per-element state machine ActiveTooltip, the listeners' steps that drive it, the
// delayed show and hide tasks, and the per-frame request an element registers while its tooltip
// is active.
//
// The pointer resting on an element shows its tooltip 500 ms after the first hovering move; the
// tooltip goes when the pointer leaves the element or, for a hoverable tooltip, 500 ms after it
// has left both the element and the tooltip. Pressing or scrolling elsewhere dismisses a
// non-hoverable tooltip; a press on the element dismisses its tooltip, shown or pending, and no
// other comes until the pointer has left the element. The pointer leaving the window ends it too. The frame cycle places and draws at most one tooltip per frame and asks
// check_visible_and_update whether it stays; nothing here draws. Main thread only: the tasks are
// foreground tasks, only their timers run on the background executor.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "dore/element/any_view.h"
#include "dore/geometry/geometry.h"
#include "scheduler/task/task.h"

namespace dore {

class App;
class Window;

inline constexpr std::chrono::milliseconds kTooltipShowDelay{500};
inline constexpr std::chrono::milliseconds kTooltipHideDelay{500};

using TooltipKey = std::uint64_t;

// An interactive element's tooltip: what it shows, and whether it stays while pointed at itself.
struct TooltipBuilder {
  std::function<AnyView(Window&, App&)> build;
  bool hoverable = false;
};

using TooltipCheck = std::function<bool(Bounds<Pixels>, Window&, App&)>;

struct TooltipEntry {
  AnyView view;
  // Where the pointer was when the tooltip became visible; it does not follow the pointer.
  Point<Pixels> mouse_position;
  std::shared_ptr<const TooltipCheck> check_visible_and_update;
};

struct TooltipRequest {
  TooltipEntry tooltip;
  TooltipKey id = 0;
  // Where the element's own hitbox goes in the frame's hitboxes: those after it lie above it.
  std::size_t hitbox_index = 0;
};

// The requests of the frame being built, in registration order, and the window's key counter.
struct TooltipRequests {
  TooltipKey next_key = 0;
  std::vector<TooltipRequest> requests;
};

struct PlacedTooltip {
  TooltipKey id = 0;
  Bounds<Pixels> bounds;
};

// What the element answers about the pointer, built at its paint. Both tests answer false while
// a button pressed on the element is held.
struct TooltipHover {
  // The element's hitbox is hovered in the window's current hit test.
  std::function<bool(Window&)> hitbox_hovered;
  // The element's hitbox bounds contain the window's pointer position.
  std::function<bool(Window&)> bounds_hovered;
  // The window's pointer position.
  std::function<Point<Pixels>(Window&)> pointer;
  // The element's hitbox bounds contain the pointer, pressed or not.
  std::function<bool(Window&)> pointer_on_element;
};

class ActiveTooltip {
 public:
  struct None {};
  struct ShowPending {
    scheduler::Task<void> task;
  };
  struct Visible {
    TooltipEntry tooltip;
    bool is_hoverable = false;
  };
  struct HidePending {
    TooltipEntry tooltip;
    scheduler::Task<void> task;
  };
  using State = std::variant<None, ShowPending, Visible, HidePending>;

  ActiveTooltip();

  // 0 none, 1 show pending, 2 visible, 3 hide pending.
  std::size_t state_index() const;
  // The visible or hiding tooltip.
  std::optional<TooltipEntry> tooltip() const;
  bool operator==(const ActiveTooltip& other) const { return cell_ == other.cell_; }

  struct Cell;

 private:
  friend class TooltipOps;
  std::shared_ptr<Cell> cell_;
};

// Every mouse move over the element. The show task starts only in the bubble phase.
void tooltip_show_on_hover(const ActiveTooltip& active, const TooltipBuilder& builder, const TooltipHover& hover,
                           bool bubble_phase, Window& window, App& app);

// Mouse down and scroll wheel, both phases: a visible non-hoverable tooltip goes, unless the
// pointer is on this element's own placed tooltip (`registered`: the key its prepaint registered).
// A press on the element (`pressed_on_element`) ends its tooltip as tooltip_end does.
void tooltip_dismiss(const ActiveTooltip& active, std::optional<TooltipKey> registered,
                     const std::optional<PlacedTooltip>& placed, Point<Pixels> pointer, bool pressed_on_element,
                     Window& window);

// Mouse down on the element, or the pointer leaving the window: its tooltip goes whatever its
// state. After a press (`until_left`) none shows again until a move finds the pointer off the
// element.
void tooltip_end(const ActiveTooltip& active, bool until_left, Window& window);

// The element's prepaint: a request for a visible or hiding tooltip, under the next key.
// `hitbox_index`: how many hitboxes the frame held before the element's own.
std::optional<TooltipKey> register_tooltip_request(const ActiveTooltip& active, TooltipRequests& requests,
                                                   std::size_t hitbox_index = 0);

}  // namespace dore
