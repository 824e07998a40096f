/*
 * Answers asset lookups from tables compiled into the program. A path that starts with "fonts/" is
 * tried in the font table first, and any path not found there goes through the icon tables until
 * one holds it. Loading and listing walk the same array of icon tables, so its order decides both
 * which table answers first and how a listing is laid out.
 */
#include "vantrel-ai-chat/main/app_asset_manager/app_asset_manager.h"

#include <algorithm>
#include <array>
#include <string>

#include "ai-icons/asset_manager/asset_manager.h"
#include "assets/sets/fonts.h"
#include "lucide-icons/asset_manager/asset_manager.h"
#include "radix-icons/asset_manager/asset_manager.h"
#include "tabler-icons/asset_manager/asset_manager.h"

namespace vantrel_ai_chat {
namespace {

constexpr std::string_view kFontsPrefix = "fonts/";

// The icon tables, in the order a path is looked up in them.
std::array<const assets::AssetTable*, 4> icon_tables() {
  return {&radix_icons::radix_icon_assets(), &lucide_icons::lucide_icon_assets(), &ai_icons::ai_icon_assets(),
          &tabler_icons::tabler_icon_assets()};
}

// Works on a copy, so the error message can still quote the path as the caller wrote it.
std::string with_slashes(std::string_view path) {
  std::string key(path);
  std::replace(key.begin(), key.end(), '\\', '/');
  return key;
}

}  // namespace

vara::Result<std::optional<dore::AssetBytes>> AppAssetManager::load(std::string_view path) const {
  if (path.starts_with(kFontsPrefix)) {
    // The font table keeps its paths with the prefix.
    std::string key = std::string(kFontsPrefix) + with_slashes(path.substr(kFontsPrefix.size()));
    if (auto bytes = assets::sets::fonts().find(key)) return dore::AssetBytes::borrowed(*bytes);
  }
  // A font path the font table missed also arrives here and ends in the error if the icon tables
  // miss it too.
  const std::string key = with_slashes(path);
  for (const assets::AssetTable* table : icon_tables()) {
    if (auto bytes = table->find(key)) return dore::AssetBytes::borrowed(*bytes);
  }
  return vara::fail("could not find asset at path \"{}\"", path);
}

std::vector<vara::SharedString> AppAssetManager::list(std::string_view prefix) const {
  std::vector<vara::SharedString> paths;
  // The prefix is used as given: backslashes are not turned here, so "lucide-icons\" lists nothing
  // although `load` would accept it in a path.
  auto add = [&](const assets::AssetTable& table) {
    for (const auto& entry : table.with_prefix(prefix)) paths.push_back(vara::SharedString::from_static(entry.path));
  };
  add(assets::sets::fonts());
  for (const assets::AssetTable* table : icon_tables()) add(*table);
  return paths;
}

}  // namespace vantrel_ai_chat
