/*
 * Checks that the icon enumeration and the packed table list the same paths in the same order,
 * that sample files have the expected names and markup, and that the whole set renders to
 * something visible.
 */
#include "radix-icons/asset_manager/asset_manager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dore/image/asset_source.h"
#include "dore/svg/svg_renderer.h"

namespace radix_icons {
namespace {

TEST(RadixIcons, EveryVariantNamesExactlyOnePackedFile) {
  ASSERT_EQ(kRadixIconCount, 318u);  // the components 1.3.2 ships
  std::vector<std::string> paths;
  // Casting the index relies on the enumerators running from 0 without gaps.
  for (std::size_t i = 0; i < kRadixIconCount; ++i) paths.push_back(radix_icon_path(static_cast<RadixIcon>(i)));
  std::vector<std::string> packed;
  for (const auto& entry : radix_icon_assets().entries()) packed.emplace_back(entry.path);
  EXPECT_EQ(paths, packed);
  EXPECT_EQ(packed.front(), "radix-icons/accessibility.svg");
  EXPECT_EQ(packed.back(), "radix-icons/zoom-out.svg");
}

TEST(RadixIcons, FilesAreTheComponentsDrawingsAt15By15) {
  EXPECT_EQ(radix_icon_path(RadixIcon::Cross1), "radix-icons/cross-1.svg");
  // Named after the manifest even where the component's capitals differ (GitHubLogoIcon).
  EXPECT_EQ(radix_icon_path(RadixIcon::GithubLogo), "radix-icons/github-logo.svg");
  auto bytes = radix_icon_assets().find("radix-icons/check.svg");
  ASSERT_TRUE(bytes);
  std::string check(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(check.rfind(R"(<svg width="15" height="15" viewBox="0 0 15 15" fill="none" )", 0), 0u) << check;
  EXPECT_NE(check.find(R"(fill="currentColor" fill-rule="evenodd" clip-rule="evenodd"/>)"), std::string::npos);

  // Every file parses and draws something at the set's own size.
  dore::SvgRenderer renderer(std::make_shared<dore::EmbeddedAssets>(radix_icon_assets()));
  for (std::size_t i = 0; i < kRadixIconCount; ++i) {
    std::string path = radix_icon_path(static_cast<RadixIcon>(i));
    auto mask = renderer.render_mask({dore::SharedString(path), {15, 15}}, std::nullopt);
    // The result has two layers, and both must hold a value before the alpha bytes are read below.
    ASSERT_TRUE(mask && *mask) << path;
    int inked = 0;
    // Counts pixels that are not fully transparent, so a file that parses but draws nothing still
    // fails.
    for (auto alpha : (*mask)->alpha) inked += alpha != 0;
    EXPECT_GT(inked, 0) << path;
  }
}

}  // namespace
}  // namespace radix_icons
