/*
 * Runs the atlas on a real offscreen EGL device, with the fixture standing in for a window that
 * asks for tiles and draws frames. A test asks for tiles through `insert`, which counts how often
 * the atlas really calls the builder, and lets time pass by ending frames whose scene names the
 * tiles in use. Most checks look at tile ids, bounds, counts and errors. The read-back test also
 * fetches texels from the GPU, which needs the texture to be asked for first, as that is what
 * uploads waiting tiles.
 */
#include "dore-linux/atlas/gl_atlas.h"

#include <gtest/gtest.h>

#include "dore-linux/gpu/egl_device.h"
#include "dore-linux/gpu/pixel_test.h"
#include "dore/scene/scene.h"

namespace dore_linux::test {
namespace {

class AtlasTest : public ::testing::Test {
 protected:
  // Declared before `atlas`, which is constructed from it: members are initialised in the order
  // they are declared. The cast gives null if the shared device is of another type.
  std::shared_ptr<EglDevice> device = std::dynamic_pointer_cast<EglDevice>(shared_offscreen_device());
  GlAtlas atlas{device};
  int builds = 0;

  vara::Result<std::optional<dore::AtlasTile>> insert(const dore::AtlasKey& key, dore::Size<std::int32_t> size) {
    // Zeroed pixels of the exact length the size and the key's kind call for: a 20 x 30 glyph at
    // one byte a pixel has 600. A negative side counts as 0, so that the conversion to an unsigned
    // size cannot wrap.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(std::max(size.width, 0)) * std::max(size.height, 0) *
                                     dore::atlas_bytes_per_pixel(dore::atlas_texture_kind(key)));
    auto build = [&]() -> dore::AtlasBuildResult {
      // Counted inside the callback, so a call answered from a stored tile or a known failure
      // leaves the count as it was.
      ++builds;
      return dore::AtlasUpload{size, pixels};
    };
    return atlas.get_or_insert_with(key, build);
  }

  static dore::GlyphRasterKey glyph(std::uint32_t id) {
    dore::GlyphRasterKey key;
    key.glyph_id = id;
    key.font_size = 12;
    key.scale_factor = 1;
    return key;
  }

  // A frame that draws a sprite of each tile.
  void end_frame_drawing(const std::vector<dore::AtlasTile>& tiles) {
    // Nothing is rendered here. The scene is just the list of tiles in use that `end_frame` reads,
    // so all sprites can share one small rectangle.
    dore::Scene scene;
    dore::PaintContext context = window_context(64, 64);
    for (const auto& tile : tiles) {
      scene.insert_primitive(
          dore::MonochromeSprite{0, 0, rect(0, 0, 4, 4).scale(1), context.device_mask(), hsla(0, 0, 0), tile, {}});
    }
    scene.finish();
    atlas.end_frame(scene);
  }
};

TEST_F(AtlasTest, TheFirstGlyphMakesAOneByteTextureOfTheMinimumSize) {
  auto tile = insert(glyph(1), {20, 30});
  ASSERT_TRUE(tile && *tile);
  EXPECT_EQ((*tile)->texture_id, (dore::AtlasTextureId{0, 0}));
  EXPECT_EQ((*tile)->bounds.size, (dore::Size<dore::PhysicalPixels>{{20}, {30}}));
  EXPECT_EQ((*tile)->padding, 0u);
  auto texture = atlas.texture((*tile)->texture_id);
  ASSERT_TRUE(texture);
  // Both sides of the tile are below the minimum, so both sides of the texture are raised to 1024.
  EXPECT_EQ(texture->size, (dore::Size<std::int32_t>{1024, 1024}));
}

TEST_F(AtlasTest, AWideImageGetsATextureOfItsWidth) {
  auto tile = insert(dore::ImageTileKey{7, 0}, {3000, 200});
  ASSERT_TRUE(tile && *tile);
  EXPECT_EQ((*tile)->texture_id.kind, 1u);
  // Each side is the larger of the tile's and the minimum: 3000 stays, 200 becomes 1024.
  EXPECT_EQ(atlas.texture((*tile)->texture_id)->size, (dore::Size<std::int32_t>{3000, 1024}));
}

TEST_F(AtlasTest, ATileTooLargeForAnyTextureFailsWithoutATextureAndIsNotBuiltAgain) {
  // 20000 is above `kMaxTextureSide` (16384), so this fails whatever the GPU allows. The builder
  // still runs once, because the size is known only from its result.
  auto tile = insert(dore::ImageTileKey{9, 0}, {20000, 10});
  ASSERT_FALSE(tile);
  EXPECT_EQ(tile.error().message(), "failed to allocate");
  EXPECT_EQ(atlas.texture_count(dore::AtlasTextureKind::Polychrome), 0u);
  auto again = insert(dore::ImageTileKey{9, 0}, {20000, 10});
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().message(), "failed to allocate");
  EXPECT_EQ(builds, 1) << "a known failure is answered without building";
  // The key has no tile at this point, only a remembered failure, and `remove` must clear that
  // too.
  atlas.remove(dore::ImageTileKey{9, 0});
  (void)insert(dore::ImageTileKey{9, 0}, {20000, 10});
  EXPECT_EQ(builds, 2) << "removing the key forgets its failure";
}

