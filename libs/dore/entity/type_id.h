// Type identity: a 128-bit value equal for two values exactly when they are of the same type,
// and the type's full name ("dore::SharedString"). Keys globals, new-entity observers and event
// filters; entity reads check it. The high half hashes the name (stable across runs, readable in
// dumps); the low half is the address of a per-type tag, which keeps types of the same name in
// different anonymous namespaces apart.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>

namespace dore {

struct TypeId {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  auto operator<=>(const TypeId&) const = default;
};

namespace detail {

template <typename T>
constexpr std::string_view raw_type_name() {
  std::string_view text = __PRETTY_FUNCTION__;
  auto start = text.find("T = ");
  if (start == std::string_view::npos) return text;
  start += 4;
  auto end = text.find_first_of(";]", start);
  return text.substr(start, end - start);
}

// Compilers spell anonymous namespaces apart; names use one spelling, "{anonymous}".
inline constexpr std::string_view kClangAnonymous = "(anonymous namespace)";
inline constexpr std::string_view kAnonymous = "{anonymous}";

constexpr std::size_t normalized_size(std::string_view raw) {
  std::size_t size = 0;
  for (std::size_t i = 0; i < raw.size();) {
    if (raw.substr(i, kClangAnonymous.size()) == kClangAnonymous) {
      size += kAnonymous.size();
      i += kClangAnonymous.size();
    } else {
      ++size;
      ++i;
    }
  }
  return size;
}

template <std::size_t N>
constexpr std::array<char, N> normalized(std::string_view raw) {
  std::array<char, N> out{};
  std::size_t o = 0;
  for (std::size_t i = 0; i < raw.size();) {
    if (raw.substr(i, kClangAnonymous.size()) == kClangAnonymous) {
      for (char c : kAnonymous) out[o++] = c;
      i += kClangAnonymous.size();
    } else {
      out[o++] = raw[i++];
    }
  }
  return out;
}

template <typename T>
struct TypeName {
  static constexpr std::string_view raw = raw_type_name<T>();
  static constexpr std::array<char, normalized_size(raw)> chars = normalized<normalized_size(raw)>(raw);
  static constexpr std::string_view value{chars.data(), chars.size()};
};

constexpr std::uint64_t fnv1a(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

template <typename T>
inline const char type_tag = 0;

// Computed at compile time: type identities are taken on hot paths (every read and update).
template <typename T>
inline constexpr std::string_view type_name_v = TypeName<T>::value;
template <typename T>
inline constexpr std::uint64_t name_hash_v = fnv1a(type_name_v<T>);

}  // namespace detail

template <typename T>
constexpr std::string_view type_name_of() {
  return detail::type_name_v<std::remove_cvref_t<T>>;
}

template <typename T>
TypeId type_id_of() {
  using U = std::remove_cvref_t<T>;
  return TypeId{detail::name_hash_v<U>, reinterpret_cast<std::uintptr_t>(&detail::type_tag<U>)};
}

}  // namespace dore

template <>
struct std::hash<dore::TypeId> {
  std::size_t operator()(const dore::TypeId& id) const noexcept { return id.high ^ (id.low * 0x9e3779b97f4a7c15ull); }
};
