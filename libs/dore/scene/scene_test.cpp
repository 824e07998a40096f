/*
 * Checks how a scene records primitives, numbers them, sorts them and groups them into batches,
 * and how a quad background encodes its fill. The tests insert small primitives, with or without
 * an open layer, and read back the order each one was given. Those about sorting and batching call
 * finish first, because insertion alone leaves the sprites of a layer in paint order. Small
 * builders supply primitives that a 1000 by 1000 window mask lets through, so a test states only
 * the values it depends on.
 */
#include "dore/scene/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace dore {
namespace {

DeviceBounds rect(float x, float y, float w, float h) { return {{{x}, {y}}, {{w}, {h}}}; }
const DeviceMask kWindow = DeviceMask::whole_window({{1000}, {1000}});

Quad quad(DeviceBounds bounds, DeviceMask mask = kWindow) {
  Quad q;
  q.bounds = bounds;
  q.content_mask = mask;
  return q;
}
// Were shadows culled by their box, which lies outside the window mask, the tests using this
// helper would find none recorded.
Shadow shadow(DeviceBounds element) {
  Shadow s;
  s.element_bounds = element;
  s.bounds = rect(-500, -500, 10, 10);  // far outside: only the element bounds count
  s.content_mask = kWindow;
  return s;
}
// The tile id decides the place among sprites of one order, and the texture decides where a batch
// must end.
MonochromeSprite sprite(DeviceBounds bounds, std::uint32_t texture, std::uint32_t tile) {
  MonochromeSprite s;
  s.bounds = bounds;
  s.content_mask = kWindow;
  s.tile.texture_id = {texture, 0};
  s.tile.tile_id = tile;
  return s;
}

// The texture is left out of the comparison, so two neighbouring runs can look alike in kind and
// still be separate batches.
struct BatchRun {
  PrimitiveKind kind;
  std::size_t count;
  friend bool operator==(const BatchRun&, const BatchRun&) = default;
};
std::vector<BatchRun> runs(const Scene& scene) {
  std::vector<BatchRun> out;
  for (const auto& batch : scene.batches()) out.push_back({batch.kind, batch.count});
  return out;
}

TEST(Scene, PrimitivesOutsideTheirMaskAreNotRecorded) {
  Scene scene;
  DeviceMask mask{rect(0, 0, 50, 50), rect(0, 0, 50, 50), {}, 0};
  scene.insert_primitive(quad(rect(60, 0, 10, 10), mask));
  // The mask ends at x 50 where the quad begins, so they share an edge but no area.
  scene.insert_primitive(quad(rect(50, 0, 10, 10), mask));  // touching only
  EXPECT_TRUE(scene.quads().empty());
  // A culled primitive leaves no paint operation either, so a replay would not meet it.
  EXPECT_TRUE(scene.paint_operations().empty());

  // This one spans x 45 to 55, so 5 units lie inside the mask and it is kept whole in the list.
  scene.insert_primitive(quad(rect(45, 0, 10, 10), mask));
  ASSERT_EQ(scene.quads().size(), 1u);
  // The two culled quads used up no order; the first recorded one still gets 1.
  EXPECT_EQ(scene.quads()[0].order, 1u);
}

TEST(Scene, OrdersFollowPaintOrderWhetherOrNotPrimitivesOverlap) {
  Scene scene;
  scene.insert_primitive(quad(rect(0, 0, 10, 10)));
  scene.insert_primitive(quad(rect(100, 100, 10, 10)));  // disjoint
  scene.insert_primitive(quad(rect(5, 5, 10, 10)));      // overlaps the first
  // The counter is shared by all kinds: the shadow takes 4 after three quads although it is the
  // first of its own list.
  scene.insert_primitive(shadow(rect(0, 0, 10, 10)));
  ASSERT_EQ(scene.quads().size(), 3u);
  EXPECT_EQ(scene.quads()[0].order, 1u);
  EXPECT_EQ(scene.quads()[1].order, 2u);
  EXPECT_EQ(scene.quads()[2].order, 3u);
  EXPECT_EQ(scene.shadows()[0].order, 4u);

  // Clearing must restart the order counter and drop the paint operations as well as the lists, or
  // the next quad would get order 5.
  scene.clear();
  scene.insert_primitive(quad(rect(0, 0, 10, 10)));
  EXPECT_EQ(scene.quads()[0].order, 1u);
  EXPECT_EQ(scene.paint_operations().size(), 1u);
}

TEST(Scene, ALayerGivesEveryPrimitiveItsOneOrder) {
  Scene scene;
  scene.insert_primitive(quad(rect(0, 0, 10, 10)));
  scene.push_layer(rect(0, 0, 500, 20));
  // The sprite lies outside the layer's rectangle too, yet it is recorded and takes the layer's
  // order: that rectangle does not clip.
  scene.insert_primitive(sprite(rect(900, 900, 5, 5), 1, 1));  // overlaps nothing
  scene.insert_primitive(quad(rect(20, 0, 5, 5)));
  scene.pop_layer();
  // With the layer closed, numbering goes on from the layer's 2 to 3.
  scene.insert_primitive(quad(rect(40, 0, 5, 5)));
  EXPECT_EQ(scene.monochrome_sprites()[0].order, 2u);
  EXPECT_EQ(scene.quads()[1].order, 2u);
  EXPECT_EQ(scene.quads()[2].order, 3u);
  scene.pop_layer();  // nothing open: only logged
  // Four primitives, one push and two pops make 7, so even the unmatched pop is recorded as an
  // operation.
  EXPECT_EQ(scene.paint_operations().size(), 7u);
}

TEST(Scene, PathsGetTheirIndexAsId) {
  Scene scene;
  for (int i = 0; i < 2; ++i) {
    auto path = Path<DeviceUnits>::at({{0}, {0}});
    path.push_triangle_vertex({{0}, {0}}, {0, 1});
    path.push_triangle_vertex({{10}, {0}}, {0, 1});
    path.push_triangle_vertex({{0}, {10}}, {0, 1});
    // The mask is set before insertion because the scene culls a primitive against it at that
    // moment.
    path.content_mask = kWindow;
    scene.insert_primitive(path);
  }
  ASSERT_EQ(scene.paths().size(), 2u);
  EXPECT_EQ(scene.paths()[0].id, 0u);
  EXPECT_EQ(scene.paths()[1].id, 1u);
  // The bounds come from the pushed vertices: corners at 0 and 10 on both axes give a 10 by 10
  // box.
  EXPECT_EQ(scene.paths()[1].bounds, rect(0, 0, 10, 10));
}

// Tiles 7 and 3 share the layer's order, so finish swaps them. The two quads have no tile to sort
// by and must stay as inserted.
TEST(Scene, FinishSortsStablyAndSpritesOfOneOrderByTile) {
  Scene scene;
  scene.push_layer(rect(0, 0, 100, 100));
  scene.insert_primitive(sprite(rect(0, 0, 5, 5), 1, 7));
  scene.insert_primitive(sprite(rect(10, 0, 5, 5), 1, 3));
  scene.insert_primitive(quad(rect(0, 0, 1, 1)));
  scene.insert_primitive(quad(rect(2, 0, 3, 1)));
  scene.pop_layer();
  scene.finish();
  EXPECT_EQ(scene.monochrome_sprites()[0].tile.tile_id, 3u);
  EXPECT_EQ(scene.monochrome_sprites()[1].tile.tile_id, 7u);
  EXPECT_EQ(scene.quads()[0].bounds, rect(0, 0, 1, 1));
  EXPECT_EQ(scene.quads()[1].bounds, rect(2, 0, 3, 1));
}

TEST(Scene, EachLayersSpritesGoInTileOrderKeepingTheirOrderForOneTile) {
  Scene scene;
  // A long layer, a glyph outside any layer, and a short layer; tiles repeat within each.
  for (int count : {20, 0, 5}) {
    // A count of 0 stands for the single glyph outside any layer, which gets an order of its own
    // between the two layers.
    if (count == 0) {
      scene.insert_primitive(sprite(rect(500, 0, 5, 5), 1, 9));
      continue;
    }
    scene.push_layer(rect(0, 0, 400, 100));
    for (int i = 0; i < count; ++i) {
      // The tiles run 0, 2, 4, 1, 3 and then repeat, so the long layer holds each tile four times.
      // x grows with i and so shows the insertion order among sprites of one tile.
      scene.insert_primitive(
          sprite(rect(static_cast<float>(i) * 10, 0, 5, 5), 1, static_cast<std::uint32_t>(i * 7 % 5)));
    }
    scene.pop_layer();
  }
  scene.finish();
  const auto& sprites = scene.monochrome_sprites();
  // 20 from the long layer, 1 alone and 5 from the short layer.
  ASSERT_EQ(sprites.size(), 26u);
  for (std::size_t i = 1; i < sprites.size(); ++i) {
    const auto& a = sprites[i - 1];
    const auto& b = sprites[i];
    ASSERT_LE(a.order, b.order) << i;
    // Tiles are compared only within one order; from one layer to the next the tile id may fall.
    if (a.order != b.order) continue;
    ASSERT_LE(a.tile.tile_id, b.tile.tile_id) << i;
    if (a.tile.tile_id == b.tile.tile_id) {
      ASSERT_LT(a.bounds.origin.x, b.bounds.origin.x) << "stable at " << i;
    }
  }
  // The short layer's tiles are all below 9, so a sort by tile that ignored the order would move
  // this glyph to the end.
  EXPECT_EQ(sprites[20].tile.tile_id, 9u) << "the glyph outside the layers stays between them";
}

TEST(Scene, FinishKeepsEverySpriteOnceInOrderTileAndInsertionOrder) {
  // Long layers whose tiles come in a scrambled order with repeats, as a paragraph's glyphs do,
  // and sprites between them: the sort moves sprites along long cycles.
  Scene scene;
  std::vector<MonochromeSprite> inserted;
  int n = 0;
  // Each nonzero number is a layer of that many sprites and each 0 a lone sprite, 429 in all.
  // Their x stays below 1000, so the window mask culls none.
  for (int layer : {300, 0, 7, 0, 120}) {
    if (layer == 0) {
      scene.insert_primitive(sprite(rect(static_cast<float>(n++), 500, 1, 1), 2, 40));
      // The copy is taken back from the scene, not from the argument, because it must carry the
      // order that insertion assigned.
      inserted.push_back(scene.monochrome_sprites().back());
      continue;
    }
    scene.push_layer(rect(0, 0, 1000, 400));
    for (int i = 0; i < layer; ++i) {
      // The x position tells the sprites apart.
      scene.insert_primitive(
          sprite(rect(static_cast<float>(n++), 0, 1, 1), 1, static_cast<std::uint32_t>(i * 7919 % 53)));
      inserted.push_back(scene.monochrome_sprites().back());
    }
    scene.pop_layer();
  }
  std::vector<MonochromeSprite> expected = inserted;
  // A stable sort on order, then tile, serves as the reference: ties keep their insertion order.
  std::stable_sort(expected.begin(), expected.end(), [](const MonochromeSprite& a, const MonochromeSprite& b) {
    return a.order != b.order ? a.order < b.order : a.tile.tile_id < b.tile.tile_id;
  });
  // Tile 0 occurs at x 0 and again at x 53, so the second expected sprite is the one at 53, where
  // x 1 was inserted.
  ASSERT_NE(expected[1].bounds.origin.x, inserted[1].bounds.origin.x) << "the fixture needs sorting";

  scene.finish();
  const auto& sprites = scene.monochrome_sprites();
  ASSERT_EQ(sprites.size(), expected.size());
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    EXPECT_EQ(sprites[i].bounds, expected[i].bounds) << i;
    EXPECT_EQ(sprites[i].tile.tile_id, expected[i].tile.tile_id) << i;
    EXPECT_EQ(sprites[i].order, expected[i].order) << i;
  }

