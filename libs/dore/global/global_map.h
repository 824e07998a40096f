// GlobalMap: the App's global values, at most one per type, keyed by type identity. Globals are
// changed in place and never taken out while in use; the App queues observer notifications for
// mutable access (see App::global_mut).
#pragma once

#include <memory>
#include <unordered_map>
#include <utility>

#include "dore/entity/entity_map.h"
#include "dore/entity/type_id.h"

namespace dore {

class GlobalMap {
 public:
  // Stores the value and hands back the previous one of the same type, if any.
  template <typename G>
  std::unique_ptr<G> insert(G value) {
    auto boxed = std::make_unique<BoxedValue<G>>(std::move(value));
    auto& slot = values_[type_id_of<G>()];
    std::unique_ptr<AnyValue> previous = std::exchange(slot, std::move(boxed));
    if (!previous) return nullptr;
    return std::make_unique<G>(std::move(static_cast<BoxedValue<G>&>(*previous).value));
  }

  template <typename G>
  G* find() const {
    auto found = values_.find(type_id_of<G>());
    if (found == values_.end()) return nullptr;
    return &static_cast<BoxedValue<G>&>(*found->second).value;
  }

  template <typename G>
  std::unique_ptr<G> remove() {
    auto found = values_.find(type_id_of<G>());
    if (found == values_.end()) return nullptr;
    auto value = std::make_unique<G>(std::move(static_cast<BoxedValue<G>&>(*found->second).value));
    values_.erase(found);
    return value;
  }

  std::size_t len() const { return values_.size(); }

 private:
  std::unordered_map<TypeId, std::unique_ptr<AnyValue>> values_;
};

}  // namespace dore
