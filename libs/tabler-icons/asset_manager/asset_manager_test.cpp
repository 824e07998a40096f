/*
 * Checks that the icon enumeration and the packed table match in both directions, that chosen
 * variants have the expected paths, and that the filled icons are byte copies of the published
 * files. The last check reads the originals from the directory in VANTREL_TABLER_ICONS, so it
 * needs them on disk.
 */
#include "tabler-icons/asset_manager/asset_manager.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tabler_icons {
namespace {

// A path the table lacks gives an empty string; the filled-file test first asserts that the
// published text is not empty, so a missing entry cannot pass as a match.
std::string packed_text(const std::string& path) {
  auto bytes = tabler_icon_assets().find(path);
  if (!bytes) return {};
  return {reinterpret_cast<const char*>(bytes->data()), bytes->size()};
}

TEST(TablerIcons, EveryVariantNamesExactlyOnePackedFile) {
  // 3.20.0 ships 4,882 outline icons; the four filled copies make 4,886.
  ASSERT_EQ(kTablerIconCount, 4886u);
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < kTablerIconCount; ++i) paths.push_back(tabler_icon_path(static_cast<TablerIcon>(i)));
  std::sort(paths.begin(), paths.end());
  // Sorting puts equal paths side by side, so finding no equal neighbours proves that no two
  // variants share a path.
  EXPECT_EQ(std::adjacent_find(paths.begin(), paths.end()), paths.end());
  std::vector<std::string> packed;
  for (const auto& entry : tabler_icon_assets().entries()) packed.emplace_back(entry.path);
  // The table's entries are not sorted here, so this also requires them to be stored in ascending
  // path order.
  EXPECT_EQ(paths, packed);
  EXPECT_EQ(packed.front(), "tabler-icons/a-b-2.svg");
  EXPECT_EQ(packed.back(), "tabler-icons/zzz.svg");
}

TEST(TablerIcons, VariantsCarryTheirFileNames) {
  const std::pair<TablerIcon, const char*> cases[] = {
      {TablerIcon::Crop11, "tabler-icons/crop-1-1.svg"},
      {TablerIcon::Grid3X3, "tabler-icons/grid-3x3.svg"},
      {TablerIcon::Auth2Fa, "tabler-icons/auth-2fa.svg"},
      {TablerIcon::SortAZ, "tabler-icons/sort-a-z.svg"},
      {TablerIcon::Badge3D, "tabler-icons/badge-3d.svg"},
      {TablerIcon::AlignLeft2, "tabler-icons/align-left-2.svg"},
      {TablerIcon::LayoutSidebarRight, "tabler-icons/layout-sidebar-right.svg"},
      {TablerIcon::X, "tabler-icons/x.svg"},
      {TablerIcon::BookmarkFilled, "tabler-icons/bookmark-filled.svg"},
  };
  for (const auto& [icon, path] : cases) {
    EXPECT_EQ(tabler_icon_path(icon), path);
    EXPECT_TRUE(tabler_icon_assets().find(path)) << path;
  }
}

TEST(TablerIcons, FilledVariantsAreThePublishedFilledFiles) {
  for (std::string name : {"bookmark", "ghost", "player-stop", "star"}) {
    // Binary mode keeps line endings as they are on disk, as the comparison is byte for byte.
    std::ifstream in(std::string(VANTREL_TABLER_ICONS) + "/filled/" + name + ".svg", std::ios::binary);
    std::stringstream published;
    published << in.rdbuf();
    ASSERT_FALSE(published.str().empty()) << name;
    EXPECT_EQ(packed_text("tabler-icons/" + name + "-filled.svg"), published.str()) << name;
  }
  // The filled bookmark is a filled shape, the plain one an outline.
  EXPECT_NE(packed_text(tabler_icon_path(TablerIcon::BookmarkFilled)).find("fill=\"currentColor\""), std::string::npos);
  std::string outline = packed_text(tabler_icon_path(TablerIcon::Bookmark));
  EXPECT_NE(outline.find("stroke=\"currentColor\""), std::string::npos);
  EXPECT_NE(outline.find("fill=\"none\""), std::string::npos);
}

}  // namespace
}  // namespace tabler_icons
