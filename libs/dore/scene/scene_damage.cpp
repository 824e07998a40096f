/*
 * Reduces a scene to pairs of hash and rectangle, and compares two such reductions to find the
 * region a redraw must cover. Each primitive is hashed over its bytes and paired with the area it
 * can touch, and the pairs are then sorted by hash. The comparison walks two sorted lists in step,
 * so it depends on that sort. A scene that cannot be compared this way keeps no pairs, only a flag
 * that short-circuits the comparison.
 */
#include "dore/scene/scene_damage.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

namespace dore {
namespace {

// The primitive comes by value, so zeroing its order leaves the scene's own record untouched.
template <typename P>
std::uint64_t hash_without_order(P primitive) {
  // Raw bytes stand for the value here: a type owning a vector would be hashed by its pointers,
  // not its contents.
  static_assert(std::is_trivially_copyable_v<P>);
  primitive.order = 0;
  return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(&primitive), sizeof primitive));
}

// A path keeps its vertices in separate storage, so their bytes are hashed first and the other
// parts folded in. Its id stays out along with its order, because it is the path's index and
// shifts when an earlier path comes or goes.
std::uint64_t hash_path(const Path<DeviceUnits>& path) {
  std::hash<std::string_view> hash;
  auto bytes = [](const auto& value) { return std::string_view(reinterpret_cast<const char*>(&value), sizeof value); };
  std::uint64_t h = hash(std::string_view(reinterpret_cast<const char*>(path.vertices.data()),
                                          path.vertices.size() * sizeof(PathPoint<DeviceUnits>)));
  for (std::uint64_t part : {hash(bytes(path.color)), hash(bytes(path.content_mask)), hash(bytes(path.bounds))}) {
    // Each step depends on the hash so far; with a plain xor two equal parts would cancel out.
    h ^= part + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  }
  return h;
}

// The part of `bounds` its content mask lets through.
DeviceBounds visible(const DeviceBounds& bounds, const DeviceMask& mask) { return bounds.intersect(mask.bounds); }

// Where a shadow puts pixels: an inset one inside its element; an outer one as far as its blur
// fades out, three blur radii round its box, which the shadow pipeline covers. A redraw cut to
// the box alone would show a blurred panel shadow as a flat box with hard edges.
DeviceBounds shadow_reach(const Shadow& shadow) {
  if (shadow.inset) return shadow.element_bounds;
  const DeviceUnits blur{3.0f * shadow.blur_radius};
  const DeviceBounds& box = shadow.bounds;
  DeviceBounds blurred{{box.origin.x - blur, box.origin.y - blur},
                       {box.size.width + blur * 2.0f, box.size.height + blur * 2.0f}};
  // The element can stick out past the box: without blur, a box at y 312 and an element at y 300,
  // both 100 high, give y 300 and height 112.
  return blurred.union_with(shadow.element_bounds);
}

}  // namespace

SceneFingerprint SceneFingerprint::of(const Scene& scene) {
  SceneFingerprint print;
  if (!scene.glass().empty() || !scene.surfaces().empty()) {
    print.whole_ = true;
    return print;
  }
  std::vector<Entry>& entries = print.entries_;
  entries.reserve(scene.quads().size() + scene.monochrome_sprites().size() + scene.subpixel_sprites().size() +
                  scene.polychrome_sprites().size() + scene.shadows().size() + scene.underlines().size() +
                  scene.paths().size());
  auto add_all = [&](const auto& list) {
    for (const auto& primitive : list) {
      if (!primitive.transformation.is_identity()) {
        print.whole_ = true;
        // This leaves only the current list; later lists are still walked, and the check after
        // them drops whatever was added.
        return;
      }
      entries.push_back({hash_without_order(primitive), visible(primitive.bounds, primitive.content_mask)});
    }
  };
  add_all(scene.quads());
  add_all(scene.monochrome_sprites());
  add_all(scene.subpixel_sprites());
  add_all(scene.polychrome_sprites());
  for (const Shadow& shadow : scene.shadows()) {
    if (!shadow.transformation.is_identity()) print.whole_ = true;
    entries.push_back({hash_without_order(shadow), visible(shadow_reach(shadow), shadow.content_mask)});
  }
  for (const Underline& underline : scene.underlines()) {
    entries.push_back({hash_without_order(underline), visible(underline.bounds, underline.content_mask)});
  }
  for (const Path<DeviceUnits>& path : scene.paths()) {
    entries.push_back({hash_path(path), visible(path.bounds, path.content_mask)});
  }
  if (print.whole_) {
    entries.clear();
    return print;
  }
  // Equal hashes end up side by side, so duplicates can be paired off one for one.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.hash < b.hash; });
  return print;
}

SceneDamage SceneFingerprint::damage_since(const SceneFingerprint& previous) const {
  if (whole_ || previous.whole_) return {true, std::nullopt};
  SceneDamage damage;
  auto add = [&](const DeviceBounds& bounds) {
    // An empty rectangle covers no pixels, and skipping it keeps the bounds unset when nothing
    // else changed.
    if (bounds.is_empty()) return;
    damage.bounds = damage.bounds ? damage.bounds->union_with(bounds) : bounds;
  };
  // Both lists sorted by hash: what one has more of than the other changed.
  auto mine = entries_.begin();
  auto theirs = previous.entries_.begin();
  while (mine != entries_.end() || theirs != previous.entries_.end()) {
    // The end checks come first so that no end iterator is read. With hashes 3, 5, 5 now and 3, 5
    // before, the 3s and one pair of 5s cancel, and the second 5 adds its rectangle. A moved
    // primitive hashes differently, so both its old and new places are added.
    if (theirs == previous.entries_.end() || (mine != entries_.end() && mine->hash < theirs->hash)) {
      add((mine++)->bounds);
    } else if (mine == entries_.end() || theirs->hash < mine->hash) {
      add((theirs++)->bounds);
    } else {
      ++mine;
      ++theirs;
    }
  }
  return damage;
}

}  // namespace dore
