// ElementId and UniqueElementId: the identities under which elements keep state across frames.
//
// An ElementId names an element among its siblings; the window pushes it on its element-id stack
// while the element runs, and the whole stack (root side first, the element's own id last) forms
// the element's UniqueElementId, shared by an atomic count. Ids of different variants are never
// equal; hashing follows equality. Plain values, cheap to copy (texts and paths are shared).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "dore/entity/entity_id.h"
#include "dore/focus/focus_map.h"
#include "dore/shared_string/shared_string.h"
#include "vara/source_location/source_location.h"

namespace dore {

class ElementId {
 public:
  struct View {
    EntityId entity;
    bool operator==(const View&) const = default;
  };
  struct Integer {
    std::uint64_t value;
    bool operator==(const Integer&) const = default;
  };
  struct Name {
    SharedString name;
    bool operator==(const Name&) const = default;
  };
  struct Uuid {
    std::array<std::uint8_t, 16> bytes;
    bool operator==(const Uuid&) const = default;
  };
  struct FocusHandle {
    FocusId focus;
    bool operator==(const FocusHandle&) const = default;
  };
  struct NamedInteger {
    SharedString name;
    std::uint64_t value;
    bool operator==(const NamedInteger&) const = default;
  };
  struct Path {
    std::shared_ptr<const std::filesystem::path> path;
    bool operator==(const Path& other) const;
  };
  struct CodeLocation {
    SharedString file;
    std::uint32_t line;
    std::uint32_t column;
    bool operator==(const CodeLocation&) const = default;
  };
  struct NamedChild {
    std::shared_ptr<const ElementId> parent;
    SharedString name;
    bool operator==(const NamedChild& other) const;
  };
  using Variant = std::variant<View, Integer, Name, Uuid, FocusHandle, NamedInteger, Path, CodeLocation, NamedChild>;

  // Every variant is an id.
  template <typename T, typename = std::enable_if_t<!std::is_same_v<std::decay_t<T>, ElementId>>>
  ElementId(T&& value) : value_(std::forward<T>(value)) {}  // NOLINT

  static ElementId view(EntityId entity) { return View{entity}; }
  static ElementId integer(std::uint64_t value) { return Integer{value}; }
  static ElementId name(SharedString name) { return Name{std::move(name)}; }
  static ElementId named_integer(SharedString name, std::uint64_t value) {
    return NamedInteger{std::move(name), value};
  }
  static ElementId focus_handle(FocusId focus) { return FocusHandle{focus}; }
  static ElementId path(std::filesystem::path path) {
    return Path{std::make_shared<const std::filesystem::path>(std::move(path))};
  }
  // The code-location form, from the caller's source location by default.
  static ElementId code_location(vara::SourceLocation at = vara::SourceLocation::current());
  static ElementId named_child(ElementId parent, SharedString name) {
    return NamedChild{std::make_shared<const ElementId>(std::move(parent)), std::move(name)};
  }

  const Variant& value() const { return value_; }
  std::size_t tag() const { return value_.index(); }
  bool operator==(const ElementId& other) const { return value_ == other.value_; }
  std::size_t hash() const;
  // "Integer(3)", "NamedInteger(item, 2)", ...
  std::string debug() const;

 private:
  Variant value_;
};

// The ids from the root to an element, its own last.
// The hash is taken once, when the id is made: element states are looked up by it several times
// a frame.
class UniqueElementId {
 public:
  explicit UniqueElementId(std::span<const ElementId> path);

  std::span<const ElementId> ids() const { return shared_->ids; }
  bool operator==(const UniqueElementId& other) const {
    return shared_ == other.shared_ || (shared_->hash == other.shared_->hash && shared_->ids == other.shared_->ids);
  }
  std::size_t hash() const { return shared_->hash; }
  std::string debug() const;

 private:
  struct Shared {
    std::vector<ElementId> ids;
    std::size_t hash = 0;
  };
  std::shared_ptr<const Shared> shared_;
};

}  // namespace dore

template <>
struct std::hash<dore::ElementId> {
  std::size_t operator()(const dore::ElementId& id) const noexcept { return id.hash(); }
};
template <>
struct std::hash<dore::UniqueElementId> {
  std::size_t operator()(const dore::UniqueElementId& id) const noexcept { return id.hash(); }
};
