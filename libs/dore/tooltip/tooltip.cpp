/*
 * Moves each element's tooltip through its states, kept in a cell that copies of an ActiveTooltip
 * share. A hovering move spawns the show task, which after its delay builds the view and stores it
 * with a check. Prepaint then registers a request carrying that entry, and calling the check
 * decides whether the tooltip stays, starts hiding or goes. The state owns its pending task, so
 * replacing the state cancels the task, except where the running task makes the change and is
 * detached instead.
 */
#include "dore/tooltip/tooltip.h"

#include <utility>

#include "dore/app/app.h"
#include "dore/app/async_app.h"
#include "dore/window/window.h"
#include "vara/panic/panic.h"

namespace dore {

// Tasks and checks refer to the cell weakly, so neither keeps it alive once the ActiveTooltip
// copies are gone.
struct ActiveTooltip::Cell {
  State state;
  bool borrowed = false;
  // Pressed on since the pointer last came onto the element.
  bool held_off = false;
};

ActiveTooltip::ActiveTooltip() : cell_(std::make_shared<Cell>()) {}

// The number is the alternative's position in State, so reordering the variant changes it.
std::size_t ActiveTooltip::state_index() const { return cell_->state.index(); }

// Returns a copy, which stays usable after the state moves on.
std::optional<TooltipEntry> ActiveTooltip::tooltip() const {
  if (auto* visible = std::get_if<Visible>(&cell_->state)) return visible->tooltip;
  if (auto* hiding = std::get_if<HidePending>(&cell_->state)) return hiding->tooltip;
  return std::nullopt;
}

// As ActiveTooltip's friend, it gives the tasks and the free functions below access to the private
// cell.
class TooltipOps {
 public:
  using Cell = ActiveTooltip::Cell;
  using State = ActiveTooltip::State;

  static std::shared_ptr<Cell> cell(const ActiveTooltip& active) { return active.cell_; }

  // Replaces the state and hands back the old one. A task that replaces the state it is held by
  // is running: it is let finish instead of being destroyed under itself.
  static State replace(Cell& cell, State next) {
    if (cell.borrowed) vara::panic("already borrowed: BorrowMutError");
    // The caller decides what becomes of the old state: ignoring the result destroys it and
    // cancels its task, while passing it to release_running_task lets the task finish.
    return std::exchange(cell.state, std::move(next));
  }
  // None and Visible own no task, so nothing happens for them.
  static void release_running_task(State& old) {
    if (auto* pending = std::get_if<ActiveTooltip::ShowPending>(&old)) std::move(pending->task).detach();
    if (auto* hiding = std::get_if<ActiveTooltip::HidePending>(&old)) std::move(hiding->task).detach();
  }

  // For tasks, which hold no window reference across their wait. Without a handle, or with the
  // application or window gone, no frame is asked for.
  static void refresh(const WeakApp& app, std::optional<AnyWindowHandle> handle) {
    if (!handle) return;
    (void)app.update(
        [&](App& app) { (void)app.update_window(*handle, [](WindowLike& window, App&) { window.refresh(); }); });
  }

