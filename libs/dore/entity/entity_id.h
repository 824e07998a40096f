// EntityId: the key of an entity, a 32-bit slot index and a 32-bit version (odd while the slot
// is occupied). Ids compare by index, then version. A freed slot's version advances, so an old
// id never reaches the entity that reuses its slot.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace dore {

struct EntityId {
  static constexpr std::uint32_t kNullIndex = 0xffffffffu;

  std::uint32_t index = kNullIndex;
  std::uint32_t version = 0;

  static constexpr EntityId null() { return EntityId{}; }
  constexpr bool is_null() const { return index == kNullIndex; }
  auto operator<=>(const EntityId&) const = default;

  // "EntityId(7v1)", "EntityId(null)"
  std::string debug() const;
};

}  // namespace dore

template <>
struct std::hash<dore::EntityId> {
  std::size_t operator()(const dore::EntityId& id) const noexcept {
    return (static_cast<std::uint64_t>(id.version) << 32 | id.index) * 0x9e3779b97f4a7c15ull;
  }
};
