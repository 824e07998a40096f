// SceneFingerprint and SceneDamage: what changed between two frames' scenes, so that a renderer
// whose back buffer still holds the last frame draws only the changed region again.
//
// A fingerprint keeps, for every primitive of a scene, a hash of what it draws (its record
// without its draw order, which shifts whenever anything painted before it comes or goes) and
// the device rectangle it covers (its bounds within its content mask). The damage between two
// fingerprints is the union of the rectangles of the primitives found in only one of them: a
// caret that blinks damages the caret's rectangle, and nothing else. Glass (which samples what
// lies around it), video surfaces (whose pictures change under the same record) and transformed
// primitives make every frame of their scene whole.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "dore/scene/scene.h"

namespace dore {

struct SceneDamage {
  // Everything must be drawn again.
  bool whole = false;
  // Otherwise the changed region; none when nothing changed.
  std::optional<DeviceBounds> bounds;
};

class SceneFingerprint {
 public:
  static SceneFingerprint of(const Scene& scene);
  // What differs between the scene `previous` was taken of and this one.
  SceneDamage damage_since(const SceneFingerprint& previous) const;

 private:
  struct Entry {
    std::uint64_t hash = 0;
    DeviceBounds bounds;
  };
  std::vector<Entry> entries_;  // sorted by hash
  bool whole_ = false;
};

}  // namespace dore
