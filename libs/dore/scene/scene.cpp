/*
 * Collects a frame's primitives into one list per kind and turns them into draw batches. Insertion
 * clips a primitive, gives it an order from the bounds tree or the innermost open layer, and
 * stores it both in its list and in the operation log. The log lets `replay` run the same
 * operations through insertion again, with fresh orders. After the last insertion `finish` must
 * sort the lists, because `batches` merges them on the assumption that each is ascending.
 */
#include "dore/scene/scene.h"

#include <algorithm>
#include <array>
#include <limits>

namespace dore {

namespace {

bounds_tree::Bounds tree_bounds(const DeviceBounds& bounds) {
  return {bounds.origin.x.value, bounds.origin.y.value, bounds.size.width.value, bounds.size.height.value};
}

// Where a primitive is drawn: by its order, and sprites of one order by their tile.
template <typename T>
std::uint64_t sort_key(const T& primitive) {
  // Order fills the high half and the tile the low half, so a tile only decides between equal
  // orders: order 2 with tile 7 gives 0x200000007. Kinds without a `tile` keep a zero low half.
  std::uint64_t key = static_cast<std::uint64_t>(primitive.order) << 32;
  if constexpr (requires { primitive.tile; }) key |= primitive.tile.tile_id;
  return key;
}

// Sorts the list by its keys, stably. The keys and the positions are sorted, not the primitives:
// a sprite is some hundred bytes and a quad several hundred, and each is moved once, into its
// place, instead of at every step of a merge.
template <typename T>
void sort_by_order(std::vector<T>& list, std::vector<Scene::SortKey>& keys) {
  // Orders rise with insertion and a layer's sprites mostly come in tile order already: a check
  // is a pass of reads.
  std::uint64_t last = 0;
  bool sorted = true;
  for (const T& primitive : list) {
    std::uint64_t key = sort_key(primitive);
    // Equal keys count as sorted, so a list that is already in order keeps its insertion order
    // untouched.
    if (key < last) {
      sorted = false;
      break;
    }
    last = key;
  }
  if (sorted) return;
  keys.clear();
  for (std::size_t i = 0; i < list.size(); ++i) keys.push_back({sort_key(list[i]), static_cast<std::uint32_t>(i)});
  // `std::sort` is not stable by itself; comparing the original index on equal keys makes it so.
  std::sort(keys.begin(), keys.end(), [](const Scene::SortKey& a, const Scene::SortKey& b) {
    return a.key != b.key ? a.key < b.key : a.index < b.index;
  });
  // Place i takes the primitive at keys[i].index: each cycle of that permutation is walked once,
  // and a place filled points at itself.
  for (std::uint32_t start = 0; start < keys.size(); ++start) {
    if (keys[start].index == start) continue;
    // Taken out first because the walk overwrites this place. With indices 2, 0, 1 the walk from 0
    // moves element 2 into place 0 and element 1 into place 2, then puts the held one into place
    // 1.
    T held = std::move(list[start]);
    std::uint32_t place = start;
    while (keys[place].index != start) {
      std::uint32_t from = keys[place].index;
      list[place] = std::move(list[from]);
      keys[place].index = place;
      place = from;
    }
    list[place] = std::move(held);
    keys[place].index = place;
  }
}

}  // namespace

// Spans and references handed out earlier must not be read after this. `sort_keys_` is left out
// because the sort empties it before use.
void Scene::clear() {
  primitive_bounds_.clear();
  paint_operations_.clear();
  layer_stack_.clear();
  shadows_.clear();
  quads_.clear();
  glass_.clear();
  paths_.clear();
  underlines_.clear();
  monochrome_sprites_.clear();
  subpixel_sprites_.clear();
  polychrome_sprites_.clear();
  surfaces_.clear();
}

void Scene::insert_primitive(Primitive primitive) {
  std::visit([this](auto& p) { insert_one(p); }, primitive);
}

template <typename P>
void Scene::insert_one(P& p) {
  const DeviceBounds* bounds;
  // A shadow is clipped and ordered by its element, not by the area its offset and spread cover.
  if constexpr (std::is_same_v<P, Shadow>) {
    bounds = &p.element_bounds;
  } else {
    bounds = &p.bounds;
  }
  DeviceBounds clipped = bounds->intersect(p.content_mask.bounds);
  // Leaving here means no order is used up and nothing is logged, so a replay does not see the
  // primitive either.
  if (clipped.size.is_empty()) return;

  // The clipped rectangle serves only the test above and the tree; the record keeps its full
  // bounds. The order is set before the copies below so that list and log agree.
  p.order = layer_stack_.empty() ? primitive_bounds_.insert(tree_bounds(clipped)) : layer_stack_.back();
  if constexpr (std::is_same_v<P, Shadow>) shadows_.push_back(p);
  if constexpr (std::is_same_v<P, Quad>) quads_.push_back(p);
  if constexpr (std::is_same_v<P, Glass>) glass_.push_back(p);
  if constexpr (std::is_same_v<P, Path<DeviceUnits>>) {
    // The position at insertion; `finish` may move the path but does not renumber it.
    p.id = paths_.size();
    paths_.push_back(p);
  }
  if constexpr (std::is_same_v<P, Underline>) underlines_.push_back(p);
  if constexpr (std::is_same_v<P, MonochromeSprite>) monochrome_sprites_.push_back(p);
  if constexpr (std::is_same_v<P, SubpixelSprite>) subpixel_sprites_.push_back(p);
  if constexpr (std::is_same_v<P, PolychromeSprite>) polychrome_sprites_.push_back(p);
  if constexpr (std::is_same_v<P, Surface>) surfaces_.push_back(p);
  // Must come after the list copies, since it moves the primitive away.
  paint_operations_.emplace_back(std::in_place_type<Primitive>, std::in_place_type<P>, std::move(p));
}

// The header's `insert_primitive` template calls `insert_one`, whose body is only here, so each
// kind needs its instantiation for other translation units to link.
template void Scene::insert_one(Shadow&);
template void Scene::insert_one(Quad&);
template void Scene::insert_one(Glass&);
template void Scene::insert_one(Path<DeviceUnits>&);
template void Scene::insert_one(Underline&);
template void Scene::insert_one(MonochromeSprite&);
template void Scene::insert_one(SubpixelSprite&);
template void Scene::insert_one(PolychromeSprite&);
template void Scene::insert_one(Surface&);

// The layer takes its order before its contents arrive, and they reuse it. Its bounds are logged
// rather than its order, so a replay obtains a new one.
void Scene::push_layer(const DeviceBounds& bounds) {
  layer_stack_.push_back(primitive_bounds_.insert(tree_bounds(bounds)));
  paint_operations_.emplace_back(LayerBegin{bounds});
}

// With no open layer the stack stays as it is, but the end is still logged.
void Scene::pop_layer() {
  if (!layer_stack_.empty()) layer_stack_.pop_back();
  paint_operations_.emplace_back(LayerEnd{});
}

// The span must not view this scene's own log, which grows during the loop and may reallocate.
// Begins and ends should balance, or a stray end closes a layer the caller has open.
void Scene::replay(std::span<const SceneOp> operations) {
  for (const SceneOp& op : operations) {
    if (const auto* primitive = std::get_if<Primitive>(&op)) {
      insert_primitive(*primitive);
    } else if (const auto* begin = std::get_if<LayerBegin>(&op)) {
      push_layer(begin->bounds);
    } else {
      pop_layer();
    }
  }
}

// The lists share one key buffer, one after another.
void Scene::finish() {
  sort_by_order(shadows_, sort_keys_);
  sort_by_order(quads_, sort_keys_);
  sort_by_order(glass_, sort_keys_);
  sort_by_order(paths_, sort_keys_);
  sort_by_order(underlines_, sort_keys_);
  sort_by_order(monochrome_sprites_, sort_keys_);
  sort_by_order(subpixel_sprites_, sort_keys_);
  sort_by_order(polychrome_sprites_, sort_keys_);
  sort_by_order(surfaces_, sort_keys_);
}

// A merge of nine sorted lists, with `next` holding a cursor for each. Quads of orders 1, 2, 5 and
// an underline of order 3 give three batches: two quads, the underline, the last quad.
std::vector<PrimitiveBatch> Scene::batches() const {
  constexpr std::size_t kKinds = 9;
  constexpr std::uint32_t kUsedUp = std::numeric_limits<std::uint32_t>::max();
  std::array<std::size_t, kKinds> sizes = {shadows_.size(),
                                           quads_.size(),
                                           glass_.size(),
                                           paths_.size(),
                                           underlines_.size(),
                                           monochrome_sprites_.size(),
                                           subpixel_sprites_.size(),
                                           polychrome_sprites_.size(),
                                           surfaces_.size()};
  std::array<std::size_t, kKinds> next{};
  auto order_at = [&](std::size_t kind, std::size_t index) -> std::uint32_t {
    if (index >= sizes[kind]) return kUsedUp;
    switch (static_cast<PrimitiveKind>(kind)) {
      case PrimitiveKind::Shadows: return shadows_[index].order;
      case PrimitiveKind::Quads: return quads_[index].order;
      case PrimitiveKind::Glass: return glass_[index].order;
      case PrimitiveKind::Paths: return paths_[index].order;
      case PrimitiveKind::Underlines: return underlines_[index].order;
      case PrimitiveKind::MonochromeSprites: return monochrome_sprites_[index].order;
      case PrimitiveKind::SubpixelSprites: return subpixel_sprites_[index].order;
      case PrimitiveKind::PolychromeSprites: return polychrome_sprites_[index].order;
      case PrimitiveKind::Surfaces: break;
    }
    return surfaces_[index].order;
  };
  // Kinds other than sprites yield no texture, so the comparison below never splits their runs.
  auto texture_at = [&](std::size_t kind, std::size_t index) -> std::optional<AtlasTextureId> {
    switch (static_cast<PrimitiveKind>(kind)) {
      case PrimitiveKind::MonochromeSprites: return monochrome_sprites_[index].tile.texture_id;
      case PrimitiveKind::SubpixelSprites: return subpixel_sprites_[index].tile.texture_id;
      case PrimitiveKind::PolychromeSprites: return polychrome_sprites_[index].tile.texture_id;
      default: return std::nullopt;
    }
  };

  std::vector<PrimitiveBatch> batches;
  while (true) {
    // The kind drawn next, and the runner-up that ends its run; ties go to the earlier kind.
    std::size_t best = kKinds;
    std::size_t runner = kKinds;
    for (std::size_t kind = 0; kind < kKinds; ++kind) {
      if (next[kind] >= sizes[kind]) continue;
      std::uint32_t order = order_at(kind, next[kind]);
      // The strict comparison leaves a tie with the earlier kind. A displaced best becomes the
      // runner-up, since it was ahead of the previous one.
      if (best == kKinds || order < order_at(best, next[best])) {
        runner = best;
        best = kind;
      } else if (runner == kKinds || order < order_at(runner, next[runner])) {
        runner = kind;
      }
    }
    if (best == kKinds) break;
    // With no other kind left, the limit is the largest value and order no longer ends the run.
    std::uint32_t runner_order = runner == kKinds ? kUsedUp : order_at(runner, next[runner]);
    std::size_t start = next[best];
    std::optional<AtlasTextureId> texture = texture_at(best, start);
    // The first record is taken unconditionally, so each round advances a cursor and the loop
    // ends.
    std::size_t end = start + 1;
    while (end < sizes[best]) {
      std::uint32_t order = order_at(best, end);
      // The runner-up's cursor stands still during the run, so its order is a fixed limit. In a
      // layer where shadows and quads share order 4, all the shadows go first because their kind
      // ranks lower.
      bool still_first = order < runner_order || (order == runner_order && best < runner);
      if (!still_first || texture_at(best, end) != texture) break;
      ++end;
    }
    batches.push_back({static_cast<PrimitiveKind>(best), start, end - start, texture});
    next[best] = end;
  }
  return batches;
}

}  // namespace dore
