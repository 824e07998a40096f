/*
 * Runs the application's effect queue and keeps its windows. Notifications and other effects are
 * queued, and flush_effects delivers them one at a time, releasing dropped entities in between and
 * drawing dirty windows when the queue runs empty, which may fill it again. Windows sit in slots
 * addressed by index and version; take_window empties a slot for the length of an update and
 * put_back_window fills it again. Requested windows are opened, and removed ones closed, in
 * flush_pending_windows. Actions, menu commands and layout changes are routed through the same
 * windows and listener sets.
 */
#include "dore/app/app.h"

#include <algorithm>
#include <bit>
#include <cstddef>

#include "dore/image/asset_cache.h"
#include "dore/image/asset_source.h"
#include "dore/svg/svg_renderer.h"
#include "http-client/http_client/http_client.h"
#include "scheduler/join/join_all.h"
#include "xlog/log/log.h"

namespace dore {
namespace {

constexpr auto kQuitLimit = std::chrono::milliseconds(100);

}  // namespace

// Members initialise in declaration order, so platform_ must be declared before the executors and
// asset_source_ before svg_renderer_, which read them here.
App::App(std::shared_ptr<Platform> platform)
    : platform_(std::move(platform)),
      foreground_(platform_->foreground_executor()),
      background_(platform_->background_executor()),
      keyboard_layout_(platform_->keyboard_layout()),
      window_ids_(std::make_shared<WindowIdMap>()),
      http_client_(std::make_shared<http_client::NoopHttpClient>()),
      asset_source_(std::make_shared<NoAssets>()),
      svg_renderer_(std::make_unique<SvgRenderer>(asset_source_)),
      asset_cache_(std::make_unique<AssetCache>()) {}

App::~App() {
  // Windows and queued effects go before the entity store, since they hold entity handles.
  windows_.clear();
  windows_changed();
  other_effects_.clear();
  pending_effects_.clear();
  pending_windows_.clear();
}

void App::set_http_client(std::shared_ptr<http_client::HttpClient> client) { http_client_ = std::move(client); }

// The renderer receives its source at construction, so a new source needs a new renderer.
void App::set_asset_source(std::shared_ptr<const AssetSource> source) {
  asset_source_ = std::move(source);
  svg_renderer_ = std::make_unique<SvgRenderer>(asset_source_);
}

// Two queues share one order: the effect goes into other_effects_, and a null id in
// pending_effects_ marks its turn among the notifications. Notify A, emit, notify B leaves A,
// null, B. Each null must match one stored effect, since deliver_other pops without checking.
void App::push_effect(Effect effect) {
  // A global whose notification is already waiting is not queued a second time.
  if (auto* global = std::get_if<effect::NotifyGlobalObservers>(&effect)) {
    if (!pending_global_notifications_.insert(global->global_type)) return;
  }
  other_effects_.push_back(std::move(effect));
  pending_effects_.push_back(EntityId::null());
}

void App::notify_global_observers(TypeId global_type) { push_effect(effect::NotifyGlobalObservers{global_type}); }

// Marks the entity's views dirty and decides whether its observers are told as well. If no window
// rendered it, or at least one that did is not drawing, the notification is queued. If all that
// rendered it are drawing, it is not.
void App::notify_through_windows(EntityId entity) {
  bool rendered = false;
  bool queue = false;
  auto tell = [&](WindowLike& window) {
    if (!window.invalidate_view(entity)) return;
    rendered = true;
    if (!window.is_drawing()) queue = true;
  };
  for (WindowSlot& slot : windows_) {
    if (slot.window) tell(*slot.window);
  }
  // Windows being updated (or drawn) are out of the map meanwhile.
  for (WindowLike* window : windows_being_updated_) tell(*window);
  // A notify made while every window that rendered the entity draws only records the dirty view.
  if (!rendered || queue) queue_notification(entity);
}

// The slot's mark and unslotted_notifications_ together keep an id from waiting twice. With mark
// Added the set is only consulted; otherwise the id is inserted and queued only if it was new.
// Delivery removes it from the set, so that a later notify can queue it again.
void App::queue_notification_slow(EntityId emitter, EntityMap::NotifyMark mark) {
  // Marked in its slot just now, the id may still be pending from a notify before its slot held it.
  const bool queue = mark == EntityMap::NotifyMark::Added ? !unslotted_notifications_.contains(emitter)
                                                          : unslotted_notifications_.insert(emitter);
  if (queue) pending_effects_.push_back(emitter);
}

// Each round first releases what was dropped, then delivers a single effect, so handles dropped by
// one effect's listeners are dealt with before the next effect. Drawing waits until the queue is
// empty, which lets many changes share one draw.
void App::flush_effects() {
  ++flush_depth_;
  while (true) {
    // Most rounds drop nothing: one test of the tables' shared signal.
    if (drop_signal_->any()) release_dropped();
    if (!pending_effects_.empty()) {
      // Taken as one word, so that the id's two halves come out of it in registers (the index is
      // its low half on this little-endian layout).
      static_assert(std::endian::native == std::endian::little && offsetof(EntityId, index) == 0);
      const auto front_bits = std::bit_cast<std::uint64_t>(pending_effects_.pop_front());
      const EntityId front{static_cast<std::uint32_t>(front_bits), static_cast<std::uint32_t>(front_bits >> 32)};
      if (front != EntityId::null()) {
        deliver_notify(front);
      } else {
        deliver_other();
      }
      continue;
    }
    // Drawing can queue effects, and these start another round; the flush ends when a draw leaves
    // the queue empty.
    if ((!has_windows_ || !draw_dirty_windows()) && pending_effects_.empty()) break;
  }
  --flush_depth_;
  // Only the outermost flush clears the events: a listener that flushes (say, by updating a
  // window) in the middle of an event's delivery must leave the event readable for the listeners
  // after it.
  if (flush_depth_ == 0) event_arena_.clear();
}

// The effect leaves the queue before it is delivered, because its listeners may push more.
void App::deliver_other() { deliver(other_effects_.pop_front()); }

void App::release_dropped() {
  if (entities_.has_dropped()) release_dropped_entities();
  if (focus_map_->has_dropped()) release_dropped_focus_handles();
}

// Repeats until a pass finds nothing, since release listeners and destructors can drop the last
// handles to further entities. Within a pass the entity's event listeners and observers are
// destroyed first. Its release listeners then run while the value still exists, and only after
// them is the value destroyed.
void App::release_dropped_entities() {
  while (true) {
    auto released = entities_.take_dropped();
    if (released.empty()) return;
    for (auto& [id, value] : released) {
      { auto dropped = event_listeners_.remove(id); }
      { auto dropped = observers_.remove(id); }
      for (auto& on_release : release_listeners_.remove(id)) on_release(*value, *this);
      value.reset();
    }
  }
}

// Blurs a window found in its slot if its focused id is among those released; otherwise it would
// go on naming a focus that is gone.
void App::release_dropped_focus_handles() {
  std::vector<FocusId> released = focus_map_->release_dropped();
  if (released.empty()) return;
  for (auto& slot : windows_) {
    if (!slot.window) continue;
    std::optional<FocusId> focused = slot.window->focused();
    if (focused && std::find(released.begin(), released.end(), *focused) != released.end()) slot.window->blur();
  }
}

bool App::has_global_action_listener(TypeId action) const { return global_action_listeners_.has_active(action); }

// Listeners stay registered whatever they do. The result says whether one ran, and
// perform_menu_action relies on it to choose between global listeners and the focused element.
bool App::dispatch_global_action(const Action& action) {
  bool any = false;
  global_action_listeners_.retain(action.type_id(), [&](UniqueFunction<void(const Action&, App&)>& listener) {
    any = true;
    listener(action, *this);
    return true;
  });
  return any;
}

void App::will_open_menu() {
  for (auto& slot : windows_) {
    if (slot.window) slot.window->drop_pending_input(*this);
  }
}

// Looks in the same two places that perform_menu_action delivers to: the focus path of the active
// window and the global listeners.
bool App::validate_menu_command(const Action& action) {
  if (auto active = platform_->active_window()) {
    if (WindowLike* window = live_window(active->id); window && window->focus_path_handles(action.type_id()))
      return true;
  }
  return has_global_action_listener(action.type_id());
}

// Global listeners take precedence. For the deferred case the action is cloned, since the caller's
// reference may not outlive this call, and the window is kept as an id and looked up again, since
// it may have closed by then.
void App::perform_menu_action(const Action& action) {
  if (dispatch_global_action(action)) return;
  auto active = platform_->active_window();
  if (!active) return;
  // After the current effects, to the focused element of the window the user works in.
  defer([id = active->id, copy = std::shared_ptr<Action>(action.boxed_clone())](App& app) {
    if (WindowLike* window = app.live_window(id)) window->dispatch_action_to_focus(*copy, app);
  });
}

// The version separates a slot's present window from an earlier one: an id with index 2, version 1
// finds nothing once slot 2 holds version 2. The result is also null while the window is taken out
// for an update.
WindowLike* App::live_window(WindowId id) {
  if (id.index >= windows_.size()) return nullptr;
  WindowSlot& slot = windows_[id.index];
  return slot.version == id.version ? slot.window.get() : nullptr;
}

void App::bind_keys(std::vector<KeyBinding> bindings) {
  keymap_->add_bindings(std::move(bindings));
  refresh_windows();
}

void App::deliver(Effect effect) {
  std::visit(
      [this](auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, effect::Emit>) {
          const void* event = e.event.get();
          TypeId event_type = e.event_type;
          // Listeners for all event types of an emitter share one list, so those for other types
          // are kept without being called. A listener that returns false is removed.
          event_listeners_.retain(e.emitter, [&](EventCallback& listener) {
            if (listener.first != event_type) return true;
            return listener.second(event, *this);
          });
        } else if constexpr (std::is_same_v<E, effect::EntityCreated>) {
          new_entity_observers_.retain(e.tid, [&](NewEntityCallback& observer) {
            if (!e.window) {
              observer(e.entity, std::nullopt, *this);
              return true;
            }
            AnyWindowHandle window = *e.window;
            // While on the stack, this window is what current_window() returns to the observer.
            window_update_stack_.push_back(window);
            bool live = window_ids_->contains(window.id);
            AnyEntity handle = e.entity;
            if (live) observer(std::move(handle), window, *this);
            window_update_stack_.pop_back();
            // Effects and window requests made by this observer are handled before the next
            // observer runs.
            flush_effects();
            flush_pending_windows();
            if (!live) (void)xlog::log_err(vara::Result<void>(vara::fail("window is released")));
            return true;
          });
        } else if constexpr (std::is_same_v<E, effect::RefreshWindows>) {
          for (WindowSlot& slot : windows_) {
            if (slot.window) slot.window->refresh();
          }
        } else if constexpr (std::is_same_v<E, effect::NotifyGlobalObservers>) {
          // Erased before the observers run, so a change to the same global made by one of them is
          // queued again instead of being taken for a duplicate.
          pending_global_notifications_.erase(e.global_type);
          global_observers_.retain(e.global_type, [this](ObserverCallback& callback) { return callback(*this); });
        } else {
          e.callback(*this);
        }
      },
      effect);
}

