/*
 * Checks the icon enumeration, the path builder and the packed asset table against one another,
 * then looks up a chosen set of icons by their literal paths.
 */
#include "lucide-icons/asset_manager/asset_manager.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace lucide_icons {
namespace {

TEST(LucideIcons, EveryVariantNamesExactlyOnePackedFile) {
  ASSERT_EQ(kLucideIconCount, 1557u);  // what 0.477.0 ships
  std::vector<std::string> paths;
  // Casting the index relies on the enumerators running from 0 without gaps.
  for (std::size_t i = 0; i < kLucideIconCount; ++i) paths.push_back(lucide_icon_path(static_cast<LucideIcon>(i)));
  std::vector<std::string> packed;
  for (const auto& entry : lucide_icon_assets().entries()) packed.emplace_back(entry.path);
  // The enumeration follows the file order, so the paths come out sorted and distinct as they are.
  EXPECT_EQ(paths, packed);
  // The comparison above would also pass if both lists were out of order in the same way, so the
  // order is checked separately.
  EXPECT_TRUE(std::is_sorted(paths.begin(), paths.end()));
  EXPECT_EQ(packed.front(), "lucide-icons/a-arrow-down.svg");
  EXPECT_EQ(packed.back(), "lucide-icons/zoom-out.svg");
}

TEST(LucideIcons, TheIconsTheStyledSetUsesArePacked) {
  const std::pair<LucideIcon, const char*> cases[] = {
      {LucideIcon::Clock3, "lucide-icons/clock-3.svg"},
      {LucideIcon::PartyPopper, "lucide-icons/party-popper.svg"},
      {LucideIcon::ChevronDown, "lucide-icons/chevron-down.svg"},
      {LucideIcon::Check, "lucide-icons/check.svg"},
      {LucideIcon::Copy, "lucide-icons/copy.svg"},
      {LucideIcon::Play, "lucide-icons/play.svg"},
      {LucideIcon::Pause, "lucide-icons/pause.svg"},
      {LucideIcon::Info, "lucide-icons/info.svg"},
      {LucideIcon::TriangleAlert, "lucide-icons/triangle-alert.svg"},
      {LucideIcon::CircleAlert, "lucide-icons/circle-alert.svg"},
      {LucideIcon::CircleCheck, "lucide-icons/circle-check.svg"},
  };
  for (const auto& [icon, path] : cases) {
    EXPECT_EQ(lucide_icon_path(icon), path);
    auto bytes = lucide_icon_assets().find(path);
    // Stops before the bytes are dereferenced when the path is not packed.
    ASSERT_TRUE(bytes) << path;
    std::string text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // The stroke must be currentColor for the icon to follow the text colour; a fixed colour in
    // the file would fail here.
    EXPECT_NE(text.find("stroke=\"currentColor\""), std::string::npos) << path;
  }
}

}  // namespace
}  // namespace lucide_icons
