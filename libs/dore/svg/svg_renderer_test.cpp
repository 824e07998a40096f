/*
 * Renders small inline SVG documents and checks sizes and single alpha values against numbers
 * worked out from the shapes. A stand-alone asset source covers the outcomes of a lookup: found,
 * failed and unknown. The cases go from scaling and the view box through text to masks and the
 * conversion of pixel counts.
 */
#include "dore/svg/svg_renderer.h"

#include <string>

#include <gtest/gtest.h>

namespace dore {
namespace {

std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

// A 16 × 16 icon whose left half is opaque.
constexpr std::string_view kHalfIcon =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect width="8" height="16" fill="#000"/></svg>)";

struct Assets final : AssetSource {
  vara::Result<std::optional<AssetBytes>> load(std::string_view path) const override {
    // The bytes are borrowed without a copy, which works because the icon's text is a constant
    // with static storage.
    if (path == "icons/half.svg")
      return AssetBytes::borrowed({reinterpret_cast<const std::uint8_t*>(kHalfIcon.data()), kHalfIcon.size()});
    if (path == "icons/broken.svg") return vara::fail("unreadable");
    // An unknown path is an empty success, distinct from the error above, and `render_mask` has to
    // keep the two apart.
    return std::nullopt;
  }
};

TEST(SvgRasterising, ScalesByFactorOrToAWidth) {
  SvgRenderer svg(std::make_shared<Assets>());
  auto by_factor = svg.render_pixmap(bytes(kHalfIcon), SvgRasterFactor{1.5f});
  ASSERT_TRUE(by_factor) << by_factor.error();
  EXPECT_EQ(by_factor->width, 24u);
  EXPECT_EQ(by_factor->height, 24u);
  // The scale is 64 / 16 = 4, so the 8-unit rectangle covers x from 0 to 31.
  auto to_width = svg.render_pixmap(bytes(kHalfIcon), SvgRasterWidth{64});
  ASSERT_TRUE(to_width) << to_width.error();
  EXPECT_EQ(to_width->width, 64u);
  EXPECT_EQ(to_width->height, 64u);
  // The shape scaled with the canvas: opaque up to x = 32, clear after it.
  auto alpha_at = [&](std::uint32_t x, std::uint32_t y) { return to_width->pixels[(y * 64 + x) * 4 + 3]; };
  EXPECT_EQ(alpha_at(31, 10), 255);
  EXPECT_EQ(alpha_at(32, 10), 0);
}

TEST(SvgRasterising, ViewBoxGivesTheSizeWhenWidthAndHeightAreMissing) {
  SvgRenderer svg(std::make_shared<NoAssets>());
  // With no width or height given, the 30 × 10 view box has to supply the size instead of the 100
  // × 100 default.
  auto pixmap =
      svg.render_pixmap(bytes(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 30 10"/>)"), SvgRasterFactor{1});
  ASSERT_TRUE(pixmap) << pixmap.error();
  EXPECT_EQ(pixmap->width, 30u);
  EXPECT_EQ(pixmap->height, 10u);
}

TEST(SvgRasterising, TextInEveryGenericFamilyIsDrawnWithTheSystemFonts) {
  SvgRenderer svg(std::make_shared<NoAssets>());
  for (std::string family : {"serif", "sans-serif", "monospace", "cursive", "fantasy", "Times New Roman"}) {
    std::string document = R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="20"><text x="2" y="16" )"
                           R"(font-size="16" font-family=")" +
                           family + R"(">Hello</text></svg>)";
    auto pixmap = svg.render_pixmap(bytes(document), SvgRasterFactor{1});
    ASSERT_TRUE(pixmap) << pixmap.error();
    int inked = 0;
    // Counts pixels with any alpha at all. The canvas starts out transparent, so a family without
    // usable glyphs would leave the count near 0.
    for (std::size_t i = 3; i < pixmap->pixels.size(); i += 4) inked += pixmap->pixels[i] != 0;
    EXPECT_GT(inked, 20) << family;
  }
}

TEST(SvgMasks, AlphaOfTheAssetAtTheRequestedWidth) {
  SvgRenderer svg(std::make_shared<Assets>());
  // At 48 pixels wide the scale is 3 and the opaque half ends at x = 24, so index 0 is opaque and
  // index 47, the end of the first row, is clear.
  auto mask = svg.render_mask({SharedString("icons/half.svg"), {48, 48}}, std::nullopt);
  ASSERT_TRUE(mask) << mask.error().message();
  ASSERT_TRUE(*mask);
  EXPECT_EQ((*mask)->size, (Size<std::int32_t>{48, 48}));
  ASSERT_EQ((*mask)->alpha.size(), 48u * 48u);
  EXPECT_EQ((*mask)->alpha[0], 255);
  EXPECT_EQ((*mask)->alpha[47], 0);

  // The dereference unwraps the result, so the check is on the optional inside: the call succeeded
  // but found no asset.
  EXPECT_FALSE(*svg.render_mask({SharedString("icons/none.svg"), {8, 8}}, std::nullopt));
  EXPECT_EQ(svg.render_mask({SharedString("icons/broken.svg"), {8, 8}}, std::nullopt).error().message(), "unreadable");
  EXPECT_EQ(svg.render_mask({SharedString("icons/half.svg"), {0, 8}}, std::nullopt).error().message(),
            "can't render at a zero size");
  // Given bytes win over the asset source.
  auto given = svg.render_mask({SharedString("icons/none.svg"), {4, 4}}, bytes(kHalfIcon));
  // The source has no such path, so a mask here can only come from the given bytes.
  ASSERT_TRUE(given && *given);
  EXPECT_EQ((*given)->size.width, 4);
}

TEST(SvgRasterising, SaturatingPixelCounts) {
  EXPECT_EQ(saturating_u32(-3.0), 0u);
  EXPECT_EQ(saturating_u32(std::nan("")), 0u);
  // The fraction is dropped, not rounded.
  EXPECT_EQ(saturating_u32(7.9), 7u);
  EXPECT_EQ(saturating_u32(1e12), 4294967295u);
}

}  // namespace
}  // namespace dore
