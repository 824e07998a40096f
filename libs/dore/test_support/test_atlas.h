// TestAtlas: a platform atlas that packs tiles into textures kept in memory, for tests of
// painting. It behaves as the platform's atlas does (one build per key, builder errors passed
// through, nothing stored for an empty build, textures of at least 1024 pixels a side per kind,
// newest texture tried first, a texture freed with its last key) and lets a test read back what
// was uploaded, in insertion order, and count the builds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "dore/atlas/platform_atlas.h"

namespace dore::test {

class TestAtlas final : public PlatformAtlas {
 public:
  struct Entry {
    AtlasKey key;
    AtlasTile tile;
    std::vector<std::uint8_t> bytes;
  };

  vara::Result<std::optional<AtlasTile>> get_or_insert_with(const AtlasKey& key, AtlasBuild build) override;
  void remove(const AtlasKey& key) override;

  // How often a builder ran.
  int builds() const;
  // The live tiles in insertion order, with the bytes they were built from.
  std::vector<Entry> entries() const;
  std::optional<AtlasTile> tile(const AtlasKey& key) const;
  // Live textures of a kind and the size of one.
  std::size_t texture_count(AtlasTextureKind kind) const;
  std::optional<Size<PhysicalPixels>> texture_size(AtlasTextureId id) const;
  // The tile's pixels read back from its texture, rows top to bottom.
  std::vector<std::uint8_t> pixels(const AtlasTile& tile) const;

 private:
  struct Shelf {
    std::int32_t y = 0;
    std::int32_t height = 0;
    std::int32_t next_x = 0;
  };
  struct Texture {
    AtlasTextureId id;
    Size<PhysicalPixels> size;
    std::size_t bytes_per_pixel = 1;
    std::vector<std::uint8_t> bytes;
    std::vector<Shelf> shelves;
    std::uint32_t live_keys = 0;
  };
  struct Kind {
    std::vector<std::optional<Texture>> slots;
    std::vector<std::uint32_t> free_slots;
  };

  static std::optional<Point<PhysicalPixels>> allocate(Texture& texture, Size<std::int32_t> size);
  const Texture* find(AtlasTextureId id) const;

  mutable std::mutex lock_;
  Kind kinds_[3];
  std::unordered_map<AtlasKey, AtlasTile, AtlasKeyHash> tiles_;
  std::vector<Entry> entries_;
  std::uint32_t next_tile_id_ = 1;
  int builds_ = 0;
};

}  // namespace dore::test
