/*
 * Scans a row mask linearly for the nearest true entry; an empty mask or an exhausted scan gives
 * nullopt.
 */
#include "headless/components/menu/menu_navigation.h"

#include <fmt/format.h>

namespace headless::menu {

std::optional<std::size_t> first_selectable(const std::vector<bool>& selectable) {
  for (std::size_t i = 0; i < selectable.size(); ++i) {
    if (selectable[i]) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> last_selectable(const std::vector<bool>& selectable) {
  // Counting one above the row lets the unsigned index stop at 0 instead of wrapping.
  for (std::size_t i = selectable.size(); i > 0; --i) {
    if (selectable[i - 1]) return i - 1;
  }
  return std::nullopt;
}

std::optional<std::size_t> next_selectable(const std::vector<bool>& selectable, std::size_t from) {
  for (std::size_t i = from + 1; i < selectable.size(); ++i) {
    if (selectable[i]) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> previous_selectable(const std::vector<bool>& selectable, std::size_t from) {
  // The min keeps a `from` past the end inside the vector: with 3 rows and `from` 9, the search
  // starts at row 2.
  for (std::size_t i = std::min(from, selectable.size()); i > 0; --i) {
    if (selectable[i - 1]) return i - 1;
  }
  return std::nullopt;
}

std::string debug_ix(std::optional<std::size_t> ix) { return ix ? fmt::format("Some({})", *ix) : "None"; }

}  // namespace headless::menu