TEST_F(AtlasTest, AKeyIsBuiltOnceAndAnEmptyOrFailedBuildStoresNothing) {
  ASSERT_TRUE(insert(glyph(1), {8, 8}));
  ASSERT_TRUE(insert(glyph(1), {8, 8}));
  EXPECT_EQ(builds, 1);

  auto empty = [] { return dore::AtlasBuildResult(std::nullopt); };
  auto nothing = atlas.get_or_insert_with(glyph(2), empty);
  ASSERT_TRUE(nothing);
  // The result itself is a success; the optional inside it is empty.
  EXPECT_FALSE(*nothing);
  auto failing = [] { return dore::AtlasBuildResult(vara::fail("no raster")); };
  // The same key again: getting this builder's error shows that the empty result was not stored,
  // and the successful insert after it shows that the error was not stored either. Only a failure
  // to place a tile is remembered.
  auto failed = atlas.get_or_insert_with(glyph(2), failing);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().message(), "no raster");
  EXPECT_TRUE(insert(glyph(2), {8, 8}));
  EXPECT_EQ(atlas.tile_count(), 2u);

  // An 8 x 8 tile at one byte a pixel needs 64 bytes, so an upload of 10 must come back as an
  // error.
  std::vector<std::uint8_t> short_pixels(10);
  auto too_short = [&]() -> dore::AtlasBuildResult { return dore::AtlasUpload{{8, 8}, short_pixels}; };
  EXPECT_FALSE(atlas.get_or_insert_with(glyph(3), too_short));
}

TEST_F(AtlasTest, ATextureGoesWithItsLastKeyAndItsIndexIsReused) {
  auto a = insert(glyph(1), {8, 8});
  auto b = insert(glyph(2), {8, 8});
  ASSERT_TRUE(a && b && *a && *b);
  EXPECT_EQ((*a)->texture_id, (*b)->texture_id);
  atlas.remove(glyph(1));
  // One tile of the two is left, which is enough to keep the shared texture alive.
  EXPECT_TRUE(atlas.texture((*b)->texture_id));
  atlas.remove(glyph(2));
  EXPECT_FALSE(atlas.texture((*b)->texture_id));
  EXPECT_EQ(atlas.texture_count(dore::AtlasTextureKind::Monochrome), 0u);
  auto c = insert(glyph(3), {8, 8});
  ASSERT_TRUE(c && *c);
  // The released slot went onto the free list, so the next texture of this kind takes index 0
  // again instead of 1.
  EXPECT_EQ((*c)->texture_id.index, 0u);
}

