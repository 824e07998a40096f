#include "dore/scene/scene.h"

#include <algorithm>
#include <array>
#include <limits>

namespace dore {

namespace {

bounds_tree::Bounds tree_bounds(const DeviceBounds& bounds) {
  return {bounds.origin.x.value, bounds.origin.y.value, bounds.size.width.value, bounds.size.height.value};
}

// The rectangle that clips and orders a primitive.
const DeviceBounds& ordering_bounds(const Primitive& primitive) {
  return std::visit(
      [](const auto& p) -> const DeviceBounds& {
        if constexpr (std::is_same_v<std::decay_t<decltype(p)>, Shadow>) {
          return p.element_bounds;
        } else {
          return p.bounds;
        }
      },
      primitive);
}

template <typename T>
void sort_by_order(std::vector<T>& list) {
  std::stable_sort(list.begin(), list.end(), [](const T& a, const T& b) {
    if constexpr (requires { a.tile; }) {
      if (a.order == b.order) return a.tile.tile_id < b.tile.tile_id;
    }
    return a.order < b.order;
  });
}

}  // namespace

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
  const DeviceBounds& bounds = ordering_bounds(primitive);
  const DeviceMask& mask = std::visit([](const auto& p) -> const DeviceMask& { return p.content_mask; }, primitive);
  DeviceBounds clipped = bounds.intersect(mask.bounds);
  if (clipped.size.is_empty()) return;

  std::uint32_t order = layer_stack_.empty() ? primitive_bounds_.insert(tree_bounds(clipped)) : layer_stack_.back();
  std::visit(
      [&](auto& p) {
        using T = std::decay_t<decltype(p)>;
        p.order = order;
        if constexpr (std::is_same_v<T, Shadow>) shadows_.push_back(p);
        if constexpr (std::is_same_v<T, Quad>) quads_.push_back(p);
        if constexpr (std::is_same_v<T, Glass>) glass_.push_back(p);
        if constexpr (std::is_same_v<T, Path<DeviceUnits>>) {
          p.id = paths_.size();
          paths_.push_back(p);
        }
        if constexpr (std::is_same_v<T, Underline>) underlines_.push_back(p);
        if constexpr (std::is_same_v<T, MonochromeSprite>) monochrome_sprites_.push_back(p);
        if constexpr (std::is_same_v<T, SubpixelSprite>) subpixel_sprites_.push_back(p);
        if constexpr (std::is_same_v<T, PolychromeSprite>) polychrome_sprites_.push_back(p);
        if constexpr (std::is_same_v<T, Surface>) surfaces_.push_back(p);
      },
      primitive);
  paint_operations_.emplace_back(std::move(primitive));
}

void Scene::push_layer(const DeviceBounds& bounds) {
  layer_stack_.push_back(primitive_bounds_.insert(tree_bounds(bounds)));
  paint_operations_.emplace_back(LayerBegin{bounds});
}

void Scene::pop_layer() {
  if (!layer_stack_.empty()) layer_stack_.pop_back();
  paint_operations_.emplace_back(LayerEnd{});
}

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

void Scene::finish() {
  sort_by_order(shadows_);
  sort_by_order(quads_);
  sort_by_order(glass_);
  sort_by_order(paths_);
  sort_by_order(underlines_);
  sort_by_order(monochrome_sprites_);
  sort_by_order(subpixel_sprites_);
  sort_by_order(polychrome_sprites_);
  sort_by_order(surfaces_);
}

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
      if (best == kKinds || order < order_at(best, next[best])) {
        runner = best;
        best = kind;
      } else if (runner == kKinds || order < order_at(runner, next[runner])) {
        runner = kind;
      }
    }
    if (best == kKinds) break;
    std::uint32_t runner_order = runner == kKinds ? kUsedUp : order_at(runner, next[runner]);
    std::size_t start = next[best];
    std::optional<AtlasTextureId> texture = texture_at(best, start);
    std::size_t end = start + 1;
    while (end < sizes[best]) {
      std::uint32_t order = order_at(best, end);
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
