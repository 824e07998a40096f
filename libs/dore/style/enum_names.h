// Debug names of the style enumerations: an enumeration E opts in by declaring
// `names_of(E)` returning its variant names in value order; fmt then prints the name.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

namespace dore {

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
  {names_of(value)};
};

}  // namespace dore

template <dore::NamedEnum E>
struct fmt::formatter<E> : fmt::formatter<std::string_view> {
  auto format(E value, fmt::format_context& context) const {
    const auto& names = names_of(value);
    auto index = static_cast<std::size_t>(value);
    std::string_view name = index < names.size() ? names[index] : std::string_view("?");
    return fmt::format_to(context.out(), "{}", name);
  }
};