TEST_F(AtlasTest, TilesNoFrameDrewForAWhileAreEvicted) {
  auto kept = insert(glyph(1), {8, 8});
  auto dropped = insert(dore::ImageTileKey{5, 0}, {64, 64});
  ASSERT_TRUE(kept && dropped && *kept && *dropped);
  // After exactly `kEvictAfterFrames` frames without use the image must still be there.
  for (std::uint64_t frame = 0; frame < GlAtlas::kEvictAfterFrames; ++frame) end_frame_drawing({**kept});
  EXPECT_EQ(atlas.tile_count(), 2u) << "not yet";
  // The slack of 16 frames leaves open in which of them the eviction happens; by the end it must
  // have.
  for (int frame = 0; frame < 16; ++frame) end_frame_drawing({**kept});
  EXPECT_EQ(atlas.tile_count(), 1u);
  EXPECT_EQ(atlas.texture_count(dore::AtlasTextureKind::Polychrome), 0u) << "its texture went with it";
  EXPECT_TRUE(atlas.texture((*kept)->texture_id));
  builds = 0;
  ASSERT_TRUE(insert(dore::ImageTileKey{5, 0}, {64, 64}));
  EXPECT_EQ(builds, 1) << "an evicted key is built again on its next use";
}

TEST_F(AtlasTest, EvictedRectanglesAreReusedWithinATexture) {
  // Fill a texture with 256 x 256 tiles, evict them all but one, and fill it again: no second
  // texture is needed.
  std::vector<dore::AtlasTile> tiles;
  // Sixteen tiles of 256 x 256, four by four, cover a 1024 x 1024 texture completely.
  for (std::uint64_t i = 0; i < 16; ++i) tiles.push_back(**insert(dore::ImageTileKey{100 + i, 0}, {256, 256}));
  EXPECT_EQ(atlas.texture_count(dore::AtlasTextureKind::Polychrome), 1u);
  for (std::uint64_t frame = 0; frame < GlAtlas::kEvictAfterFrames + 16; ++frame) end_frame_drawing({tiles[0]});
  EXPECT_EQ(atlas.tile_count(), 1u);
  // Fifteen new tiles and the survivor fill the texture again to the last texel, so a single
  // rectangle not given back would force a second texture.
  for (std::uint64_t i = 0; i < 15; ++i) ASSERT_TRUE(insert(dore::ImageTileKey{200 + i, 0}, {256, 256}));
  EXPECT_EQ(atlas.texture_count(dore::AtlasTextureKind::Polychrome), 1u);
}

// A one-byte tile whose pixel (x, y) is `seed + 3x + 7y`.
std::vector<std::uint8_t> pattern(dore::Size<std::int32_t> size, int seed) {
  // Neighbours differ by 3 along a row and by 7 down a column, so pixels shifted by one or rows
  // swapped show up. With seed 11, pixel (2, 1) is 11 + 6 + 7 = 24; larger sums wrap at 256.
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x) pixels.push_back(static_cast<std::uint8_t>(seed + 3 * x + 7 * y));
  return pixels;
}

// The one-byte texels of a tile's rectangle as the GPU holds them, row by row.
std::vector<std::uint8_t> read_tile(GLuint texture, const dore::AtlasTile& tile) {
  // Texels are read by attaching the texture to a temporary framebuffer. The device's context must
  // be current, which the caller sees to.
  const int w = tile.bounds.size.width.value;
  const int h = tile.bounds.size.height.value;
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  // Four bytes per texel, although the texture stores one: a 5 x 10 tile reads as 200 bytes.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(tile.bounds.origin.x.value, tile.bounds.origin.y.value, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer);
  std::vector<std::uint8_t> red;
  // A one-channel texture delivers its value in red, so every fourth byte is the coverage.
  for (std::size_t i = 0; i < rgba.size(); i += 4) red.push_back(rgba[i]);
  return red;
}

