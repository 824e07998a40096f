/*
 * Answers lookups from the font set built into the program; load matches one whole path, list
 * walks a prefix.
 */
#include "vantrel-ai-chat/main/font_assets/font_assets.h"

#include "assets/sets/fonts.h"

namespace vantrel_ai_chat {

vara::Result<std::optional<dore::AssetBytes>> FontAssets::load(std::string_view path) const {
  if (auto bytes = assets::sets::fonts().find(path)) return dore::AssetBytes::borrowed(*bytes);
  // A miss is a successful result holding nothing, which register_embedded_fonts skips; an error
  // would make it panic.
  return std::nullopt;
}

std::vector<vara::SharedString> FontAssets::list(std::string_view prefix) const {
  std::vector<vara::SharedString> paths;
  for (const auto& entry : assets::sets::fonts().with_prefix(prefix))
    paths.push_back(vara::SharedString::from_static(entry.path));
  return paths;
}

}  // namespace vantrel_ai_chat
