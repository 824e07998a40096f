// App: the one object through which the UI runs. It owns the entity store, the globals, the
// windows and the subscriber sets. Code never changes the world behind its back: notifying an
// entity, emitting an event, creating an entity, changing a global or deferring work queues an
// Effect, and every entry into the App from outside ends with `flush_effects`, which delivers the
// effects in order (deduplicating notifications), releases entities whose last strong handle went
// away, draws the windows that became dirty and repeats until nothing is left.
//
//   auto counter = app.new_entity<Counter>(Counter{0});
//   auto sub = app.observe(counter, [](Entity<Counter> c, App& app) { ... });
//   counter.update(app, [](Counter& c, Context<Counter>& cx) { c.value += 1; cx.notify(); });
//
// Main thread only; only the entity reference counts and the window-id map are shared with other
// threads. Entering the App while it is entered is a broken invariant (see WeakApp).
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "xlog/log/log.h"

#include "dore/action/action.h"
#include "dore/app/effect.h"
#include "dore/app/event_arena.h"
#include "dore/app/flat_set.h"
#include "dore/app/window_like.h"
#include "dore/arena/arena.h"
#include "dore/entity/entity.h"
#include "dore/entity/entity_map.h"
#include "dore/entity/type_id.h"
#include "dore/focus/focus_handle.h"
#include "dore/focus/focus_map.h"
#include "dore/global/global_map.h"
#include "dore/keymap/key_binding.h"
#include "dore/keymap/keymap.h"
#include "dore/platform/platform.h"
#include "dore/subscription/subscriber_set.h"
#include "dore/subscription/unique_function.h"
#include "dore/text/text_system.h"
#include "scheduler/executor/background_executor.h"
#include "scheduler/executor/detach_and_log_err.h"
#include "scheduler/executor/foreground_executor.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"
#include "vara/panic/panic.h"
#include "vara/ring_queue/ring_queue.h"
#include "vara/source_location/source_location.h"

namespace http_client {
class HttpClient;
}

namespace dore {

using scheduler::Task;

class AssetCache;
class AssetSource;
class SvgRenderer;
class App;
class AsyncApp;
class WeakApp;
template <typename T>
class Context;
template <typename T>
class EntityBorrow;

// A request to open a window: the window layer's builder and the debug form of its options.
struct WindowBuilder {
  std::string debug;
  UniqueFunction<vara::Result<std::unique_ptr<WindowLike>>(App&, WindowId)> build;
};

class App : public std::enable_shared_from_this<App> {
 public:
  // The App over a platform; keep it in a shared_ptr (App::create) for WeakApp and spawn.
  explicit App(std::shared_ptr<Platform> platform);
  static std::shared_ptr<App> create(std::shared_ptr<Platform> platform) {
    return std::make_shared<App>(std::move(platform));
  }
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // ---- Entities ----

  // Creates an entity from a value or from `build(Context<T>&) -> T`. An entity created while a
  // window is being updated is attributed to that window.
  template <typename T, typename B>
  Entity<T> new_entity(B&& build_or_value);
  template <typename T>
  const T& read(const Entity<T>& entity) const {
    return entities_.read(entity);
  }
  // Leases the entity out for `f(T&, Context<T>&)`; does not flush by itself.
  template <typename T, typename F>
  decltype(auto) update(const Entity<T>& entity, F&& f);
  // Mutable access that notifies the entity when the guard ends.
  template <typename T>
  EntityBorrow<T> borrow_mut(const Entity<T>& entity);

  // Queues the observers of the entity (through the windows that rendered it, if any).
  void notify(EntityId entity) {
    // With no window to tell, the notification only queues.
    if (!has_windows_) {
      queue_notification(entity);
    } else {
      notify_through_windows(entity);
    }
  }
  // Queues the event for the listeners of `emitter` that listen for E.
  template <typename E>
  void emit(EntityId emitter, E event);

  // `on_notify(Entity<T>, App&)` after each notify of `entity`, from the next flush on.
  template <typename T, typename F>
  Subscription observe(const Entity<T>& entity, F on_notify);
  // `on_event(Entity<T>, const E&, App&)` for each E that `entity` emits, from the next flush on.
  template <typename E, typename T, typename F>
  Subscription subscribe(const Entity<T>& entity, F on_event);
  // `on_release(T&, App&)` once, when the entity is released.
  template <typename T, typename F>
  Subscription observe_release(const Entity<T>& entity, F on_release);
  // `on_new(Entity<T>, std::optional<AnyWindowHandle>, App&)` for every entity of type T created.
  template <typename T, typename F>
  Subscription observe_new(F on_new);

