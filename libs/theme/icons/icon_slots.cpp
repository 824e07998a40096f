/*
 * Builds an icon's asset path from the styled set's folder, the slot's name in kebab case and
 * ".svg".
 */
#include "theme/icons/icon_slots.h"

#include "vara/panic/panic.h"

namespace theme {

std::string_view icon_folder(ThemeVariant variant) {
  return variant == ThemeVariant::VelmorUI ? "lucide-icons/" : "radix-icons/";
}

std::string kebab_case(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c >= 'A' && c <= 'Z') {
      // No dash goes before the first letter: "Sun" gives "sun".
      if (!out.empty()) out.push_back('-');
      out.push_back(static_cast<char>(c - 'A' + 'a'));
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string icon_asset_path(ThemeVariant variant, std::size_t slot) {
  // Checked first, because indexing the name array does not check its bounds.
  if (slot >= kIconSlots) VARA_PANIC("no icon slot {}", slot);
  const auto& names = variant == ThemeVariant::VelmorUI ? kVelmorUIIcons : kBrennetIcons;
  return std::string(icon_folder(variant)) + kebab_case(names[slot]) + ".svg";
}

}  // namespace theme