  // A finished scene finished again is left as it is.
  scene.finish();
  for (std::size_t i = 0; i < sprites.size(); ++i) EXPECT_EQ(sprites[i].bounds, expected[i].bounds) << i;
}

// The expected runs follow from the orders: quads 1 and 2 merge, the shadow at 3 splits them from
// the quad at 4, and the whole layer has order 5. Within the layer the shadow is drawn first
// although it was inserted last, so it also parts the quad at 4 from the layer's quad.
TEST(Scene, BatchesFollowDrawOrderAndGroupOneOrderByKind) {
  Scene scene;
  // Outside a layer every primitive has its own order: kinds interleave in paint order.
  scene.insert_primitive(quad(rect(0, 0, 10, 10)));
  scene.insert_primitive(quad(rect(20, 0, 10, 10)));
  scene.insert_primitive(shadow(rect(0, 0, 10, 10)));
  scene.insert_primitive(quad(rect(40, 0, 10, 10)));
  // A text line: glyphs and quads of one layer share an order and batch by kind, shadows first.
  scene.push_layer(rect(0, 100, 500, 20));
  scene.insert_primitive(sprite(rect(0, 100, 5, 5), 1, 1));
  scene.insert_primitive(quad(rect(10, 100, 5, 5)));
  scene.insert_primitive(sprite(rect(20, 100, 5, 5), 1, 2));
  // The same kind and order as the sprites before it, but a batch names one texture, so this
  // sprite needs its own.
  scene.insert_primitive(sprite(rect(30, 100, 5, 5), 2, 3));  // another atlas texture
  scene.insert_primitive(shadow(rect(40, 100, 5, 5)));
  scene.pop_layer();
  scene.finish();

  std::vector<BatchRun> expected = {
      {PrimitiveKind::Quads, 2},
      {PrimitiveKind::Shadows, 1},
      {PrimitiveKind::Quads, 1},
      {PrimitiveKind::Shadows, 1},
      {PrimitiveKind::Quads, 1},
      {PrimitiveKind::MonochromeSprites, 2},
      {PrimitiveKind::MonochromeSprites, 1},
  };
  EXPECT_EQ(runs(scene), expected);
  auto batches = scene.batches();
  EXPECT_EQ(batches[5].texture, (AtlasTextureId{1, 0}));
  EXPECT_EQ(batches[6].texture, (AtlasTextureId{2, 0}));
  EXPECT_FALSE(batches[0].texture.has_value());
}