  // ---- Globals ----

  template <typename G>
  std::unique_ptr<G> insert_global(G value) {
    return globals_.insert(std::move(value));
  }
  // How many globals are installed.
  std::size_t global_count() const { return globals_.len(); }
  template <typename G>
  bool has_global() const {
    return globals_.find<G>() != nullptr;
  }
  template <typename G>
  const G* try_global() const {
    return globals_.find<G>();
  }
  // Read access queues nothing; a missing global stops the program.
  template <typename G>
  const G& global() const {
    return *require_global<G>();
  }
  // Queues the global's observers, then gives the value for change in place.
  template <typename G>
  G& global_mut() {
    notify_global_observers(type_id_of<G>());
    return *require_global<G>();
  }
  // Like global_mut, inserting G's default value first when there is none.
  template <typename G>
  G& default_global() {
    notify_global_observers(type_id_of<G>());
    if (G* value = globals_.find<G>()) return *value;
    globals_.insert(G{});
    return *globals_.find<G>();
  }
  template <typename G>
  std::unique_ptr<G> remove_global() {
    return globals_.remove<G>();
  }
  // `on_change(App&)` after each mutable access of G, from the next flush on.
  template <typename G, typename F>
  Subscription observe_global(F on_change);
  void notify_global_observers(TypeId global_type);

  // ---- Effects ----

  void push_effect(Effect effect);
  void defer(UniqueFunction<void(App&)> callback) { push_effect(effect::Defer{std::move(callback)}); }
  void refresh_windows() { push_effect(effect::RefreshWindows{}); }
  // Delivers queued effects until none are left. Re-entrant.
  void flush_effects();

  // ---- Windows ----

  // Asks for a window to be opened at the end of the current entry.
  void request_window(WindowBuilder builder) { pending_windows_.push_back(std::move(builder)); }
  vara::Result<AnyWindowHandle> open_window(WindowBuilder builder);
  // Opens the requested windows (newest first), then removes the windows flagged as removed.
  void flush_pending_windows();
  // Calls `f(WindowLike&, App&)` with the live window under `handle`, then flushes.
  template <typename F>
  auto update_window(AnyWindowHandle handle, F&& f)
      -> vara::Result<std::conditional_t<std::is_void_v<std::invoke_result_t<F, WindowLike&, App&>>, std::monostate,
                                         std::invoke_result_t<F, WindowLike&, App&>>>;
  // Runs `f(App&)` with `handle` on top of the window-update stack, so that entities created
  // meanwhile are attributed to that window: for a window that is not in the window table yet,
  // whose root view is being built. Looks nothing up and flushes nothing.
  template <typename F>
  decltype(auto) while_building_window(AnyWindowHandle handle, F&& f);
  // The handles of the live windows, in window-map order.
  std::vector<AnyWindowHandle> windows() const;
  // `on_closed(WindowLike&, App&)` for every window removed; active at once.
  Subscription on_window_closed(UniqueFunction<void(WindowLike&, App&)> on_closed);
  // What is done when the last window went away; set by the platform connection.
  void set_quit_on_last_window_closed(UniqueFunction<void()> quit) { quit_on_last_window_ = std::move(quit); }
  const std::shared_ptr<WindowIdMap>& window_ids() const { return window_ids_; }

  // ---- Keys, actions and focus ----

  // Adds a batch of key bindings; of two equal bindings the one added later wins. Windows are
  // refreshed, since what a keystroke does may have changed.
  void bind_keys(std::vector<KeyBinding> bindings);
  const std::shared_ptr<Keymap>& keymap() const { return keymap_; }
  // Every action the program declares, by name.
  const ActionRegistry& actions() const { return actions_; }
  // A new focus handle; its focus id stays valid until the last copy of the handle is dropped
  // and the next flush has run.
  FocusHandle focus_handle() { return FocusHandle::create(focus_map_); }
  const std::shared_ptr<FocusMap>& focus_map() const { return focus_map_; }

  // `on_action(const A&, App&)` for every action of type A dispatched globally (menu commands
  // without a window listener, and actions no element handled); active at once.
  template <typename A, typename F>
  Subscription on_action(F listener);
  bool has_global_action_listener(TypeId action) const;
  // Runs the global listeners of the action's type, oldest first; false when it has none.
  bool dispatch_global_action(const Action& action);

  // The menu's three questions (the App manager connects them to the platform).
  void will_open_menu();
  bool validate_menu_command(const Action& action);
  void perform_menu_action(const Action& action);

