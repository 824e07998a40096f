// The eight icon slots of the theme and the icon each styled set puts in them: Brennet draws
// radix icons ("radix-icons/"), Velmor UI lucide icons ("lucide-icons/"). An icon is addressed by
// its set's folder and its name in kebab case with ".svg" ("lucide-icons/circle-alert.svg").
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "theme/theme/theme_enums.h"

namespace theme {

inline constexpr std::size_t kIconSlots = 8;

// Slot 0 ChevronDown, 1 Check, 2 Sun, 3 Moon, 4 information, 5 and 6 alerts, 7 success.
inline constexpr std::array<std::string_view, kIconSlots> kBrennetIcons = {
    "ChevronDown", "Check", "Sun", "Moon", "InfoCircled", "ExclamationTriangle", "QuestionMarkCircled", "CheckCircled"};
inline constexpr std::array<std::string_view, kIconSlots> kVelmorUIIcons = {
    "ChevronDown", "Check", "Sun", "Moon", "Info", "CircleAlert", "TriangleAlert", "CircleCheck"};

// "radix-icons/" or "lucide-icons/".
std::string_view icon_folder(ThemeVariant variant);
// "InfoCircled" -> "info-circled".
std::string kebab_case(std::string_view name);
// The asset path of the set's icon in `slot`.
std::string icon_asset_path(ThemeVariant variant, std::size_t slot);

}  // namespace theme
