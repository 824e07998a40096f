// The keyboard moves of menus and selects over their rows: only enabled items can take the focus
// this way (separators, custom rows and disabled items are skipped), and nothing wraps around.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace headless::menu {

// `selectable[i]`: row i is an enabled item.
std::optional<std::size_t> first_selectable(const std::vector<bool>& selectable);
std::optional<std::size_t> last_selectable(const std::vector<bool>& selectable);
// The first selectable row after `from`, none at the end.
std::optional<std::size_t> next_selectable(const std::vector<bool>& selectable, std::size_t from);
// The nearest selectable row before `from`, none at the start.
std::optional<std::size_t> previous_selectable(const std::vector<bool>& selectable, std::size_t from);

// "None" or "Some(3)", as the focus moves are logged.
std::string debug_ix(std::optional<std::size_t> ix);

}  // namespace headless::menu