  // ---- Tasks and lifecycle ----

  const scheduler::ForegroundExecutor& foreground_executor() const { return foreground_; }
  const scheduler::BackgroundExecutor& background_executor() const { return background_; }
  Platform& platform() { return *platform_; }
  // The font and metrics caches over the platform's text system, made on first use.
  const std::shared_ptr<TextSystem>& text_system();
  WeakApp weak();
  AsyncApp to_async();

  // Spawns `make(AsyncApp) -> Task<R>` on the main thread. Once quitting has begun this logs an
  // error, and still spawns.
  template <typename F>
  auto spawn(F make, vara::SourceLocation at = vara::SourceLocation::current());
  // Awaits the task on the main thread and logs its error, if any, under the caller's component.
  template <typename T>
  void detach_and_log_err(Task<vara::Result<T>> task, vara::SourceLocation at = vara::SourceLocation::current()) {
    scheduler::detach_and_log_err(foreground_, std::move(task), at);
  }
  bool is_quitting() const { return quitting_; }

  // `on_quit(App&) -> Task<void>` once at shutdown; shutdown waits for the tasks at most 100 ms.
  Subscription on_app_quit(UniqueFunction<Task<void>(App&)> on_quit);
  // How many quit observers are registered.
  std::size_t quit_observer_count() const { return quit_observers_.subscriber_count(std::monostate{}); }
  // Runs the quit observers and drops the windows (called once, when the platform's loop ended).
  void shutdown();
  // `on_change(App&) -> bool` when the keyboard layout changes; stays while it answers true.
  Subscription on_keyboard_layout_change(UniqueFunction<bool(App&)> on_change);
  void keyboard_layout_changed();
  const std::string& keyboard_layout() const { return keyboard_layout_; }

  // The entry protocol: `f(App&)`, then the flush of effects and pending windows. Entering the App
  // while it is entered is a broken invariant.
  template <typename F>
  decltype(auto) enter(F&& f);

  // ---- Services ----

  // The platform's clipboard.
  std::optional<ClipboardItem> read_from_clipboard() { return platform_->read_from_clipboard(); }
  void write_to_clipboard(ClipboardItem item) { platform_->write_to_clipboard(std::move(item)); }

  // The HTTP client images are fetched with; a client that fails every request until the
  // application sets its own.
  const std::shared_ptr<http_client::HttpClient>& http_client() const { return http_client_; }
  void set_http_client(std::shared_ptr<http_client::HttpClient> client);
  // The application's embedded assets; none until the application sets its source.
  const std::shared_ptr<const AssetSource>& asset_source() const { return asset_source_; }
  // Also renews the SVG renderer, which reads icons from the source.
  void set_asset_source(std::shared_ptr<const AssetSource> source);
  const SvgRenderer& svg_renderer() const { return *svg_renderer_; }
  // Loaded assets by (asset type, source); entries live as long as the App.
  AssetCache& asset_cache() { return *asset_cache_; }

  // ---- Introspection ----

  EntityMap& entity_map() { return entities_; }
  const EntityMap& entity_map() const { return entities_; }
  std::size_t pending_effect_count() const { return pending_effects_.size(); }
  std::size_t event_arena_len() const { return event_arena_.len(); }
  // Where the elements of a window draw live; the draw installs it and its token clears it.
  ElementArenaCell& element_arena() { return element_arena_; }

 private:
  template <typename T>
  friend class EntityBorrow;

  // Ends an observer's lend of its entity once the call (and the lent handle) is over.
  struct EndLend {
    const AnyWeakEntity& weak;
    EntityRefCounts::SlotRef slot;
    ~EndLend() { weak.end_lend(slot); }
  };
  using ObserverCallback = UniqueFunction<bool(App&)>;
  using ObserverSet = SubscriberSet<EntityId, ObserverCallback>;
  using EventCallback = std::pair<TypeId, UniqueFunction<bool(const void*, App&)>>;
  using ReleaseCallback = UniqueFunction<void(AnyValue&, App&)>;
  using NewEntityCallback = UniqueFunction<void(AnyEntity, std::optional<AnyWindowHandle>, App&)>;
  using WindowClosedCallback = UniqueFunction<void(WindowLike&, App&)>;

  struct WindowSlot {
    std::uint32_t version = 0;
    std::unique_ptr<WindowLike> window;
  };

  template <typename G>
  G* require_global() const {
    G* value = globals_.find<G>();
    if (!value) vara::panic(fmt::format("no state of type {} exists", type_name_of<G>()));
    return value;
  }

