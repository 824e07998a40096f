/*
 * Turns the embedded packs into one flat list of colour themes and answers lookups on it. Loading
 * parses the table's entries first and then expands the listed packs into themes, computing their
 * scales on the way. The list and the two defaults are function-local statics, so the first call
 * builds them, and asking for a default builds the list if need be.
 */
#include "theme/velmor_ui/builtin_polychromies.h"

#include <algorithm>
#include <string>

#include "assets/sets/velmor_ui_polychromy_packs.h"
#include "theme/velmor_ui/polychromy_pack.h"
#include "vara/panic/panic.h"
#include "vara/text/utf8.h"
#include "xlog/log/log.h"

namespace theme::velmor_ui {

namespace {

constexpr auto kTarget = "theme::velmor_ui::velmor_ui_polychromy";

// Compares whole names with case, so "matrix" does not count as "Matrix".
bool is_builtin_pack(std::string_view name) {
  return std::find(kBuiltinVelmorUIPolychromyPackNames.begin(), kBuiltinVelmorUIPolychromyPackNames.end(), name) !=
         kBuiltinVelmorUIPolychromyPackNames.end();
}

// Returns a reference into the built-in list; the callers copy it into their own static.
const VelmorUIPolychromy& required_default(std::string_view name) {
  const VelmorUIPolychromy* found = find_velmor_ui_polychromy(builtin_velmor_ui_polychromies(), name);
  if (!found) VARA_PANIC("{} theme polychromy must be provided", name);
  return *found;
}

}  // namespace

std::vector<VelmorUIPolychromy> load_velmor_ui_polychromies(const assets::AssetTable& packs) {
  std::vector<VelmorUIPolychromyPack> read;
  for (const assets::AssetEntry& entry : packs.entries()) {
    XLOG_DEBUG(kTarget, "path={}", entry.path);
    std::string_view text = packs.text(entry);
    // Left out without an error line, unlike a pack that fails to parse below.
    if (!vara::is_valid_utf8(text)) continue;
    auto pack = parse_velmor_ui_polychromy_pack(text);
    if (!pack) {
      XLOG_ERROR(kTarget, "theme_polychromy_pack=Err({})", pack.error().message());
      continue;
    }
    read.push_back(std::move(*pack));
  }

  std::vector<VelmorUIPolychromy> list;
  for (VelmorUIPolychromyPack& pack : read) {
    // The name tested is the one inside the pack, not the entry's path, so a pack has to parse
    // before it can be turned away.
    if (!is_builtin_pack(pack.name)) continue;
    for (VelmorUIPolychromyBase& base : pack.polychromies)
      list.push_back(VelmorUIPolychromy::from_base(std::move(base)));
  }
  return list;
}

const assets::AssetTable& embedded_velmor_ui_polychromy_packs() { return assets::sets::velmor_ui_polychromy_packs(); }

const std::vector<VelmorUIPolychromy>& builtin_velmor_ui_polychromies() {
  // C++ initialises a local static once even when several threads arrive together; later calls
  // return the same object.
  static const std::vector<VelmorUIPolychromy> list =
      load_velmor_ui_polychromies(embedded_velmor_ui_polychromy_packs());
  return list;
}

const VelmorUIPolychromy& default_light_velmor_ui_polychromy() {
  static const VelmorUIPolychromy theme = required_default("macOS Classic Light");
  return theme;
}

const VelmorUIPolychromy& default_dark_velmor_ui_polychromy() {
  static const VelmorUIPolychromy theme = required_default("macOS Classic Dark");
  return theme;
}

// The result points into `list` and is valid only as long as that storage is.
const VelmorUIPolychromy* find_velmor_ui_polychromy(std::span<const VelmorUIPolychromy> list, std::string_view name) {
  for (const VelmorUIPolychromy& theme : list)
    if (theme.name == name) return &theme;
  return nullptr;
}

std::vector<const VelmorUIPolychromy*> velmor_ui_polychromies_of_mode(std::span<const VelmorUIPolychromy> list,
                                                                      ThemeMode mode) {
  std::vector<const VelmorUIPolychromy*> out;
  for (const VelmorUIPolychromy& theme : list)
    if (theme.theme_mode == mode) out.push_back(&theme);
  return out;
}

}  // namespace theme::velmor_ui
