// EntityMap: the App's store of entity values, keyed by EntityId. Values are read in place and
// leased (taken out) for updates, so the updating code may use the App freely meanwhile; reading
// or leasing an entity that is out stops the program naming its type. Main thread only: only the
// reference-count table behind the handles is shared with other threads.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "dore/entity/entity.h"
#include "dore/entity/entity_id.h"
#include "dore/entity/ref_counts.h"
#include "dore/entity/type_id.h"
#include "vara/panic/panic.h"

namespace dore {

// A type-erased entity value. The type is kept in the value, since every read and lease checks it.
class AnyValue {
 public:
  virtual ~AnyValue() = default;
  TypeId type_id() const { return type_; }
  // Whether the value is a T. A type's tag address alone tells types apart (each type has a tag
  // of its own, and the name hash follows from the type), so one comparison does where two would.
  template <typename T>
  bool is() const {
    return type_.low == type_id_of<T>().low;
  }
  virtual std::string_view type_name() const = 0;

 protected:
  explicit AnyValue(TypeId type) : type_(type) {}

 private:
  TypeId type_;
};

template <typename T>
class BoxedValue final : public AnyValue {
 public:
  explicit BoxedValue(T value) : AnyValue(type_id_of<T>()), value(std::move(value)) {}
  std::string_view type_name() const override { return type_name_of<T>(); }
  T value;
};

// A value taken out of the store; must go back through EntityMap::end_lease. Only the store
// makes one.
class EntityLease {
 public:
  EntityLease(EntityLease&&) noexcept = default;
  EntityLease& operator=(EntityLease&&) = delete;
  ~EntityLease() {
    if (value_) not_ended();
  }

  EntityId entity_id() const { return id_; }
  template <typename T>
  T& get() {
    return static_cast<BoxedValue<T>&>(*value_).value;
  }

 private:
  friend class EntityMap;
  EntityLease(EntityId id, std::unique_ptr<AnyValue> value) : id_(id), value_(std::move(value)) {}
  // Stops the program unless an exception is unwinding the lease. Static, so that no lease's
  // address leaves the function that holds it and the lease may stay in registers.
  static void not_ended();

  EntityId id_;
  std::unique_ptr<AnyValue> value_;
};

enum class LeaseFor { Update, Borrow };

class EntityMap {
 public:
  // Drops of the store's handles are signalled through `drop_signal`.
  explicit EntityMap(std::shared_ptr<DropSignal> drop_signal = std::make_shared<DropSignal>());
  ~EntityMap();
  EntityMap(const EntityMap&) = delete;
  EntityMap& operator=(const EntityMap&) = delete;

  const std::shared_ptr<EntityRefCounts>& ref_counts() const { return counts_; }

  // A new id with a count of one and its first strong handle.
  template <typename T>
  Entity<T> reserve() {
    EntityId id = counts_->reserve();
    return Entity<T>(AnyEntity::adopt(id, type_id_of<T>(), counts_, type_name_of<T>()));
  }

  void insert(EntityId id, std::unique_ptr<AnyValue> value);

  template <typename T>
  const T& read(const Entity<T>& entity) const {
    const AnyValue* value = find(entity.entity_id());
    if (!value || !value->is<T>()) {
      cannot_read(type_name_of<T>());
    }
    return static_cast<const BoxedValue<T>*>(value)->value;
  }

  template <typename T>
  EntityLease lease(const Entity<T>& entity, LeaseFor purpose = LeaseFor::Update) {
    std::unique_ptr<AnyValue> value = take(entity.entity_id());
    if (!value || !value->is<T>()) {
      cannot_lease(purpose, type_name_of<T>());
    }
    return EntityLease(entity.entity_id(), std::move(value));
  }

  void end_lease(EntityLease&& lease) {
    // The value leaves the lease first, so that the lease's end has nothing left to check.
    AnyValue* value = lease.value_.release();
    // The common case: the slot still waits for this value. Only lease() makes a lease, from a
    // slot below the count, and slots are never taken away, so the index needs no check.
    Slot& slot = slots_[lease.id_.index];
    if (!slot.value && slot.version == lease.id_.version) {
      slot.value.reset(value);
      mark_accessed(slot, lease.id_);
      return;
    }
    put_back_slow(lease.id_, std::unique_ptr<AnyValue>(value));
  }

  // Frees the slots of dropped ids and takes their values (ids never inserted are skipped). A value
  // out for an update or a borrow when its id is dropped is taken once it is put back.
  std::vector<std::pair<EntityId, std::unique_ptr<AnyValue>>> take_dropped();

  const std::unordered_set<EntityId>& accessed_entities() const { return accessed_; }
  void clear_accessed() {
    accessed_.clear();
    ++accessed_epoch_;
  }
  bool contains(EntityId id) const { return find(id) != nullptr; }