  // Releases the entities, then the focus ids, whose handles all went.
  [[gnu::noinline]] void release_dropped();
  void release_dropped_entities();
  // The window under `id` when it is live and not taken out for an update.
  WindowLike* live_window(WindowId id);
  // Frees the focus ids whose handles are all gone and blurs the windows focused on them.
  void release_dropped_focus_handles();
  void notify_through_windows(EntityId entity);
  // Queues the entity's notification unless one is queued already. The mark is kept in the
  // entity's slot; the set keeps those of ids that no slot holds. A switch, so that the mark is
  // only ever branched on, never made a value to compare.
  void queue_notification(EntityId emitter) {
    switch (entities_.mark_notify(emitter)) {
      case EntityMap::NotifyMark::Pending: return;
      case EntityMap::NotifyMark::Added:
        if (unslotted_notifications_.empty()) {
          pending_effects_.push_back(emitter);
          return;
        }
        queue_notification_slow(emitter, EntityMap::NotifyMark::Added);
        return;
      case EntityMap::NotifyMark::NoSlot: queue_notification_slow(emitter, EntityMap::NotifyMark::NoSlot); return;
    }
  }
  [[gnu::noinline]] void queue_notification_slow(EntityId emitter, EntityMap::NotifyMark mark);
  void deliver(Effect effect);
  // Takes the oldest effect other than a notification out of its queue and delivers it.
  [[gnu::noinline]] void deliver_other();
  void deliver_notify(EntityId emitter);
  // Takes a delivered notification's id out of the set of those queued while no slot held them. Out
  // of line, so that the flush keeps no registers aside for the set's hashing.
  [[gnu::noinline]] void forget_unslotted(EntityId emitter);
  // The place of the emitter's observers, kept in its slot beside its mark for the next delivery.
  [[gnu::noinline]] ObserverSet::Entry* find_observers(EntityId emitter, std::uint64_t epoch);
  // Draws the dirty windows; answers whether drawing queued effects.
  bool draw_dirty_windows();
  std::optional<AnyWindowHandle> current_window() const;
  std::unique_ptr<WindowLike> take_window(WindowId id);
  void put_back_window(WindowId id, std::unique_ptr<WindowLike> window);
  void windows_changed() { has_windows_ = !windows_.empty() || !windows_being_updated_.empty(); }

  std::shared_ptr<Platform> platform_;
  std::shared_ptr<TextSystem> text_system_;
  scheduler::ForegroundExecutor foreground_;
  scheduler::BackgroundExecutor background_;
  bool entered_ = false;
  bool quitting_ = false;
  std::string keyboard_layout_;
  SubscriberSet<std::monostate, UniqueFunction<Task<void>(App&)>> quit_observers_;
  SubscriberSet<std::monostate, UniqueFunction<bool(App&)>> keyboard_layout_observers_;

  // Raised by the entity and focus tables when handles dropped ids, read by every flush round.
  std::shared_ptr<DropSignal> drop_signal_ = std::make_shared<DropSignal>();
  EntityMap entities_{drop_signal_};
  GlobalMap globals_;
  // The queued effects in order: a notification is its emitter, any other effect the null id,
  // which stands for the front of `other_effects_` (a notification is never queued for the null
  // id: no slot holds it and the set below never does).
  vara::RingQueue<EntityId> pending_effects_;
  vara::RingQueue<Effect> other_effects_;
  // The ids with a pending notification that no entity slot held when they were notified (an
  // entity being built, a stale id). An entity notified while it was built and again once it is in
  // its slot is pending here and marked there; its delivery clears both.
  FlatSet<EntityId> unslotted_notifications_{EntityId::null()};
  FlatSet<TypeId> pending_global_notifications_{TypeId{}};
  EventArena event_arena_;
  ElementArenaCell element_arena_;
  int flush_depth_ = 0;

  ObserverSet observers_;
  SubscriberSet<EntityId, EventCallback> event_listeners_;
  SubscriberSet<EntityId, ReleaseCallback> release_listeners_;
  SubscriberSet<TypeId, ObserverCallback> global_observers_;
  SubscriberSet<TypeId, NewEntityCallback> new_entity_observers_;
  SubscriberSet<std::monostate, WindowClosedCallback> window_closed_observers_;

