// The built-in Velmor UI colour themes: the embedded colour-theme packs, read once per process on
// first use. Only packs whose name is on the built-in list are kept; a pack that is not UTF-8 or
// does not read costs only that pack (logged at error level). The list and the two defaults are
// immutable once built and may be read from any thread.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "assets/table/asset_table.h"
#include "theme/velmor_ui/velmor_ui_polychromy.h"

namespace theme::velmor_ui {

// The packs that make up the list (exact names; their order plays no part).
inline constexpr std::array<std::string_view, 21> kBuiltinVelmorUIPolychromyPackNames = {
    "Adventure", "Alduin",      "Asciinema", "Ayu Light", "Catppuccin", "Everforest", "Fahrenheit",
    "Flexoki",   "Gruvbox",     "Harper",    "Hybrid",    "Jellybeans", "Kibble",     "macOS Classic",
    "Matrix",    "Mellifluous", "Molokai",   "Solarized", "Spaceduck",  "Tokyo",      "Twilight"};

// Every colour theme of the kept packs of `packs` (entries in stored order, themes in pack order).
std::vector<VelmorUIPolychromy> load_velmor_ui_polychromies(const assets::AssetTable& packs);

// The embedded packs.
const assets::AssetTable& embedded_velmor_ui_polychromy_packs();
// The list built from them, on first access.
const std::vector<VelmorUIPolychromy>& builtin_velmor_ui_polychromies();
// The first entries named "macOS Classic Light" and "macOS Classic Dark"; a missing one stops the
// program.
const VelmorUIPolychromy& default_light_velmor_ui_polychromy();
const VelmorUIPolychromy& default_dark_velmor_ui_polychromy();

// The first colour theme named exactly `name`, or null.
const VelmorUIPolychromy* find_velmor_ui_polychromy(std::span<const VelmorUIPolychromy> list, std::string_view name);
// The colour themes of one mode, in list order.
std::vector<const VelmorUIPolychromy*> velmor_ui_polychromies_of_mode(std::span<const VelmorUIPolychromy> list,
                                                                      ThemeMode mode);

}  // namespace theme::velmor_ui