// The second scene already holds a shadow with order 1, so the replayed quad gets 2 and the layer
// 3, where the first scene gave them 1 and 2. Orders are therefore assigned anew, not copied.
TEST(Scene, ReplayRebuildsTheSameListsAndLayers) {
  Scene first;
  first.insert_primitive(quad(rect(0, 0, 10, 10)));
  first.push_layer(rect(0, 0, 100, 100));
  first.insert_primitive(sprite(rect(0, 0, 5, 5), 1, 1));
  first.insert_primitive(quad(rect(50, 50, 5, 5)));
  first.pop_layer();

  Scene second;
  second.insert_primitive(shadow(rect(0, 0, 1, 1)));
  second.replay(first.paint_operations());
  ASSERT_EQ(second.quads().size(), 2u);
  EXPECT_EQ(second.quads()[0].order, 2u);
  EXPECT_EQ(second.monochrome_sprites()[0].order, 3u);
  EXPECT_EQ(second.quads()[1].order, 3u);
  // One operation for the shadow and five replayed: two quads, a sprite, a push and a pop.
  EXPECT_EQ(second.paint_operations().size(), 6u);
}

TEST(QuadBackground, TagsTheKindAndScalesEveryColourByOpacity) {
  LinearGradient gradient;
  gradient.angle = 90;
  gradient.color_space = ColorSpace::Oklab;
  gradient.color_stops.push({0, Hsla{0, 1, 0.5f, 1}});
  gradient.color_stops.push({1, Hsla{0.5f, 1, 0.5f, 0.5f}});
  // Opacity multiplies each stop's alpha: 1 becomes 0.5, and 0.5 becomes 0.25.
  auto fill = QuadBackground::from(gradient).with_opacity(0.5f);
  EXPECT_EQ(fill.fill_type, 1u);
  EXPECT_EQ(fill.linear_gradient.angle, 90);
  EXPECT_EQ(fill.linear_gradient.color_space, 1u);
  EXPECT_EQ(fill.linear_gradient.stop_count, 2u);
  EXPECT_FLOAT_EQ(fill.linear_gradient.color_stops[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(fill.linear_gradient.color_stops[1].color.a, 0.25f);
  // The slots past the stop count keep their default value, as do the fields of the gradient kind
  // not in use.
  EXPECT_EQ(fill.linear_gradient.color_stops[2], ColorStop{});
  EXPECT_EQ(fill.radial_gradient.stop_count, 0u);

  auto checker = QuadBackground::from(CheckerboardPattern{Hsla::white(), 8});
  EXPECT_EQ(checker.fill_type, 4u);
  EXPECT_EQ(checker.color, Hsla::white());
  EXPECT_EQ(checker.checkerboard_pattern.size, 8);
}

}  // namespace
}  // namespace dore