  SubscriberSet<TypeId, UniqueFunction<void(const Action&, App&)>> global_action_listeners_;
  std::shared_ptr<Keymap> keymap_ = std::make_shared<Keymap>();
  ActionRegistry actions_ = ActionRegistry::build();
  std::shared_ptr<FocusMap> focus_map_ = std::make_shared<FocusMap>(drop_signal_);

  std::shared_ptr<WindowIdMap> window_ids_;
  std::vector<WindowSlot> windows_;
  std::vector<AnyWindowHandle> window_update_stack_;
  std::vector<WindowLike*> windows_being_updated_;
  // Whether windows_ or windows_being_updated_ holds anything, so that a notify asks one flag
  // whether it has windows to tell; every change of their sizes sets it again (windows_changed).
  bool has_windows_ = false;
  std::vector<WindowBuilder> pending_windows_;
  UniqueFunction<void()> quit_on_last_window_;

  std::shared_ptr<http_client::HttpClient> http_client_;
  std::shared_ptr<const AssetSource> asset_source_;
  std::unique_ptr<SvgRenderer> svg_renderer_;
  std::unique_ptr<AssetCache> asset_cache_;
};

// Mutable access to one entity; notifies it and puts it back when the guard ends.
template <typename T>
class EntityBorrow {
 public:
  EntityBorrow(App& app, EntityLease lease) : app_(app), lease_(std::move(lease)) {}
  EntityBorrow(const EntityBorrow&) = delete;
  EntityBorrow& operator=(const EntityBorrow&) = delete;
  ~EntityBorrow() {
    EntityId id = lease_.entity_id();
    app_.notify(id);
    app_.entities_.end_lease(std::move(lease_));
  }
  T& operator*() { return lease_.get<T>(); }
  T* operator->() { return &lease_.get<T>(); }

 private:
  App& app_;
  EntityLease lease_;
};

}  // namespace dore

#include "dore/app/async_app.h"
#include "dore/app/context.h"

