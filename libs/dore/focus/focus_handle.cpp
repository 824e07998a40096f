/*
 * Pairs each handle's hold on a focus slot with one release in the shared FocusMap. Creating,
 * looking up or copying a handle gains a count, moving transfers it, and drop gives it back. Tab
 * fields are cached in the handle and written through to the slot.
 */
#include "dore/focus/focus_handle.h"

#include "vara/panic/panic.h"

namespace dore {

// The constructor does not retain, so the handle takes over the hold that allocate gives. `map`
// must not be null.
FocusHandle FocusHandle::create(std::shared_ptr<FocusMap> map) {
  FocusId id = map->allocate();
  return FocusHandle(id, 0, false, std::move(map));
}

std::optional<FocusHandle> FocusHandle::for_id(FocusId id, std::shared_ptr<FocusMap> map) {
  std::optional<FocusMap::Resolved> resolved = map->retain(id);
  if (!resolved) return std::nullopt;
  return FocusHandle(id, resolved->tab_index, resolved->tab_stop, std::move(map));
}

std::optional<FocusHandle> FocusHandle::from_id(std::optional<FocusId> id, std::shared_ptr<FocusMap> map) {
  if (!id || id->is_none()) return std::nullopt;
  return for_id(*id, std::move(map));
}

FocusHandle::FocusHandle(const FocusHandle& other) : id_(other.id_), map_(other.map_) {
  // Copying a moved-from handle gives another one without a map, which holds nothing.
  if (!map_) return;
  std::optional<FocusMap::Resolved> resolved = map_->retain(id_);
  if (!resolved) VARA_PANIC("cloned a focus handle whose slot is gone: {}", id_.debug());
  tab_index_ = resolved->tab_index;
  tab_stop_ = resolved->tab_stop;
}

FocusHandle& FocusHandle::operator=(const FocusHandle& other) {
  // The temporary retains the new slot before the old one is released, so assigning between two
  // handles of one slot never lets its count reach zero.
  if (this != &other) *this = FocusHandle(other);
  return *this;
}

FocusHandle& FocusHandle::operator=(FocusHandle&& other) noexcept {
  // Without this check, drop would release the handle's own slot and clear map_ on self-move.
  if (this != &other) {
    drop();
    id_ = other.id_;
    tab_index_ = other.tab_index_;
    tab_stop_ = other.tab_stop_;
    map_ = std::move(other.map_);
  }
  return *this;
}

FocusHandle::~FocusHandle() { drop(); }

void FocusHandle::drop() {
  if (!map_) return;
  map_->release(id_);
  // Clearing map_ makes a second drop do nothing.
  map_.reset();
}

FocusHandle FocusHandle::tab_index(std::int64_t index) && {
  set_tab_index(index);
  return std::move(*this);
}

// Other existing handles keep their cached index; copies made later read the slot's.
void FocusHandle::set_tab_index(std::int64_t index) {
  tab_index_ = index;
  if (map_) map_->set_tab_index(id_, index);
}

FocusHandle FocusHandle::tab_stop(bool tab_stop) && {
  tab_stop_ = tab_stop;
  if (map_) map_->set_tab_stop(id_, tab_stop);
  return std::move(*this);
}

std::string FocusHandle::debug() const { return fmt::format("FocusHandle({})", id_.debug()); }

}  // namespace dore
