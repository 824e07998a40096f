// Type identity: a 128-bit value equal for two values exactly when they are of the same type.
// It keys globals, listener filters and actions. Derived from the compiler's spelling of the
// type, so it is the same in every translation unit and needs no run-time type information.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace dore {

struct TypeId {
  std::uint64_t high = 0;
  std::uint64_t low = 0;

  bool operator==(const TypeId&) const = default;
  auto operator<=>(const TypeId&) const = default;
};

namespace type_id_detail {

template <typename T>
constexpr std::string_view signature() {
  return __PRETTY_FUNCTION__;
}

// The type's name as it appears inside the signature of signature<T>().
template <typename T>
constexpr std::string_view name_of() {
  constexpr std::string_view probe = signature<int>();
  constexpr std::size_t prefix = probe.find("int");
  constexpr std::size_t suffix = probe.size() - prefix - 3;
  constexpr std::string_view full = signature<T>();
  return full.substr(prefix, full.size() - prefix - suffix);
}

constexpr std::uint64_t fnv1a(std::string_view text, std::uint64_t basis) {
  std::uint64_t hash = basis;
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

}  // namespace type_id_detail

// The full name of a type, such as "dore::focus_tab::Tab".
template <typename T>
constexpr std::string_view type_name() {
  return type_id_detail::name_of<T>();
}

template <typename T>
constexpr TypeId type_id() {
  constexpr std::string_view name = type_name<T>();
  return TypeId{type_id_detail::fnv1a(name, 0xcbf29ce484222325ULL), type_id_detail::fnv1a(name, 0x84222325cbf29ce4ULL)};
}

}  // namespace dore

template <>
struct std::hash<dore::TypeId> {
  std::size_t operator()(const dore::TypeId& id) const noexcept {
    return static_cast<std::size_t>(id.high ^ (id.low * 0x9e3779b97f4a7c15ULL));
  }
};
