// List entities: an entity holding an ordered vector of entity handles (a thread's messages, a
// conversation's threads, the sidebar previews, the bookmarks, the prompt library, a draft's
// attachments). Appending or inserting emits an insertion event with the index and the handle;
// clearing releases the old handles and emits a reset event. `vec_remove` emits a removal event per
// entry it takes out; `vec_retain` emits nothing: callers notify the list when the change should be
// redrawn.
//
//   auto messages = new_vec_entity<Message>(app);
//   auto message = vec_push(app, messages, Message{...});
//   app.subscribe<VecEntityEvent<Message>>(messages, [](auto list, const auto& event, App& app) { ... });
//
// Main thread only, like every entity.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "dore/app/app.h"

namespace dore {

template <typename T>
struct VecEntity {
  std::vector<Entity<T>> items;
};

template <typename T>
struct VecEntityEvent {
  struct Reset {};
  struct Inserted {
    std::size_t index = 0;
    Entity<T> entity;
  };
  struct Removed {
    std::size_t index = 0;
  };
  std::variant<Reset, Inserted, Removed> change;
};

template <typename T>
using VecHandle = Entity<VecEntity<T>>;

template <typename T>
VecHandle<T> new_vec_entity(App& app) {
  return app.new_entity<VecEntity<T>>(VecEntity<T>{});
}

// Inserts an existing entity at `index` (clamped to the end).
template <typename T>
void vec_insert(App& app, const VecHandle<T>& list, std::size_t index, Entity<T> entity) {
  app.update(list, [&](VecEntity<T>& vec, Context<VecEntity<T>>& cx) {
    index = std::min(index, vec.items.size());
    vec.items.insert(vec.items.begin() + static_cast<std::ptrdiff_t>(index), entity);
    cx.emit(VecEntityEvent<T>{typename VecEntityEvent<T>::Inserted{index, std::move(entity)}});
  });
}

// Makes an entity of `value` and appends it.
template <typename T>
Entity<T> vec_push(App& app, const VecHandle<T>& list, T value) {
  auto entity = app.new_entity<T>(std::move(value));
  vec_insert(app, list, list.read(app).items.size(), entity);
  return entity;
}

template <typename T>
void vec_clear(App& app, const VecHandle<T>& list) {
  app.update(list, [](VecEntity<T>& vec, Context<VecEntity<T>>& cx) {
    vec.items.clear();
    cx.emit(VecEntityEvent<T>{typename VecEntityEvent<T>::Reset{}});
  });
}

// Takes out the entries whose value satisfies matches(const T&), keeping the others in their
// order, and emits one removal per entry, the last one first, so each index is the entry's place
// at the moment it goes.
template <typename T, typename Matches>
void vec_remove(App& app, const VecHandle<T>& list, Matches matches) {
  std::vector<std::size_t> gone;
  const auto& items = list.read(app).items;
  for (std::size_t i = items.size(); i-- > 0;) {
    if (matches(items[i].read(app))) gone.push_back(i);
  }
  if (gone.empty()) return;
  app.update(list, [&](VecEntity<T>& vec, Context<VecEntity<T>>& cx) {
    for (std::size_t index : gone) {
      vec.items.erase(vec.items.begin() + static_cast<std::ptrdiff_t>(index));
      cx.emit(VecEntityEvent<T>{typename VecEntityEvent<T>::Removed{index}});
    }
  });
}

// Keeps the entries whose value satisfies keep(const T&), in their order; emits nothing.
template <typename T, typename Keep>
void vec_retain(App& app, const VecHandle<T>& list, Keep keep) {
  std::vector<Entity<T>> kept;
  for (const auto& entity : list.read(app).items) {
    if (keep(entity.read(app))) kept.push_back(entity);
  }
  app.update(list, [&](VecEntity<T>& vec, Context<VecEntity<T>>&) { vec.items = std::move(kept); });
}

// The first entry whose value satisfies matches(const T&).
template <typename T, typename Matches>
std::optional<Entity<T>> vec_find(const App& app, const VecHandle<T>& list, Matches matches) {
  for (const auto& entity : list.read(app).items) {
    if (matches(entity.read(app))) return entity;
  }
  return std::nullopt;
}

}  // namespace dore
