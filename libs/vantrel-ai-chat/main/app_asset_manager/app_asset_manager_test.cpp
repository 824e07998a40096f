/*
 * Checks the asset manager against the real compiled-in tables: icons load, backslashes are
 * accepted, misses are errors that quote the path, and listings follow table order. Loads are
 * compared by byte address, not by content, which shows that the bytes come from the expected
 * table without a copy. The counts are exact, so adding or removing a font or an icon means
 * updating them here.
 */
#include "vantrel-ai-chat/main/app_asset_manager/app_asset_manager.h"

#include <string>

#include <gtest/gtest.h>

#include "ai-icons/asset_manager/asset_manager.h"
#include "lucide-icons/asset_manager/asset_manager.h"
#include "radix-icons/asset_manager/asset_manager.h"
#include "tabler-icons/asset_manager/asset_manager.h"

namespace vantrel_ai_chat {
namespace {

const AppAssetManager assets;

// The bytes' address: loads hand out the program image's own bytes.
const std::uint8_t* loaded(std::string_view path) {
  auto bytes = assets.load(path);
  // Folds a failed load and an empty optional into null. The pointer returned below outlives the
  // local result because the bytes are borrowed from static tables.
  if (!bytes || !*bytes) return nullptr;
  return (*bytes)->bytes().data();
}

// Casts 0 to count - 1 to Icon, so the enum's values must run from zero without gaps.
template <typename Icon>
void expect_every_icon_loads(std::size_t count, std::string (*path_of)(Icon), const assets::AssetTable& table) {
  for (std::size_t i = 0; i < count; ++i) {
    std::string path = path_of(static_cast<Icon>(i));
    const std::uint8_t* bytes = loaded(path);
    // A miss leaves only this helper, so the catalogues after it are still checked.
    ASSERT_NE(bytes, nullptr) << path;
    EXPECT_EQ(bytes, table.find(path)->data()) << path;
  }
}

TEST(AppAssetManager, LoadsEveryIconOfTheFourCatalogues) {
  expect_every_icon_loads(tabler_icons::kTablerIconCount, &tabler_icons::tabler_icon_path,
                          tabler_icons::tabler_icon_assets());
  expect_every_icon_loads(lucide_icons::kLucideIconCount, &lucide_icons::lucide_icon_path,
                          lucide_icons::lucide_icon_assets());
  expect_every_icon_loads(radix_icons::kRadixIconCount, &radix_icons::radix_icon_path,
                          radix_icons::radix_icon_assets());
  expect_every_icon_loads(ai_icons::kAiIconCount, &ai_icons::ai_icon_path, ai_icons::ai_icon_assets());
}

TEST(AppAssetManager, BackslashesStandForSlashes) {
  const std::uint8_t* zap = loaded("lucide-icons/zap.svg");
  ASSERT_NE(zap, nullptr);
  EXPECT_EQ(loaded("lucide-icons\\zap.svg"), zap);
  const std::uint8_t* font = loaded("fonts/ibm-plex-sans/IBMPlexSans-Regular.ttf");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(loaded("fonts/ibm-plex-sans\\IBMPlexSans-Regular.ttf"), font);
  // The font test looks at the path as given: with a backslash first it goes to the icon tables.
  EXPECT_EQ(loaded("fonts\\ibm-plex-sans/IBMPlexSans-Regular.ttf"), nullptr);
}

TEST(AppAssetManager, APathNoTableHoldsIsAnErrorNamingIt) {
  // Wrong case, no extension, a trailing space, an unknown font, a bare folder and the empty path:
  // keys must match whole.
  for (std::string path : {"Lucide-icons/zap.svg", "lucide-icons/zap", "lucide-icons/zap.svg ", "fonts/missing.ttf",
                           "tabler-icons/", ""}) {
    auto bytes = assets.load(path);
    ASSERT_FALSE(bytes) << path;
    EXPECT_EQ(bytes.error().message(), "could not find asset at path \"" + path + "\"");
  }
}

TEST(AppAssetManager, ListsByPrefixInTableOrder) {
  auto all = assets.list("");
  // 26 fonts, 318 Radix, 1,557 Lucide, 28 AI and 4,886 Tabler icons.
  ASSERT_EQ(all.size(), 6815u);
  // Each index is the sum of the table sizes before it: Tabler starts at 26 + 318 + 1557 + 28 =
  // 1929, and its last entry is 1929 + 4886 - 1 = 6814.
  const std::pair<std::size_t, const char*> boundaries[] = {
      {0, "fonts/ibm-plex-mono/IBMPlexMono-Bold.ttf"},  {26, "radix-icons/accessibility.svg"},
      {26 + 318, "lucide-icons/a-arrow-down.svg"},      {26 + 318 + 1557, "ai-icons/ai.svg"},
      {26 + 318 + 1557 + 28, "tabler-icons/a-b-2.svg"}, {6814, "tabler-icons/zzz.svg"},
  };
  for (const auto& [index, path] : boundaries) EXPECT_EQ(all[index].view(), path) << index;
  for (const auto& path : all) EXPECT_TRUE(assets.load(path.view())) << path.view();

  // A prefix need not end at a folder: "tabler-icons/zzz" matches two files, while a backslash or
  // a capital letter matches none.
  const std::pair<const char*, std::size_t> prefixes[] = {
      {"fonts", 26},         {"fonts/ibm-plex-serif/", 2}, {"tabler-icons/", 4886},
      {"radix-icons/", 318}, {"ai-icons/reasoning", 5},    {"lucide-icons\\", 0},
      {"Fonts", 0},          {"tabler-icons/zzz", 2},
  };
  for (const auto& [prefix, count] : prefixes) EXPECT_EQ(assets.list(prefix).size(), count) << prefix;
}

}  // namespace
}  // namespace vantrel_ai_chat