  // Notification marks, kept for the App in the slot that holds the id's version (its value may be
  // out for an update), so that a notify and a delivery find them with the value's own slot look-up.
  // A slot that takes another version starts unmarked. Ids no slot holds (an entity still being
  // built, a stale id) are the App's to keep elsewhere.
  enum class NotifyMark { Added, Pending, NoSlot };
  // Marks the id's notification pending: Added, or Pending when it was already.
  NotifyMark mark_notify(EntityId id) {
    if (id.index < slot_count_) {
      Slot& slot = slots_[id.index];
      if (slot.version == id.version) {
        if (slot.notify_pending != 0) return NotifyMark::Pending;
        slot.notify_pending = 1;
        return NotifyMark::Added;
      }
    }
    return NotifyMark::NoSlot;
  }
  // Clears the id's mark, if its slot holds it, and answers the place of its observers kept for it
  // in `epoch` (keep_observers), or null.
  void* take_notify(EntityId id, std::uint64_t epoch) {
    if (id.index < slot_count_) {
      Slot& slot = slots_[id.index];
      if (slot.version == id.version) {
        slot.notify_pending = 0;
        return slot.observers_epoch == epoch ? slot.observers : nullptr;
      }
    }
    return nullptr;
  }
  // Keeps where the App found the id's observers, in `epoch` of their set, for the next take_notify
  // (while a slot holds the id's version; otherwise nothing is kept).
  void keep_observers(EntityId id, void* place, std::uint64_t epoch) {
    if (id.index >= slot_count_) return;
    Slot& slot = slots_[id.index];
    if (slot.version != id.version) return;
    slot.observers = place;
    slot.observers_epoch = epoch;
  }
  // Whether take_dropped has anything to take.
  bool has_dropped() const { return counts_->has_dropped(); }
  // How many values the store holds (none out on a lease); counted over the slots, so that a lease
  // and its end keep no count.
  std::size_t len() const;

 private:
  struct Slot {
    std::uint32_t version = 0;  // odd while occupied
    // Whether this version's notification is pending (mark_notify).
    std::uint32_t notify_pending = 0;
    // The accessed-set epoch in which this slot's id was last added: repeated accesses between
    // two clears cost one comparison instead of a hash-set insertion.
    mutable std::uint64_t accessed_epoch = 0;
    std::unique_ptr<AnyValue> value;
    // The place of this version's observers kept by the App, and the epoch it holds in.
    void* observers = nullptr;
    std::uint64_t observers_epoch = 0;
    // The slot takes another version: what was kept for the previous one goes.
    void renew(std::uint32_t new_version) {
      version = new_version;
      accessed_epoch = 0;
      notify_pending = 0;
      observers = nullptr;
    }
  };

  // The slot holding the value of `id` (that version), or null. An entity's id has an odd version
  // (the table hands out no other), as an occupied slot has, so the versions compare as they are.
  const Slot* occupied_slot(EntityId id) const {
    if (id.index >= slot_count_) return nullptr;
    const Slot& slot = slots_[id.index];
    if (slot.version != id.version || !slot.value) return nullptr;
    return &slot;
  }
  const AnyValue* find(EntityId id) const {
    const Slot* slot = occupied_slot(id);
    if (!slot) {
      add_accessed(id.index, id.version);
      return nullptr;
    }
    mark_accessed(*slot, id);
    return slot->value.get();
  }
  std::unique_ptr<AnyValue> take(EntityId id) {
    // This map is not const here, so neither is its slot.
    Slot* slot = const_cast<Slot*>(occupied_slot(id));
    if (!slot) {
      add_accessed(id.index, id.version);
      return nullptr;
    }
    mark_accessed(*slot, id);
    return std::move(slot->value);
  }
  // Stop the program on a read or lease of a value that is out or of another type. Out of line and
  // throwing nothing, so that the callers need no clean-up path for the values they hold.
  [[noreturn, gnu::cold, gnu::noinline]] static void cannot_read(std::string_view type_name) noexcept;
  [[noreturn, gnu::cold, gnu::noinline]] static void cannot_lease(LeaseFor purpose,
                                                                  std::string_view type_name) noexcept;
  // A lease ends on a slot that no longer waits for it: a value of an id dropped meanwhile waits
  // for the next take_dropped, any other goes in as insert puts it.
  void put_back_slow(EntityId id, std::unique_ptr<AnyValue> value);
  // Adds the id to the accessed set; the slot's epoch spares the set when it is there already.
  void mark_accessed(EntityId id) const;
  void mark_accessed(const Slot& occupied, EntityId id) const {
    if (occupied.accessed_epoch == accessed_epoch_) return;
    occupied.accessed_epoch = accessed_epoch_;
    add_accessed(id.index, id.version);
  }
  // Out of line, and given the id's two halves, so that a caller's id stays in general registers on
  // the common path (an id passed whole, the compiler keeps in a vector register and takes its
  // halves out of that). It throws nothing: running out of memory here stops the program.
  [[gnu::noinline]] void add_accessed(std::uint32_t index, std::uint32_t version) const noexcept;

  std::shared_ptr<EntityRefCounts> counts_;
  std::vector<Slot> slots_;
  // slots_.size(), kept so that a look-up's bound is one load (a slot's size is no power of two).
  std::size_t slot_count_ = 0;
  // Reads mark entities accessed too, so this is mutable.
  mutable std::unordered_set<EntityId> accessed_;
  std::uint64_t accessed_epoch_ = 1;
  // Ids dropped while their values were out on a lease, and the values of such ids put back since
  // the last take_dropped.
  std::vector<EntityId> dropped_while_leased_;
  std::vector<std::pair<EntityId, std::unique_ptr<AnyValue>>> released_after_lease_;
};

}  // namespace dore
