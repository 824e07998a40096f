// GlAtlas: a window's sprite atlas in OpenGL textures. Glyphs, SVG masks and image frames are
// packed into textures of three kinds (one-byte coverage, BGRA colour, RGB subpixel coverage),
// at least 1024 pixels a side and at most 16384 (or what the GPU allows); the newest texture of a
// kind is tried first. A texture is released with its last tile.
//
// Tiles that no drawn frame has used for `kEvictAfterFrames` frames are freed, so animation
// frames, masks at passing sizes and closed images do not pile up; a key is then built again on
// its next use. A key whose tile could not be placed (too large, or no texture could be made)
// keeps its failure and is not built again while it keeps being asked for.
//
// A new tile's pixels wait in the atlas until its texture is next asked for (as the frame that
// draws it does), and then go to the GPU with the other waiting tiles of that texture: the tiles
// side by side on a shelf in one upload.
//
// Any thread may hold the atlas; every operation takes its lock. Building and uploading run on
// the caller's thread with the device's context, so in practice on the main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "atlas-allocator/shelf/shelf_allocator.h"
#include "dore-linux/gpu/gl_objects.h"
#include "dore/atlas/platform_atlas.h"

namespace dore {
class Scene;
}

namespace dore_linux {

class EglDevice;

struct AtlasTexture {
  GLuint texture = 0;
  dore::Size<std::int32_t> size{};
};

class GlAtlas final : public dore::PlatformAtlas {
 public:
  static constexpr std::uint64_t kEvictAfterFrames = 120;
  static constexpr std::int32_t kMinTextureSide = 1024;
  static constexpr std::int32_t kMaxTextureSide = 16384;

  explicit GlAtlas(std::shared_ptr<EglDevice> device);
  ~GlAtlas() override;

  vara::Result<std::optional<dore::AtlasTile>> get_or_insert_with(const dore::AtlasKey& key,
                                                                  dore::AtlasBuild build) override;
  void remove(const dore::AtlasKey& key) override;

  // The texture behind a tile's texture id, its waiting tiles uploaded; none once it was released.
  std::optional<AtlasTexture> texture(dore::AtlasTextureId id);
  // Marks the tiles of the scene's sprites as used by this frame, then frees the tiles left
  // unused for too long. Called once per drawn frame.
  void end_frame(const dore::Scene& scene);
  // Drops every texture, tile and known failure: the device changed and keys are built anew.
  void handle_device_lost(std::shared_ptr<EglDevice> device);

  std::size_t texture_count(dore::AtlasTextureKind kind) const;
  std::size_t tile_count() const;
  // The largest texture side this device allows the atlas.
  std::int32_t max_texture_side() const;

 private:
  struct WaitingTile {
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    std::size_t offset = 0;  // of its pixels in the waiting bytes
  };
  struct Texture {
    Texture(dore::AtlasTextureId id, dore::Size<std::int32_t> size, GlTexture texture);
    dore::AtlasTextureId id;
    dore::Size<std::int32_t> size;
    GlTexture texture;
    atlas_allocator::ShelfAllocator allocator;
    std::uint32_t live_keys = 0;
    std::vector<std::uint64_t> last_used;  // by tile id: the last frame that used the tile
    // Tiles placed but not yet uploaded, their pixels one after another in `waiting_bytes`.
    std::vector<WaitingTile> waiting;
    std::vector<std::uint8_t> waiting_bytes;
  };
  struct Kind {
    std::vector<std::unique_ptr<Texture>> slots;
    std::vector<std::uint32_t> free_slots;  // last in, first out
  };
  struct Failure {
    vara::Error error;
    std::uint64_t last_used = 0;
  };

  Texture* find(dore::AtlasTextureId id) const;
  void mark_used(const dore::AtlasTile& tile);
  vara::Result<dore::AtlasTile> place(dore::AtlasTextureKind kind, dore::Size<std::int32_t> size);
  vara::Result<Texture*> create_texture(dore::AtlasTextureKind kind, dore::Size<std::int32_t> size);
  void release_tile(const dore::AtlasTile& tile);
  // Sends the texture's waiting tiles to the GPU.
  void upload_waiting(Texture& texture, dore::AtlasTextureKind kind);
  void evict_unused();

  mutable std::mutex lock_;
  std::shared_ptr<EglDevice> device_;
  Kind kinds_[3];
  std::unordered_map<dore::AtlasKey, dore::AtlasTile, dore::AtlasKeyHash> tiles_;
  std::unordered_map<dore::AtlasKey, Failure, dore::AtlasKeyHash> failures_;
  std::uint64_t frame_ = 0;
};

}  // namespace dore_linux
