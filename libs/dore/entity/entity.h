// Entity handles. A strong handle (`AnyEntity`, typed `Entity<T>`) keeps its entity alive and
// counts itself in the App's shared reference-count table; a weak handle (`AnyWeakEntity`,
// `WeakEntity<T>`) does not, and upgrades only while a strong handle exists. Handles may be
// cloned, dropped and upgraded on any thread; the values behind them are reached only on the main
// thread through the App (see dore/app/app.h for read and update).
//
// Every handle shares the table itself, so no handle operation has to pin it first; once the
// App's entity store has closed it (the App is gone), clones stop the program, upgrades fail and
// drops count nothing. The one exception is the handle the App lends an observer for the length
// of one call: it counts nothing and borrows the table from the observer's weak handle, while the
// App's lend of the slot (EntityRefCounts::begin_lend) keeps the entity for the call; whatever
// copies or moves it out of that call becomes a counted handle with a share of the table.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "dore/entity/entity_id.h"
#include "dore/entity/ref_counts.h"
#include "dore/entity/type_id.h"

namespace dore {

class App;
template <typename T>
class Context;
class AnyWeakEntity;

class AnyEntity {
 public:
  // The first strong handle of a reserved id: takes over its count of one.
  static AnyEntity adopt(EntityId id, TypeId type, std::shared_ptr<EntityRefCounts> counts,
                         std::optional<std::string_view> type_name);

  AnyEntity(const AnyEntity& other);
  AnyEntity(AnyEntity&& other) noexcept
      : id_(other.id_), type_(other.type_), counts_(std::move(other.counts_)), handle_id_(other.handle_id_) {
    if (lends_table()) count_lent();
  }
  AnyEntity& operator=(const AnyEntity& other);
  AnyEntity& operator=(AnyEntity&& other) noexcept;
  ~AnyEntity() {
    if (counts_) release();
  }

  EntityId entity_id() const { return id_; }
  TypeId entity_type() const { return type_; }
  std::uint64_t handle_id() const { return handle_id_; }
  AnyWeakEntity downgrade() const;

  bool operator==(const AnyEntity& other) const { return id_ == other.id_; }

 private:
  AnyEntity(EntityId id, TypeId type, std::shared_ptr<EntityRefCounts> counts, std::uint64_t handle_id)
      : id_(id), type_(type), counts_(std::move(counts)), handle_id_(handle_id) {}
  // The handle lent for one observer call, once `weak` has begun the lend (begin_lend).
  static AnyEntity lent(const AnyWeakEntity& weak);
  // A lent handle holds the table without a share of it (an owner-less shared_ptr) and counts
  // nothing.
  bool lends_table() const { return counts_ && counts_.use_count() == 0; }
  // Turns a lent handle into a counted one of its own (for a copy or a move out of the call).
  void count_lent();
  void release() {
    std::shared_ptr<EntityRefCounts> counts = std::move(counts_);
    if (!counts || counts.use_count() == 0 || !counts->is_open()) return;
    counts->decrement(id_);
    counts->unregister_handle(id_, handle_id_);
  }
  friend class AnyWeakEntity;
  template <typename T>
  friend class Entity;

  EntityId id_;
  TypeId type_;
  std::shared_ptr<EntityRefCounts> counts_;  // none once moved from
  std::uint64_t handle_id_ = 0;
};

class AnyWeakEntity {
 public:
  AnyWeakEntity() = default;
  AnyWeakEntity(EntityId id, TypeId type, std::shared_ptr<EntityRefCounts> counts)
      : id_(id), type_(type), counts_(std::move(counts)) {}

  EntityId entity_id() const { return id_; }
  TypeId entity_type() const { return type_; }
  // A new strong handle while the entity still has one; nothing once it was dropped.
  std::optional<AnyEntity> upgrade() const;
  // Main thread: lends the entity for one call (see Entity's lending constructor); false once the
  // entity was dropped. Each lend that began ends with end_lend.
  // The place of this id's count, found once by whoever lends it (EntityRefCounts::slot_ref).
  EntityRefCounts::SlotRef slot_ref() const { return counts_ ? counts_->slot_ref(id_) : EntityRefCounts::SlotRef(); }
  // `slot` is this handle's slot_ref(): only a table finds a slot, so a handle whose slot was found
  // has its table too.
  bool begin_lend(EntityRefCounts::SlotRef slot) const { return EntityRefCounts::begin_lend(slot, counts_.get()); }
  void end_lend(EntityRefCounts::SlotRef slot) const { counts_->end_lend(slot, id_); }

  bool operator==(const AnyWeakEntity& other) const { return id_ == other.id_; }

 private:
  friend class AnyEntity;

  EntityId id_;
  TypeId type_;
  std::shared_ptr<EntityRefCounts> counts_;
};

inline AnyEntity AnyEntity::lent(const AnyWeakEntity& weak) {
  std::shared_ptr<EntityRefCounts> borrowed(std::shared_ptr<EntityRefCounts>(), weak.counts_.get());
  return AnyEntity(weak.id_, weak.type_, std::move(borrowed), 0);
}

template <typename T>
class WeakEntity;

template <typename T>
class Entity {
 public:
  explicit Entity(AnyEntity any) : any_(std::move(any)) {}

  EntityId entity_id() const { return any_.entity_id(); }
  const AnyEntity& any() const& { return any_; }
  AnyEntity into_any() && { return std::move(any_); }
  WeakEntity<T> downgrade() const;
  bool operator==(const Entity& other) const { return any_ == other.any_; }

  // Defined in dore/app/app.h.
  const T& read(const App& app) const;
  template <typename F>
  decltype(auto) update(App& app, F&& f) const;

 private:
  friend class App;
  struct Lent {};
  // The App's handle for one observer call, made in place (a move would count it); `weak` has
  // begun the lend already (AnyWeakEntity::begin_lend).
  Entity(Lent, const AnyWeakEntity& weak) : any_(AnyEntity::lent(weak)) {}

  AnyEntity any_;
};

template <typename T>
class WeakEntity {
 public:
  WeakEntity() = default;
  explicit WeakEntity(AnyWeakEntity any) : any_(std::move(any)) {}

  EntityId entity_id() const { return any_.entity_id(); }
  const AnyWeakEntity& any() const { return any_; }
  std::optional<Entity<T>> upgrade() const {
    auto strong = any_.upgrade();
    if (!strong) return std::nullopt;
    return Entity<T>(std::move(*strong));
  }
  bool operator==(const WeakEntity& other) const { return any_ == other.any_; }

 private:
  AnyWeakEntity any_;
};

template <typename T>
WeakEntity<T> Entity<T>::downgrade() const {
  return WeakEntity<T>(any_.downgrade());
}

}  // namespace dore
