/*
 * Checks the name conversion on fixed examples, then looks on disk for each slot's icon in the
 * package its set draws from.
 */
#include "theme/icons/icon_slots.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace theme {
namespace {

TEST(IconSlots, NamesTurnIntoKebabCase) {
  EXPECT_EQ(kebab_case("QuestionMarkCircled"), "question-mark-circled");
  EXPECT_EQ(kebab_case("Sun"), "sun");
  EXPECT_EQ(icon_asset_path(ThemeVariant::VelmorUI, 6), "lucide-icons/triangle-alert.svg");
  EXPECT_EQ(icon_asset_path(ThemeVariant::Brennet, 4), "radix-icons/info-circled.svg");
}

// Every slot names an icon that its set's package ships, so the packed sets will hold it.
TEST(IconSlots, EverySlotNamesAnIconOfItsSet) {
  // The macro must be defined when this is compiled, and its directory must hold both packages
  // when the test runs.
  const std::filesystem::path modules = VANTREL_NODE_MODULES;
  for (std::size_t slot = 0; slot < kIconSlots; ++slot) {
    std::filesystem::path lucide = modules / "lucide-static/icons" / (kebab_case(kVelmorUIIcons[slot]) + ".svg");
    EXPECT_TRUE(std::filesystem::exists(lucide)) << lucide;
    // This package is checked through its declaration files, which keep the capitalised name, so
    // kebab_case plays no part here.
    std::filesystem::path radix =
        modules / "@radix-ui/react-icons/dist" / (std::string(kBrennetIcons[slot]) + "Icon.d.ts");
    EXPECT_TRUE(std::filesystem::exists(radix)) << radix;
  }
}

}  // namespace
}  // namespace theme
