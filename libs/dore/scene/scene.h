// Scene: what one frame of one window paints. Nine lists of primitive records, one per kind,
// a log of the paint operations (so that a later frame can replay a cached stretch of this
// one), and the stack of open layers.
//
// Every inserted primitive gets a draw order from the frame's bounds tree, so orders rise by
// one per insertion and draw order is paint order; the primitives of a layer all share the
// layer's one order, which lets them batch. A primitive clipped away entirely is dropped.
// `finish` sorts the lists by order; `batches` then walks them in draw order. Lists are cleared,
// not freed, between frames. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>
#include <variant>
#include <vector>

#include "bounds-tree/bounds_tree/bounds_tree.h"
#include "dore/scene/primitives.h"

namespace dore {

using Primitive = std::variant<Shadow, Quad, Glass, Path<DeviceUnits>, Underline, MonochromeSprite, SubpixelSprite,
                               PolychromeSprite, Surface>;

// The kinds in the order of the scene's lists: their rank when orders tie.
enum class PrimitiveKind : std::uint8_t {
  Shadows,
  Quads,
  Glass,
  Paths,
  Underlines,
  MonochromeSprites,
  SubpixelSprites,
  PolychromeSprites,
  Surfaces
};

struct LayerBegin {
  DeviceBounds bounds;
};
struct LayerEnd {};
using SceneOp = std::variant<Primitive, LayerBegin, LayerEnd>;

// A run of one kind's sorted list to draw with one pipeline: `count` records from `start`.
struct PrimitiveBatch {
  PrimitiveKind kind;
  std::size_t start = 0;
  std::size_t count = 0;
  std::optional<AtlasTextureId> texture;  // sprites: the one texture of the run
};

class Scene {
 public:
  void clear();
  // The primitive must be in device space with its content mask set.
  void insert_primitive(Primitive primitive);
  // The same for one kind of primitive, kept in its list and in the operation log without going
  // through a Primitive first (a quad is some 560 bytes).
  template <typename P>
  requires(!std::is_same_v<P, Primitive>) void insert_primitive(P primitive) { insert_one(primitive); }
  void push_layer(const DeviceBounds& bounds);
  void pop_layer();
  // Re-applies operations of an earlier frame, in order.
  void replay(std::span<const SceneOp> operations);
  // Sorts every list by order (stable); sprites of one order by their tile.
  void finish();
  // The draw batches of a finished scene, in draw order.
  std::vector<PrimitiveBatch> batches() const;

  std::span<const SceneOp> paint_operations() const { return paint_operations_; }
  const std::vector<Shadow>& shadows() const { return shadows_; }
  const std::vector<Quad>& quads() const { return quads_; }
  const std::vector<Glass>& glass() const { return glass_; }
  const std::vector<Path<DeviceUnits>>& paths() const { return paths_; }
  const std::vector<Underline>& underlines() const { return underlines_; }
  const std::vector<MonochromeSprite>& monochrome_sprites() const { return monochrome_sprites_; }
  const std::vector<SubpixelSprite>& subpixel_sprites() const { return subpixel_sprites_; }
  const std::vector<PolychromeSprite>& polychrome_sprites() const { return polychrome_sprites_; }
  const std::vector<Surface>& surfaces() const { return surfaces_; }

  // What the sort in `finish` orders in place of the primitives: a list's key (order, then tile)
  // and where the primitive stands.
  struct SortKey {
    std::uint64_t key;
    std::uint32_t index;
  };

 private:
  template <typename P>
  void insert_one(P& primitive);

  bounds_tree::BoundsTree primitive_bounds_;
  std::vector<SceneOp> paint_operations_;
  std::vector<std::uint32_t> layer_stack_;
  std::vector<Shadow> shadows_;
  std::vector<Quad> quads_;
  std::vector<Glass> glass_;
  std::vector<Path<DeviceUnits>> paths_;
  std::vector<Underline> underlines_;
  std::vector<MonochromeSprite> monochrome_sprites_;
  std::vector<SubpixelSprite> subpixel_sprites_;
  std::vector<PolychromeSprite> polychrome_sprites_;
  std::vector<Surface> surfaces_;
  std::vector<SortKey> sort_keys_;  // kept from frame to frame for its room
};

}  // namespace dore