// Tiles side by side on a shelf, of several heights, and tiles on shelves of their own: each
// reads back from the texture as it was built once the texture is asked for, also a tile built
// into the rectangle of one removed before any upload.
TEST_F(AtlasTest, EveryTileReadsBackAsBuiltOnceItsTextureIsAskedFor) {
  struct Built {
    dore::AtlasTile tile;
    std::vector<std::uint8_t> pixels;
  };
  auto build = [&](std::uint32_t id, dore::Size<std::int32_t> size) {
    // The seed depends on the id, so a tile that shows another tile's pixels does not pass, even
    // at the same size.
    std::vector<std::uint8_t> pixels = pattern(size, static_cast<int>(id) * 11);
    auto made = atlas.get_or_insert_with(glyph(id), [&]() -> dore::AtlasBuildResult {
      return dore::AtlasUpload{size, pixels};
    });
    EXPECT_TRUE(made && *made) << id;
    // A failed build still returns a default tile, since the lambda has to return a value; the
    // expectation above has already recorded the failure.
    return Built{made && *made ? **made : dore::AtlasTile{}, pixels};
  };
  auto expect_read_back = [&](const std::vector<Built>& tiles) {
    for (const Built& built : tiles) {
      // Asking for the texture comes before reading it: this call uploads the waiting tiles.
      auto texture = atlas.texture(built.tile.texture_id);
      ASSERT_TRUE(texture);
      ASSERT_TRUE(device->ensure_current());
      EXPECT_EQ(read_tile(texture->texture, built.tile), built.pixels)
          << built.tile.bounds.origin.x.value << "," << built.tile.bounds.origin.y.value;
    }
  };
  std::vector<Built> tiles;
  const dore::Size<std::int32_t> sizes[] = {{5, 10}, {7, 14}, {6, 12}, {9, 11}, {3, 13}, {20, 40}, {4, 9}, {8, 30}};
  // Goes through the eight sizes three times. Ids start at 1, so `tiles[0]` is glyph 1 with size 5
  // x 10, which the second half of the test relies on.
  for (std::uint32_t i = 0; i < 24; ++i) tiles.push_back(build(i + 1, sizes[i % 8]));
  // Tiles of different heights sit side by side (and so go up as one rectangle).
  std::size_t side_by_side = 0;
  // Counts pairs that share a top edge, where one tile ends exactly where the other begins and
  // their heights differ. Without such pairs the read-back would not cover uploads that join tiles
  // of unequal height.
  for (const Built& a : tiles) {
    for (const Built& b : tiles) {
      const auto& left = a.tile.bounds;
      const auto& right = b.tile.bounds;
      if (left.origin.y == right.origin.y && left.origin.x.value + left.size.width.value == right.origin.x.value &&
          left.size.height != right.size.height)
        ++side_by_side;
    }
  }
  EXPECT_GE(side_by_side, 4u);
  expect_read_back(tiles);

  // Removed while a later tile waits; what is built into its rectangle replaces it.
  Built waiting = build(100, {5, 10});
  atlas.remove(glyph(1));
  Built reused = build(101, {5, 10});
  // Same size as glyph 1, so it must get the freed rectangle. Its pattern starts at 1111 mod 256 =
  // 87 instead of 11, so old texels left in place would be noticed.
  EXPECT_EQ(reused.tile.bounds, tiles[0].tile.bounds);
  // Glyph 1's rectangle now holds another tile's pixels, so its old entry can no longer be
  // compared.
  tiles.erase(tiles.begin());
  tiles.push_back(waiting);
  tiles.push_back(reused);
  expect_read_back(tiles);
}

TEST_F(AtlasTest, ADeviceChangeForgetsEveryTexture) {
  auto tile = insert(glyph(1), {8, 8});
  ASSERT_TRUE(tile && *tile);
  // Passing the same device again is enough: the atlas drops its contents without comparing old
  // and new.
  atlas.handle_device_lost(device);
  EXPECT_FALSE(atlas.texture((*tile)->texture_id));
  EXPECT_EQ(atlas.tile_count(), 0u);
  ASSERT_TRUE(insert(glyph(1), {8, 8}));
  EXPECT_EQ(builds, 2);
}

}  // namespace
}  // namespace dore_linux::test