// Inlined into flush_effects, which delivers most notifications.
[[gnu::always_inline]] inline void App::deliver_notify(EntityId emitter) {
  // The entity map can remember where an emitter's observers are stored. That place is kept with
  // the set's erase count, because an erase may make an earlier place stale. Without a usable
  // place, find_observers searches the set and remembers the result under this count.
  const std::uint64_t epoch = observers_.erased_count();
  auto* place = static_cast<ObserverSet::Entry*>(entities_.take_notify(emitter, epoch));
  if (!unslotted_notifications_.empty()) forget_unslotted(emitter);
  if (!place) {
    place = find_observers(emitter, epoch);
    if (!place) return;
  }
  observers_.retain_at(*place, emitter, [this](ObserverCallback& callback) { return callback(*this); });
}

void App::forget_unslotted(EntityId emitter) { unslotted_notifications_.erase(emitter); }

App::ObserverSet::Entry* App::find_observers(EntityId emitter, std::uint64_t epoch) {
  ObserverSet::Entry* place = observers_.find_place(emitter);
  if (place) entities_.keep_observers(emitter, place, epoch);
  return place;
}

// Handles are collected first because drawing can run code that changes windows_, which would
// upset a loop over it. The result tells whether effects are waiting afterwards, not whether
// something was drawn.
bool App::draw_dirty_windows() {
  std::vector<AnyWindowHandle> dirty;
  for (WindowSlot& slot : windows_) {
    if (!slot.window || !slot.window->is_dirty() || !slot.window->draws_when_flushed()) continue;
    if (auto handle = slot.window->handle()) dirty.push_back(*handle);
  }
  for (const AnyWindowHandle& handle : dirty) {
    // A window removed by the flush after another window's draw is skipped, and so is one that a
    // nested flush has drawn already.
    (void)update_window(handle, [](WindowLike& window, App& app) {
      if (window.is_dirty()) window.draw(app);
    });
  }
  return !pending_effects_.empty();
}

