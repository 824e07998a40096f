/*
 * Checks which texture kind a key selects, then how TestAtlas stores, shares and drops tiles. The
 * atlas tests follow one pattern: a key and a builder go to `get_or_insert_with`, which answers an
 * error, an empty optional or a tile, and the test then looks at the tile, its texture and the
 * atlas's counters. `Fill` builds plain tiles, while lambdas serve where a build has to fail,
 * answer nothing or be too short. Each of these tests makes its own atlas, so ids and build counts
 * start afresh.
 */
#include <gtest/gtest.h>

#include "dore/test_support/test_atlas.h"

namespace dore {
namespace {

using test::TestAtlas;

GlyphRasterKey glyph(std::uint32_t id, bool emoji = false, bool subpixel = false) {
  return GlyphRasterKey{1, id, 14, 1, 0, 0, emoji, subpixel};
}

// A builder of w x h pixels of `value`, counting its calls.
struct Fill {
  // The glyph tiles here take the default of one byte per pixel; the image tiles pass 4.
  Fill(std::int32_t width, std::int32_t height, std::size_t bytes_per_pixel = 1, std::uint8_t value = 0x7f)
      : width(width), height(height), bytes_per_pixel(bytes_per_pixel), value(value) {}
  std::int32_t width, height;
  std::size_t bytes_per_pixel;
  std::uint8_t value;
  std::vector<std::uint8_t> storage;
  AtlasBuildResult operator()() {
    storage.assign(std::size_t(width) * std::size_t(height) * bytes_per_pixel, value);
    return AtlasUpload{{width, height}, storage};
  }
};

TEST(AtlasKeys, ChooseTheTextureKind) {
  EXPECT_EQ(atlas_texture_kind(glyph(1)), AtlasTextureKind::Monochrome);
  EXPECT_EQ(atlas_texture_kind(glyph(1, false, true)), AtlasTextureKind::Subpixel);
  // With both flags set, emoji wins over subpixel.
  EXPECT_EQ(atlas_texture_kind(glyph(1, true, true)), AtlasTextureKind::Polychrome);
  EXPECT_EQ(atlas_texture_kind(SvgTileKey{SharedString::from_static("a.svg"), {16, 16}}), AtlasTextureKind::Monochrome);
  EXPECT_EQ(atlas_texture_kind(ImageTileKey{3, 0}), AtlasTextureKind::Polychrome);
  // The keys differ in their second field alone, so the hash has to take it in.
  EXPECT_NE(AtlasKeyHash{}(ImageTileKey{3, 0}), AtlasKeyHash{}(ImageTileKey{3, 1}));
}

TEST(TestAtlas, BuildsAKeyOnceAndPacksTilesIntoOneTexture) {
  TestAtlas atlas;
  Fill first{20, 30, 1, 0x11};
  auto tile = atlas.get_or_insert_with(glyph(1), first);
  ASSERT_TRUE(tile && *tile);
  EXPECT_EQ((*tile)->texture_id, (AtlasTextureId{0, 0}));
  EXPECT_EQ((*tile)->bounds.size, (Size<PhysicalPixels>{{20}, {30}}));
  EXPECT_EQ(atlas.texture_size((*tile)->texture_id), (Size<PhysicalPixels>{{1024}, {1024}}));

  auto again = atlas.get_or_insert_with(glyph(1), first);
  EXPECT_EQ((*again)->tile_id, (*tile)->tile_id);
  // The repeated call found the stored tile, so the builder did not run a second time.
  EXPECT_EQ(atlas.builds(), 1);

  Fill second{5, 7, 1, 0x22};
  auto other = atlas.get_or_insert_with(glyph(2), second);
  EXPECT_EQ((*other)->texture_id, (*tile)->texture_id);
  EXPECT_NE((*other)->tile_id, (*tile)->tile_id);
  // Both read back from the shared texture as they were uploaded.
  EXPECT_EQ(atlas.pixels(**tile), std::vector<std::uint8_t>(600, 0x11));
  // 5 x 7 pixels of one byte make 35 bytes, as 20 x 30 make the 600 above.
  EXPECT_EQ(atlas.pixels(**other), std::vector<std::uint8_t>(35, 0x22));
  EXPECT_EQ(atlas.texture_count(AtlasTextureKind::Monochrome), 1u);
}

TEST(TestAtlas, TexturesGrowForLargeTilesUpToTheirLimit) {
  TestAtlas atlas;
  Fill wide{3000, 200, 4};
  auto tile = atlas.get_or_insert_with(ImageTileKey{1, 0}, wide);
  ASSERT_TRUE(tile && *tile);
  // The width follows the 3000 pixel tile, while the height, of which it needs only 200, stays at
  // 1024.
  EXPECT_EQ(atlas.texture_size((*tile)->texture_id), (Size<PhysicalPixels>{{3000}, {1024}}));
  EXPECT_EQ((*tile)->texture_id.kind, 1u);

  Fill too_wide{20000, 10, 4};
  auto failed = atlas.get_or_insert_with(ImageTileKey{2, 0}, too_wide);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().message(), "failed to allocate");
  // The refused key has no tile afterwards.
  EXPECT_FALSE(atlas.tile(ImageTileKey{2, 0}));
}

TEST(TestAtlas, ErrorsAndEmptyBuildsStoreNothing) {
  TestAtlas atlas;
  auto failing = []() -> AtlasBuildResult { return vara::fail("no such glyph"); };
  auto failed = atlas.get_or_insert_with(glyph(1), failing);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().message(), "no such glyph");

  auto empty = []() -> AtlasBuildResult { return std::optional<AtlasUpload>(); };
  auto none = atlas.get_or_insert_with(glyph(1), empty);
  ASSERT_TRUE(none);
  // An empty build is a success without a tile: the outer result holds, the optional inside does
  // not.
  EXPECT_FALSE(*none);
  Fill later{2, 2};
  EXPECT_TRUE(*atlas.get_or_insert_with(glyph(1), later));
  // The error, the empty build and the stored tile count one each, since the first two left
  // nothing under glyph 1 to be found.
  EXPECT_EQ(atlas.builds(), 3);

  // A buffer shorter than its size says is refused rather than read past its end.
  std::vector<std::uint8_t> short_bytes(3);
  // 2 x 2 pixels need at least 4 bytes, and 3 are given.
  auto short_build = [&]() -> AtlasBuildResult { return AtlasUpload{{2, 2}, short_bytes}; };
  EXPECT_FALSE(atlas.get_or_insert_with(glyph(9), short_build));
}

TEST(TestAtlas, ATextureGoesWithItsLastKeyAndItsIndexIsReused) {
  TestAtlas atlas;
  Fill a{4, 4}, b{4, 4}, c{4, 4};
  auto first = atlas.get_or_insert_with(glyph(1), a);
  atlas.get_or_insert_with(glyph(2), b);
  atlas.remove(glyph(1));
  // Glyph 2 still lies in the shared texture and keeps it.
  EXPECT_EQ(atlas.texture_count(AtlasTextureKind::Monochrome), 1u);
  atlas.remove(glyph(2));
  EXPECT_EQ(atlas.texture_count(AtlasTextureKind::Monochrome), 0u);
  EXPECT_TRUE(atlas.entries().empty());
  auto next = atlas.get_or_insert_with(glyph(3), c);
  // `first` was answered before the removals, so its id shows which index was freed.
  EXPECT_EQ((*next)->texture_id, (*first)->texture_id);
  EXPECT_EQ(atlas.builds(), 3);
}

}  // namespace
}  // namespace dore
