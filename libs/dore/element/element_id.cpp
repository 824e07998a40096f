/*
 * Supplies the equality, hashing and debug text of element ids. An id's hash starts from its
 * variant's index and folds in that variant's fields, and a whole path of ids folds those hashes
 * together once, when it is built. Equality of whole paths compares the stored hashes before the
 * ids, so two ids that compare equal must hash equal here, or lookups would miss existing state.
 */
#include "dore/element/element_id.h"

#include <fmt/format.h>

namespace dore {
namespace {

// Folds one value into a running hash. The shifted seed makes the order of calls matter, and a
// zero value still changes the result: mix(0, 0) gives 0x9e3779b97f4a7c15.
std::size_t mix(std::size_t seed, std::size_t value) {
  return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

}  // namespace

bool ElementId::Path::operator==(const Path& other) const {
  // Covers a shared path object and also two null paths; a single null falls through to unequal.
  if (path == other.path) return true;
  if (!path || !other.path) return false;
  // Component by component, not by the text: "a//b" and "a/b" name the same path.
  return std::equal(path->begin(), path->end(), other.path->begin(), other.path->end());
}

// Recurses up the parent chain through ElementId's equality, and stops early where both sides
// share the same parent object.
bool ElementId::NamedChild::operator==(const NamedChild& other) const {
  if (name != other.name) return false;
  if (parent == other.parent) return true;
  return parent && other.parent && *parent == *other.parent;
}

// Repeated calls from one place, as in a loop, give equal ids.
ElementId ElementId::code_location(vara::SourceLocation at) {
  return CodeLocation{SharedString::from_static(at.file), at.line, at.column};
}

std::size_t ElementId::hash() const {
  // Starting from the index separates variants with equal payloads: Integer starts at 1, Name at
  // 2.
  std::size_t seed = value_.index();
  std::visit(
      [&](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, View>) {
          seed = mix(seed, std::hash<EntityId>{}(v.entity));
        } else if constexpr (std::is_same_v<V, Integer>) {
          seed = mix(seed, std::hash<std::uint64_t>{}(v.value));
        } else if constexpr (std::is_same_v<V, Name>) {
          seed = mix(seed, std::hash<SharedString>{}(v.name));
        } else if constexpr (std::is_same_v<V, Uuid>) {
          for (std::uint8_t byte : v.bytes) seed = mix(seed, byte);
        } else if constexpr (std::is_same_v<V, FocusHandle>) {
          // Index in the high half, version in the low: index 2, version 5 gives 0x200000005.
          seed = mix(seed, (std::size_t{v.focus.index} << 32) | v.focus.version);
        } else if constexpr (std::is_same_v<V, NamedInteger>) {
          seed = mix(mix(seed, std::hash<SharedString>{}(v.name)), std::hash<std::uint64_t>{}(v.value));
        } else if constexpr (std::is_same_v<V, Path>) {
          // Hashes components rather than the text, to agree with operator==; a null path adds
          // nothing.
          if (v.path) {
            for (const auto& part : *v.path) seed = mix(seed, std::hash<std::string>{}(part.native()));
          }
        } else if constexpr (std::is_same_v<V, CodeLocation>) {
          seed = mix(mix(mix(seed, std::hash<SharedString>{}(v.file)), v.line), v.column);
        } else {
          // Recurses through the ancestors; a null parent counts as 0.
          seed = mix(mix(seed, v.parent ? v.parent->hash() : 0), std::hash<SharedString>{}(v.name));
        }
      },
      value_);
  return seed;
}

std::string ElementId::debug() const {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, View>) {
          return fmt::format("View({})", v.entity.debug());
        } else if constexpr (std::is_same_v<V, Integer>) {
          return fmt::format("Integer({})", v.value);
        } else if constexpr (std::is_same_v<V, Name>) {
          return fmt::format("Name({:?})", v.name.view());
        } else if constexpr (std::is_same_v<V, Uuid>) {
          std::string hex;
          // Two digits a byte keep leading zeros, so 0x0a prints as "0a".
          for (std::uint8_t byte : v.bytes) hex += fmt::format("{:02x}", byte);
          return fmt::format("Uuid({})", hex);
        } else if constexpr (std::is_same_v<V, FocusHandle>) {
          return fmt::format("FocusHandle({})", v.focus.debug());
        } else if constexpr (std::is_same_v<V, NamedInteger>) {
          return fmt::format("NamedInteger({:?}, {})", v.name.view(), v.value);
        } else if constexpr (std::is_same_v<V, Path>) {
          return fmt::format("Path({:?})", v.path ? v.path->string() : std::string());
        } else if constexpr (std::is_same_v<V, CodeLocation>) {
          return fmt::format("CodeLocation({}:{}:{})", v.file.view(), v.line, v.column);
        } else {
          return fmt::format("NamedChild({}, {:?})", v.parent ? v.parent->debug() : std::string("?"), v.name.view());
        }
      },
      value_);
}

UniqueElementId::UniqueElementId(std::span<const ElementId> path) {
  // Seeded with the length, then folded root first, so the same ids in another order normally hash
  // differently. The ids are copied, so the caller's stack may change afterwards.
  std::size_t seed = path.size();
  for (const ElementId& id : path) seed = mix(seed, id.hash());
  shared_ = std::make_shared<const Shared>(Shared{std::vector<ElementId>(path.begin(), path.end()), seed});
}

std::string UniqueElementId::debug() const {
  std::string text = "UniqueElementId([";
  for (std::size_t i = 0; i < shared_->ids.size(); ++i) {
    if (i) text += ", ";
    text += shared_->ids[i].debug();
  }
  return text + "])";
}

}  // namespace dore