std::optional<AnyWindowHandle> App::current_window() const {
  if (window_update_stack_.empty()) return std::nullopt;
  return window_update_stack_.back();
}

// Leaves the slot present but empty, which is why loops over windows_ test slot.window. Returns
// null for an unknown, stale or freed id, and also for a window already taken.
std::unique_ptr<WindowLike> App::take_window(WindowId id) {
  if (id.index >= windows_.size()) return nullptr;
  WindowSlot& slot = windows_[id.index];
  if (slot.version != id.version || !window_ids_->contains(id)) return nullptr;
  return std::move(slot.window);
}

void App::put_back_window(WindowId id, std::unique_ptr<WindowLike> window) {
  // A window whose id was freed meanwhile (shutdown) is dropped.
  if (!window_ids_->contains(id)) return;
  // An id is reserved before its slot exists: index 3 with two slots grows the table to four. The
  // cast comes before the addition, so the sum is not computed in 32 bits.
  if (id.index >= windows_.size()) windows_.resize(static_cast<std::size_t>(id.index) + 1);
  has_windows_ = true;
  windows_[id.index] = WindowSlot{id.version, std::move(window)};
}

// The builder needs the id, so it is reserved first and freed again if building fails. The window
// can be found by id only after put_back_window has stored it.
vara::Result<AnyWindowHandle> App::open_window(WindowBuilder builder) {
  XLOG_DEBUG("dore::app::app_manager::app_manager", "window_builder={}", builder.debug);
  WindowId id = window_ids_->reserve();
  auto window = builder.build(*this, id);
  if (!window) {
    window_ids_->free(id);
    return vara::fail(std::move(window).error());
  }
  auto handle = (*window)->handle();
  put_back_window(id, std::move(*window));
  if (!handle) return vara::fail("window has no handle");
  return *handle;
}

