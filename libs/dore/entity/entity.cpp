/*
 * Keeps the strong count and the per-handle record in step as handles are made, copied, moved and
 * upgraded. A copy or a move of a handle that only borrows its table goes through count_lent,
 * which makes it a counted one. Once the table is closed, making or copying a handle stops the
 * program, while an upgrade just yields nothing.
 */
#include "dore/entity/entity.h"

#include "vara/panic/panic.h"

namespace dore {

AnyEntity AnyEntity::adopt(EntityId id, TypeId type, std::shared_ptr<EntityRefCounts> counts,
                           std::optional<std::string_view> type_name) {
  if (!counts || !counts->is_open()) vara::panic("entity handle made after its App was released");
  std::uint64_t handle_id = counts->register_handle(id, type_name);
  return AnyEntity(id, type, std::move(counts), handle_id);
}

AnyEntity::AnyEntity(const AnyEntity& other) : id_(other.id_), type_(other.type_), counts_(other.counts_) {
  // A clone needs the table to count itself; the App being gone is a broken invariant.
  if (!counts_ || !counts_->is_open()) vara::panic("entity handle cloned after its App was released");
  if (lends_table()) {
    count_lent();
    return;
  }
  counts_->increment(id_);
  handle_id_ = counts_->register_handle(id_, std::nullopt);
}

void AnyEntity::count_lent() {
  counts_ = counts_->shared_from_this();
  if (!counts_->is_open()) return;
  counts_->count_copy_of_lent(id_);
  handle_id_ = counts_->register_handle(id_, std::nullopt);
}

AnyEntity& AnyEntity::operator=(const AnyEntity& other) {
  if (this != &other) {
    // The copy counts itself before the move assignment releases the old handle: between two
    // counted handles of one entity the count goes 2, 3, 2.
    AnyEntity copy(other);
    *this = std::move(copy);
  }
  return *this;
}

AnyEntity& AnyEntity::operator=(AnyEntity&& other) noexcept {
  if (this != &other) {
    // Has to run while id_ and handle_id_ still name the old handle, since release() uncounts by
    // them.
    release();
    id_ = other.id_;
    type_ = other.type_;
    counts_ = std::move(other.counts_);
    handle_id_ = other.handle_id_;
    if (lends_table()) count_lent();
  }
  return *this;
}

AnyWeakEntity AnyEntity::downgrade() const {
  // A weak handle may outlive the call a lent handle is made for, so it takes a share.
  return AnyWeakEntity(id_, type_, lends_table() ? counts_->shared_from_this() : counts_);
}

std::optional<AnyEntity> AnyWeakEntity::upgrade() const {
  if (!counts_ || !counts_->is_open() || !counts_->try_upgrade(id_)) return std::nullopt;
  std::uint64_t handle_id = counts_->register_handle(id_, std::nullopt);
  return AnyEntity(id_, type_, counts_, handle_id);
}

}  // namespace dore