namespace dore {

template <typename T, typename B>
Entity<T> App::new_entity(B&& build_or_value) {
  Entity<T> handle = entities_.reserve<T>();
  std::unique_ptr<AnyValue> value;
  if constexpr (std::is_invocable_v<B, Context<T>&>) {
    Context<T> cx(*this, handle);
    value = std::make_unique<BoxedValue<T>>(build_or_value(cx));
  } else {
    value = std::make_unique<BoxedValue<T>>(T(std::forward<B>(build_or_value)));
  }
  push_effect(effect::EntityCreated{type_id_of<T>(), current_window(), handle.any()});
  entities_.insert(handle.entity_id(), std::move(value));
  return handle;
}

template <typename T, typename F>
decltype(auto) App::update(const Entity<T>& entity, F&& f) {
  EntityLease lease = entities_.lease(entity);
  Context<T> cx(*this, entity);
  using R = std::invoke_result_t<F, T&, Context<T>&>;
  if constexpr (std::is_void_v<R>) {
    f(lease.get<T>(), cx);
    entities_.end_lease(std::move(lease));
  } else if constexpr (std::is_reference_v<R>) {
    R result = f(lease.get<T>(), cx);
    entities_.end_lease(std::move(lease));
    return static_cast<R>(result);
  } else {
    R result = f(lease.get<T>(), cx);
    entities_.end_lease(std::move(lease));
    return result;
  }
}

template <typename T>
EntityBorrow<T> App::borrow_mut(const Entity<T>& entity) {
  return EntityBorrow<T>(*this, entities_.lease(entity, LeaseFor::Borrow));
}

template <typename E>
void App::emit(EntityId emitter, E event) {
  push_effect(effect::Emit{type_id_of<E>(), emitter, event_arena_.alloc(std::move(event))});
}

template <typename T, typename F>
Subscription App::observe(const Entity<T>& entity, F on_notify) {
  WeakEntity<T> weak = entity.downgrade();
  auto [subscription, activate] = observers_.insert(
      entity.entity_id(),
      ObserverCallback([weak, slot = weak.any().slot_ref(), on_notify = std::move(on_notify)](App& app) mutable {
        if (!weak.any().begin_lend(slot)) return false;
        EndLend end{weak.any(), slot};
        on_notify(Entity<T>(typename Entity<T>::Lent{}, weak.any()), app);
        return true;
      }));
  defer([activate = activate](App&) { activate(); });
  return std::move(subscription);
}

template <typename E, typename T, typename F>
Subscription App::subscribe(const Entity<T>& entity, F on_event) {
  WeakEntity<T> weak = entity.downgrade();
  auto [subscription, activate] = event_listeners_.insert(
      entity.entity_id(),
      EventCallback(type_id_of<E>(), [weak, slot = weak.any().slot_ref(), on_event = std::move(on_event)](
                                         const void* event, App& app) mutable {
        if (!weak.any().begin_lend(slot)) return false;
        EndLend end{weak.any(), slot};
        on_event(Entity<T>(typename Entity<T>::Lent{}, weak.any()), *static_cast<const E*>(event), app);
        return true;
      }));
  defer([activate = activate](App&) { activate(); });
  return std::move(subscription);
}

template <typename T, typename F>
Subscription App::observe_release(const Entity<T>& entity, F on_release) {
  return release_listeners_.insert_active(
      entity.entity_id(), ReleaseCallback([on_release = std::move(on_release)](AnyValue& value, App& app) mutable {
        on_release(static_cast<BoxedValue<T>&>(value).value, app);
      }));
}

template <typename T, typename F>
Subscription App::observe_new(F on_new) {
  return new_entity_observers_.insert_active(
      type_id_of<T>(), NewEntityCallback([on_new = std::move(on_new)](
                                             AnyEntity entity, std::optional<AnyWindowHandle> window,
                                             App& app) mutable { on_new(Entity<T>(std::move(entity)), window, app); }));
}

template <typename G, typename F>
Subscription App::observe_global(F on_change) {
  auto [subscription, activate] =
      global_observers_.insert(type_id_of<G>(), ObserverCallback([on_change = std::move(on_change)](App& app) mutable {
                                 on_change(app);
                                 return true;
                               }));
  defer([activate = activate](App&) { activate(); });
  return std::move(subscription);
}

template <typename F>
auto App::update_window(AnyWindowHandle handle, F&& f)
    -> vara::Result<std::conditional_t<std::is_void_v<std::invoke_result_t<F, WindowLike&, App&>>, std::monostate,
                                       std::invoke_result_t<F, WindowLike&, App&>>> {
  using R = std::invoke_result_t<F, WindowLike&, App&>;
  using Out = std::conditional_t<std::is_void_v<R>, std::monostate, R>;
  window_update_stack_.push_back(handle);
  std::unique_ptr<WindowLike> window = take_window(handle.id);
  std::optional<Out> result;
  if (window) {
    windows_being_updated_.push_back(window.get());
    has_windows_ = true;
    if constexpr (std::is_void_v<R>) {
      f(*window, *this);
      result.emplace();
    } else {
      result.emplace(f(*window, *this));
    }
    windows_being_updated_.pop_back();
    windows_changed();
    put_back_window(handle.id, std::move(window));
  }
  window_update_stack_.pop_back();
  flush_effects();
  flush_pending_windows();
  if (!result) return vara::fail("window is released");
  return std::move(*result);
}

template <typename F>
decltype(auto) App::while_building_window(AnyWindowHandle handle, F&& f) {
  struct Pop {
    std::vector<AnyWindowHandle>& stack;
    ~Pop() { stack.pop_back(); }
  };
  window_update_stack_.push_back(handle);
  Pop pop{window_update_stack_};
  return f(*this);
}

template <typename A, typename F>
Subscription App::on_action(F listener) {
  return global_action_listeners_.insert_active(
      type_id_of<A>(), UniqueFunction<void(const Action&, App&)>(
                           [listener = std::move(listener)](const Action& action, App& app) mutable {
                             if (const A* typed = action_cast<A>(action)) listener(*typed, app);
                           }));
}

template <typename F>
auto App::spawn(F make, vara::SourceLocation at) {
  if (quitting_) {
    XLOG_ERROR("dore::app::app::executor", "Can't spawn on main thread after on_app_quit\n{}",
               vara::capture_backtrace());
  }
  return foreground_.spawn([make = std::move(make), cx = to_async()]() mutable { return make(cx); }, at);
}

template <typename F>
decltype(auto) App::enter(F&& f) {
  if (entered_) vara::panic("App is already borrowed");
  entered_ = true;
  using R = std::invoke_result_t<F, App&>;
  if constexpr (std::is_void_v<R>) {
    f(*this);
    flush_effects();
    flush_pending_windows();
    entered_ = false;
  } else {
    R result = f(*this);
    flush_effects();
    flush_pending_windows();
    entered_ = false;
    return result;
  }
}

template <typename T>
const T& Entity<T>::read(const App& app) const {
  return app.read(*this);
}

template <typename T>
template <typename F>
decltype(auto) Entity<T>::update(App& app, F&& f) const {
  return app.update(*this, std::forward<F>(f));
}

}  // namespace dore