  static std::shared_ptr<const TooltipCheck> make_check(std::weak_ptr<Cell> weak, TooltipHover hover, bool hoverable);
  static scheduler::Task<void> show_task(std::weak_ptr<Cell> weak, TooltipBuilder builder, TooltipHover hover,
                                         WeakApp app, AnyWindowHandle handle, scheduler::BackgroundExecutor background);
  static scheduler::Task<void> hide_task(std::weak_ptr<Cell> weak, WeakApp app, AnyWindowHandle handle,
                                         scheduler::BackgroundExecutor background);
};

// Parameters are taken by value because they must live in the coroutine across the wait;
// references could dangle by then.
scheduler::Task<void> TooltipOps::show_task(std::weak_ptr<Cell> weak, TooltipBuilder builder, TooltipHover hover,
                                            WeakApp app, AnyWindowHandle handle,
                                            scheduler::BackgroundExecutor background) {
  co_await background.timer(kTooltipShowDelay);
  // A released application or window ends the task quietly, leaving the state as it is.
  (void)app.update([&](App& app) {
    (void)app.update_window(handle, [&](WindowLike& like, App& app) {
      auto* window = dynamic_cast<Window*>(&like);
      if (!window) return;
      // The builder runs before the cell is locked, so if it causes the element's tooltip to be
      // released, the lock fails and the view is dropped.
      AnyView view = builder.build(*window, app);
      std::shared_ptr<Cell> cell = weak.lock();
      if (!cell) return;
      // The pointer is read now, after the delay, not where the hover began.
      TooltipEntry entry{std::move(view), hover.pointer(*window), make_check(weak, hover, builder.hoverable)};
      // The old state is normally the ShowPending that owns this very task, hence the release on
      // the next line.
      State old = replace(*cell, ActiveTooltip::Visible{std::move(entry), builder.hoverable});
      release_running_task(old);
      window->refresh();
    });
  });
}

scheduler::Task<void> TooltipOps::hide_task(std::weak_ptr<Cell> weak, WeakApp app, AnyWindowHandle handle,
                                            scheduler::BackgroundExecutor background) {
  co_await background.timer(kTooltipHideDelay);
  std::shared_ptr<Cell> cell = weak.lock();
  if (!cell) co_return;
  // Reaching this point means nobody cancelled the wait by bringing the pointer back or ending the
  // tooltip.
  State old = replace(*cell, ActiveTooltip::None{});
  bool was_active = !std::holds_alternative<ActiveTooltip::None>(old);
  release_running_task(old);
  if (was_active) refresh(app, handle);
}

// Builds the check that travels with the entry. Called with the tooltip's placed bounds, it may
// change the state and returns whether the tooltip is still to be shown.
std::shared_ptr<const TooltipCheck> TooltipOps::make_check(std::weak_ptr<Cell> weak, TooltipHover hover,
                                                           bool hoverable) {
  // The cell holds the entry that holds this check: a weak reference keeps that from being a cycle.
  return std::make_shared<const TooltipCheck>(
      [weak, hover, hoverable](Bounds<Pixels> bounds, Window& window, App& app) {
        bool hovered = hover.bounds_hovered(window);
        // Only a hoverable tooltip counts the pointer on itself as hovering.
        if (!hovered && hoverable) hovered = bounds.contains(hover.pointer(window));
        std::shared_ptr<Cell> cell = weak.lock();
        if (!cell) return false;
        if (auto* visible = std::get_if<ActiveTooltip::Visible>(&cell->state)) {
          if (!hovered && !visible->is_hoverable) {
            replace(*cell, ActiveTooltip::None{});
            window.refresh();
          } else if (!hovered) {
            // Copied first, because `visible` points into the state that is about to be replaced.
            TooltipEntry tooltip = visible->tooltip;
            scheduler::Task<void> task;
            if (auto handle = window.handle()) {
              task = app.foreground_executor().spawn(hide_task(weak, app.weak(), *handle, app.background_executor()));
            }
            replace(*cell, ActiveTooltip::HidePending{std::move(tooltip), std::move(task)});
          }
        } else if (auto* hiding = std::get_if<ActiveTooltip::HidePending>(&cell->state)) {
          // Dropping the hide task cancels it.
          if (hovered) replace(*cell, ActiveTooltip::Visible{hiding->tooltip, true});
        }
        // HidePending also answers true, so the tooltip stays on screen during the hide delay.
        return !std::holds_alternative<ActiveTooltip::None>(cell->state);
      });
}

// Does one thing per move, depending on the state: cancels a pending show, asks for a frame, or
// starts a show. While a hide is pending it does nothing, as the check decides that case.
void tooltip_show_on_hover(const ActiveTooltip& active, const TooltipBuilder& builder, const TooltipHover& hover,
                           bool bubble_phase, Window& window, App& app) {
  std::shared_ptr<ActiveTooltip::Cell> cell = TooltipOps::cell(active);
  ActiveTooltip::State& state = cell->state;
  if (std::holds_alternative<ActiveTooltip::ShowPending>(state)) {
    // The delay counts from the first hovering move, not the last.
    if (!hover.hitbox_hovered(window)) TooltipOps::replace(*cell, ActiveTooltip::None{});
    return;
  }
  if (std::holds_alternative<ActiveTooltip::Visible>(state)) {
    // Leaving the element must draw a frame: the frame's check hides the tooltip (or starts
    // hiding a hoverable one), and nothing else may ask for a frame meanwhile.
    if (bubble_phase && !hover.bounds_hovered(window)) window.refresh();
    return;
  }
  if (!std::holds_alternative<ActiveTooltip::None>(state)) return;
  if (cell->held_off) {
    // pointer_on_element ignores the button. bounds_hovered is false while the press is held and
    // would lift the hold at once.
    if (hover.pointer_on_element(window)) return;
    cell->held_off = false;
  }
  if (!bubble_phase || !hover.hitbox_hovered(window)) return;
  std::optional<AnyWindowHandle> handle = window.handle();
  if (!handle) return;
  scheduler::Task<void> task = app.foreground_executor().spawn(
      TooltipOps::show_task(cell, builder, hover, app.weak(), *handle, app.background_executor()));
  // Storing the task hands it to the state, so any later replacement cancels the show.
  TooltipOps::replace(*cell, ActiveTooltip::ShowPending{std::move(task)});
}

void tooltip_dismiss(const ActiveTooltip& active, std::optional<TooltipKey> registered,
                     const std::optional<PlacedTooltip>& placed, Point<Pixels> pointer, bool pressed_on_element,
                     Window& window) {
  // Comes before the press test, so a press or scroll inside the element's own placed tooltip
  // keeps it, even where the tooltip covers the element. With registered key 7, only a placed
  // tooltip with id 7 qualifies.
  if (registered && placed && placed->id == *registered && placed->bounds.contains(pointer)) return;
  if (pressed_on_element) return tooltip_end(active, true, window);
  std::shared_ptr<ActiveTooltip::Cell> cell = TooltipOps::cell(active);
  // Pending shows, pending hides and hoverable tooltips are left as they are.
  if (auto* visible = std::get_if<ActiveTooltip::Visible>(&cell->state); visible && !visible->is_hoverable) {
    TooltipOps::replace(*cell, ActiveTooltip::None{});
    window.refresh();
  }
}

void tooltip_end(const ActiveTooltip& active, bool until_left, Window& window) {
  std::shared_ptr<ActiveTooltip::Cell> cell = TooltipOps::cell(active);
  // Set before the early return, so a press holds off later tooltips even when none is pending or
  // shown. Passing false lifts an earlier hold.
  cell->held_off = until_left;
  if (std::holds_alternative<ActiveTooltip::None>(cell->state)) return;
  // Read before the state is cleared. A pending show has nothing on screen, so cancelling it needs
  // no frame.
  bool was_drawn = active.tooltip().has_value();
  // Dropping a pending show or hide cancels it.
  (void)TooltipOps::replace(*cell, ActiveTooltip::None{});
  if (was_drawn) window.refresh();
}

std::optional<TooltipKey> register_tooltip_request(const ActiveTooltip& active, TooltipRequests& requests,
                                                   std::size_t hitbox_index) {
  std::optional<TooltipEntry> entry = active.tooltip();
  if (!entry) return std::nullopt;
  // Takes the current key and advances the counter: with next_key at 4 the request gets 4 and the
  // next one 5. An inactive tooltip uses up no key.
  TooltipKey key = requests.next_key++;
  // Moves out of the local copy; the state keeps its own entry for later frames.
  requests.requests.push_back(TooltipRequest{std::move(*entry), key, hitbox_index});
  return key;
}

}  // namespace dore
