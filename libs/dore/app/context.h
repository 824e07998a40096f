// Context<T>: the App narrowed to the entity being updated or built. It carries the handle of
// that entity (the caller's, which outlives the context) and adds notify and emit for it, and
// subscriptions whose callbacks update it. It converts to App&, so anything taking the App takes
// a Context too.
#pragma once

#include <optional>
#include <utility>

#include "dore/app/app.h"

namespace dore {

template <typename T>
class Context {
 public:
  Context(App& app, const Entity<T>& entity) : app_(app), entity_(entity) {}
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  App& app() const { return app_; }
  operator App&() const { return app_; }
  App* operator->() const { return &app_; }

  EntityId entity_id() const { return entity_.entity_id(); }
  WeakEntity<T> weak_entity() const { return entity_.downgrade(); }
  // A strong handle to the entity; none while it is being built and already dropped.
  std::optional<Entity<T>> entity() const { return entity_.downgrade().upgrade(); }

  void notify() const { app_.notify(entity_id()); }
  template <typename E>
  void emit(E event) const {
    app_.emit(entity_id(), std::move(event));
  }

  template <typename U, typename B>
  Entity<U> new_entity(B&& build_or_value) const {
    return app_.template new_entity<U>(std::forward<B>(build_or_value));
  }

  // `on_notify(T&, Entity<U>, Context<T>&)` after each notify of `other`, while this entity lives.
  template <typename U, typename F>
  Subscription observe(const Entity<U>& other, F on_notify) const {
    WeakEntity<T> self = entity_.downgrade();
    return app_.observe(other, [self, on_notify = std::move(on_notify)](Entity<U> other, App& app) mutable {
      auto me = self.upgrade();
      if (!me) return;
      app.update(*me, [&](T& value, Context<T>& cx) { on_notify(value, std::move(other), cx); });
    });
  }

  // `on_event(T&, Entity<U>, const E&, Context<T>&)` for each E that `other` emits.
  template <typename E, typename U, typename F>
  Subscription subscribe(const Entity<U>& other, F on_event) const {
    WeakEntity<T> self = entity_.downgrade();
    return app_.template subscribe<E>(
        other, [self, on_event = std::move(on_event)](Entity<U> other, const E& event, App& app) mutable {
          auto me = self.upgrade();
          if (!me) return;
          app.update(*me, [&](T& value, Context<T>& cx) { on_event(value, std::move(other), event, cx); });
        });
  }

  // Spawns `make(WeakEntity<T>, AsyncApp) -> Task<R>` on the main thread (the App-level spawn).
  template <typename F>
  auto spawn(F make, vara::SourceLocation at = vara::SourceLocation::current()) const {
    return app_.spawn(
        [self = entity_.downgrade(), make = std::move(make)](AsyncApp cx) mutable { return make(self, std::move(cx)); },
        at);
  }

  // `on_release(T&, App&)` once, when this entity is released.
  template <typename F>
  Subscription on_release(F on_release) const {
    return app_.observe_release(entity_, std::move(on_release));
  }

 private:
  App& app_;
  const Entity<T>& entity_;
};

}  // namespace dore