// Requests are moved out before the first is opened, so one added during opening waits for the
// next call. Taking them from the back opens the last queued first.
void App::flush_pending_windows() {
  std::vector<WindowBuilder> requests;
  while (!pending_windows_.empty()) {
    requests.push_back(std::move(pending_windows_.back()));
    pending_windows_.pop_back();
  }
  for (WindowBuilder& request : requests) {
    auto opened = open_window(std::move(request));
    if (!opened) XLOG_ERROR("dore", "{}", opened.error());
  }
  // Goes by index, and leaves slot alone once the callbacks have run, because a callback may open
  // a window and reallocate windows_.
  for (std::uint32_t index = 0; index < windows_.size(); ++index) {
    WindowSlot& slot = windows_[index];
    if (!slot.window || !slot.window->is_removed()) continue;
    WindowId id{index, slot.version};
    std::unique_ptr<WindowLike> window = std::move(slot.window);
    // Freed before the observers run, so the count of remaining windows no longer includes this
    // one. The window object itself lives until they have all seen it.
    window_ids_->free(id);
    window_closed_observers_.retain(std::monostate{}, [&](WindowClosedCallback& on_closed) {
      on_closed(*window, *this);
      return true;
    });
    if (quit_on_last_window_ && window_ids_->len() == 0) quit_on_last_window_();
    window.reset();
  }
}

// A window taken out for an update has an empty slot and is not listed.
std::vector<AnyWindowHandle> App::windows() const {
  std::vector<AnyWindowHandle> handles;
  for (const WindowSlot& slot : windows_) {
    if (!slot.window) continue;
    if (auto handle = slot.window->handle()) handles.push_back(*handle);
  }
  return handles;
}

// The set is keyed, but these callbacks belong to no entity, so they all share the one monostate
// key.
Subscription App::on_window_closed(UniqueFunction<void(WindowLike&, App&)> on_closed) {
  return window_closed_observers_.insert_active(std::monostate{}, std::move(on_closed));
}

Subscription App::on_app_quit(UniqueFunction<Task<void>(App&)> on_quit) {
  return quit_observers_.insert_active(std::monostate{}, std::move(on_quit));
}

// Quit observers start their tasks while the windows still exist. Then the windows go, and the
// effects of that are flushed before the wait for the tasks begins.
void App::shutdown() {
  std::vector<Task<void>> futures;
  for (auto& on_quit : quit_observers_.remove(std::monostate{})) futures.push_back(on_quit(*this));

  // Moved to a local first, so that code run by a window's destructor meets an empty table and not
  // one in the middle of being cleared.
  std::vector<WindowSlot> windows = std::move(windows_);
  windows_.clear();
  windows_changed();
  windows.clear();
  window_ids_->clear();
  flush_effects();

  quitting_ = true;
  // The observers' tasks run together, so the limit holds for the slowest of them, not their sum.
  bool finished = foreground_.block_with_timeout(kQuitLimit, scheduler::join_all(std::move(futures)));
  if (!finished) XLOG_ERROR("dore::app::app_manager::app_manager", "timed out waiting on app_will_quit");
  quitting_ = false;

  // Tasks that ran during the wait may have queued effects or window requests, which are handled
  // here.
  flush_effects();
  flush_pending_windows();
}

Subscription App::on_keyboard_layout_change(UniqueFunction<bool(App&)> on_change) {
  return keyboard_layout_observers_.insert_active(std::monostate{}, std::move(on_change));
}

void App::keyboard_layout_changed() {
  // Stored before the observers run, so that they read the new layout; one that returns false is
  // removed.
  keyboard_layout_ = platform_->keyboard_layout();
  keyboard_layout_observers_.retain(std::monostate{}, [this](UniqueFunction<bool(App&)>& f) { return f(*this); });
}

}  // namespace dore
