// Effect: a side effect queued by the App and delivered by App::flush_effects, in queue order.
// Dropping an undelivered effect drops what it owns.
#pragma once

#include <optional>
#include <variant>

#include "dore/app/event_arena.h"
#include "dore/app/window_like.h"
#include "dore/entity/entity.h"
#include "dore/entity/type_id.h"
#include "dore/subscription/unique_function.h"

namespace dore {

class App;

namespace effect {

// An entity emitted an event; listeners for its type run with the value.
struct Emit {
  TypeId event_type;
  EntityId emitter;
  EventBox event;
};
// An entity was created (in `window` when one was being updated); new-entity observers run.
struct EntityCreated {
  TypeId tid;
  std::optional<AnyWindowHandle> window;
  AnyEntity entity;
};
// Every window is redrawn.
struct RefreshWindows {};
// A global was accessed mutably; its observers run.
struct NotifyGlobalObservers {
  TypeId global_type;
};
// Deferred work.
struct Defer {
  UniqueFunction<void(App&)> callback;
};

}  // namespace effect

// A notification is no Effect: the App queues it as its emitter alone (App::queue_notification).
using Effect = std::variant<effect::Emit, effect::EntityCreated, effect::RefreshWindows, effect::NotifyGlobalObservers,
                            effect::Defer>;

}  // namespace dore
