#include "dore/entity/entity.h"

#include "vara/panic/panic.h"

namespace dore {

AnyEntity AnyEntity::adopt(EntityId id, TypeId type, std::weak_ptr<EntityRefCounts> counts,
                           std::optional<std::string_view> type_name) {
  auto table = counts.lock();
  if (!table) vara::panic("entity handle made after its App was released");
  std::uint64_t handle_id = table->register_handle(id, type_name);
  return AnyEntity(id, type, std::move(counts), handle_id);
}

AnyEntity::AnyEntity(const AnyEntity& other) : id_(other.id_), type_(other.type_), counts_(other.counts_) {
  auto table = counts_.lock();
  if (table) table->increment(id_);
  // A clone needs the table to register itself; the App being gone is a broken invariant.
  if (!table) vara::panic("entity handle cloned after its App was released");
  handle_id_ = table->register_handle(id_, std::nullopt);
}

AnyEntity::AnyEntity(AnyEntity&& other) noexcept
    : id_(other.id_),
      type_(other.type_),
      counts_(std::move(other.counts_)),
      handle_id_(other.handle_id_),
      live_(other.live_) {
  other.live_ = false;
}

AnyEntity& AnyEntity::operator=(const AnyEntity& other) {
  if (this != &other) {
    AnyEntity copy(other);
    *this = std::move(copy);
  }
  return *this;
}

AnyEntity& AnyEntity::operator=(AnyEntity&& other) noexcept {
  if (this != &other) {
    release();
    id_ = other.id_;
    type_ = other.type_;
    counts_ = std::move(other.counts_);
    handle_id_ = other.handle_id_;
    live_ = other.live_;
    other.live_ = false;
  }
  return *this;
}

AnyEntity::~AnyEntity() { release(); }

void AnyEntity::release() {
  if (!live_) return;
  live_ = false;
  auto table = counts_.lock();
  if (!table) return;
  table->decrement(id_);
  table->unregister_handle(id_, handle_id_);
}

AnyWeakEntity AnyEntity::downgrade() const { return AnyWeakEntity(id_, type_, counts_); }

std::optional<AnyEntity> AnyWeakEntity::upgrade() const {
  auto table = counts_.lock();
  if (!table || !table->try_upgrade(id_)) return std::nullopt;
  std::uint64_t handle_id = table->register_handle(id_, std::nullopt);
  return AnyEntity(id_, type_, counts_, handle_id);
}

}  // namespace dore
