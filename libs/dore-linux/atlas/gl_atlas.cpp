/*
 * Packs glyph and image tiles into shared GL textures, one list of textures for each kind. A
 * lookup that misses builds the pixels, reserves a rectangle and leaves the bytes waiting in
 * memory; they reach the GPU when `texture` is asked for that texture. `end_frame` stamps the
 * tiles a scene used and, at intervals, evicts those unused for too long. The private helpers take
 * no lock themselves and count on the caller holding `lock_`.
 */
#include "dore-linux/atlas/gl_atlas.h"

#include <algorithm>

#include "dore-linux/gpu/egl_device.h"
#include "dore-linux/gpu/gl_check.h"
#include "dore/scene/scene.h"
#include "xlog/log/log.h"

namespace dore_linux {

namespace {

constexpr std::string_view kTarget = "dore_linux::atlas";
// Stale tiles are looked for every few frames, not on every one.
constexpr std::uint64_t kEvictionInterval = 8;
// The room for waiting pixels a texture keeps between uploads.
constexpr std::size_t kKeptWaitingBytes = 1 << 20;

// `internal_format` is how the texture stores a pixel, `format` the channel order of the bytes
// handed over for upload.
struct KindFormat {
  GLenum internal_format;
  GLenum format;
};

KindFormat format_of(dore::AtlasTextureKind kind) {
  switch (kind) {
    case dore::AtlasTextureKind::Monochrome: return {GL_R8, GL_RED};
    case dore::AtlasTextureKind::Polychrome: return {GL_RGBA8, GL_BGRA};
    case dore::AtlasTextureKind::Subpixel: break;
  }
  return {GL_RGBA8, GL_RGBA};
}

// Texture ids carry their kind as a plain number; anything above 2 is treated as 2, which bounds
// the index into `kinds_`.
std::size_t kind_index(std::uint32_t kind) { return kind <= 2 ? kind : 2; }

vara::Error failed_to_allocate() { return vara::Error("failed to allocate"); }

}  // namespace

GlAtlas::Texture::Texture(dore::AtlasTextureId id, dore::Size<std::int32_t> size, GlTexture texture)
    : id(id), size(size), texture(std::move(texture)), allocator(size.width, size.height) {}

GlAtlas::GlAtlas(std::shared_ptr<EglDevice> device) : device_(std::move(device)) {}

// This body runs before the members are destroyed, so the context is current by the time the
// textures go.
GlAtlas::~GlAtlas() {
  // Textures are deleted in the device's context.
  if (device_) (void)device_->ensure_current();
}

// The smaller of the two limits; with no device, or a device that reports 0 or less,
// `kMaxTextureSide` stands alone.
std::int32_t GlAtlas::max_texture_side() const {
  std::int32_t device_max = device_ ? device_->limits().max_texture_size : kMaxTextureSide;
  return std::min(kMaxTextureSide, device_max > 0 ? device_max : kMaxTextureSide);
}

// Returns the tile, nothing when `build` yields nothing, or an error. `build` runs under `lock_`
// while `entry` points into `tiles_`, so it must not call back into the atlas. Failures to place a
// tile are remembered; an empty or failed build is not, and the next request builds again.
vara::Result<std::optional<dore::AtlasTile>> GlAtlas::get_or_insert_with(const dore::AtlasKey& key,
                                                                         dore::AtlasBuild build) {
  std::lock_guard lock(lock_);
  // The key's place is taken at once (one hash for a new key); it goes again unless a tile
  // fills it.
  auto [entry, fresh] = tiles_.try_emplace(key);
  using Place = decltype(tiles_)::iterator;
  if (!fresh) {
    // A lookup counts as use, so the tile is fresh even before a scene holding it ends its frame.
    mark_used(entry->second);
    return entry->second;
  }
  // Takes the reserved entry out again on each early return and on an exception. Otherwise the
  // next lookup would find the key and hand out a tile that was never placed.
  struct Unfilled {
    decltype(tiles_)& tiles;
    Place place;
    bool filled = false;
    ~Unfilled() {
      if (!filled) tiles.erase(place);
    }
  } unfilled{tiles_, entry};
  if (!failures_.empty()) {
    if (auto failed = failures_.find(key); failed != failures_.end()) {
      // A failure that is still being asked for stays remembered, which spares rebuilding the
      // pixels each frame; `evict_unused` drops it once the requests cease.
      failed->second.last_used = frame_;
      return vara::fail(failed->second.error);
    }
  }

  auto built = build();
  if (!built) return vara::fail(std::move(built.error()));
  if (!*built) return std::nullopt;
  const dore::AtlasUpload& upload = **built;
  const dore::AtlasTextureKind kind = dore::atlas_texture_kind(key);
  const std::size_t bytes_per_pixel = dore::atlas_bytes_per_pixel(kind);
  const dore::Size<std::int32_t> size = upload.size;
  // Sizes of zero or less skip this check, as a negative side would turn into a huge unsigned
  // number; `place` refuses them. At 4 bytes per pixel a 3x2 tile needs 24 bytes.
  if (size.width > 0 && size.height > 0 &&
      upload.bytes.size() <
          static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * bytes_per_pixel) {
    return vara::fail("a {}x{} tile needs {} bytes, got {}", size.width, size.height,
                      static_cast<std::size_t>(size.width) * size.height * bytes_per_pixel, upload.bytes.size());
  }

  auto placed = place(kind, size);
  if (!placed) {
    failures_.insert_or_assign(key, Failure{placed.error(), frame_});
    return vara::fail(std::move(placed.error()));
  }
  dore::AtlasTile tile = *placed;

  // Not null: `place` has just put a tile into this texture under the same lock.
  Texture* texture = find(tile.texture_id);
  const std::size_t bytes =
      static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * bytes_per_pixel;
  // The offset is the length of `waiting_bytes` before the append, so this has to come before the
  // insert. An offset stays good when the vector reallocates, where a pointer would not.
  texture->waiting.push_back(
      {tile.bounds.origin.x.value, tile.bounds.origin.y.value, size.width, size.height, texture->waiting_bytes.size()});
  texture->waiting_bytes.insert(texture->waiting_bytes.end(), upload.bytes.data(), upload.bytes.data() + bytes);
  entry->second = tile;
  unfilled.filled = true;
  return tile;
}

// Tries the textures of this kind from the highest slot down and creates one when none has room.
// On success the texture's count of live tiles has gone up and the tile is stamped with the
// current frame.
vara::Result<dore::AtlasTile> GlAtlas::place(dore::AtlasTextureKind kind, dore::Size<std::int32_t> size) {
  // Refused before any texture is made: a size no texture can hold.
  const std::int32_t max_side = max_texture_side();
  if (size.width <= 0 || size.height <= 0 || size.width > max_side || size.height > max_side) {
    return vara::fail(failed_to_allocate());
  }
  TRY(device_->ensure_current());

  Kind& list = kinds_[static_cast<std::size_t>(kind)];
  Texture* target = nullptr;
  std::optional<atlas_allocator::Allocation> allocation;
  for (auto slot = list.slots.rbegin(); slot != list.slots.rend() && !allocation; ++slot) {
    // A released texture leaves a null slot behind.
    if (!*slot) continue;
    allocation = (*slot)->allocator.allocate(size.width, size.height);
    if (allocation) target = slot->get();
  }
  if (!allocation) {
    target = TRY(create_texture(kind, size));
    allocation = target->allocator.allocate(size.width, size.height);
    if (!allocation) {
      // A texture whose first tile does not fit is of no use to anyone.
      std::uint32_t index = target->id.index;
      list.slots[index].reset();
      list.free_slots.push_back(index);
      return vara::fail(failed_to_allocate());
    }
  }
  ++target->live_keys;
  // `last_used` is indexed by allocation id: id 5 needs six entries. An id that is used again
  // simply gets a new stamp.
  if (target->last_used.size() <= allocation->id) target->last_used.resize(allocation->id + 1);
  target->last_used[allocation->id] = frame_;
  return dore::AtlasTile{
      target->id, allocation->id, 0, {{{allocation->x}, {allocation->y}}, {{size.width}, {size.height}}}};
}

vara::Result<GlAtlas::Texture*> GlAtlas::create_texture(dore::AtlasTextureKind kind, dore::Size<std::int32_t> size) {
  const std::int32_t max_side = max_texture_side();
  // The upper limit is applied last, so it wins if the device allows less than `kMinTextureSide`.
  dore::Size<std::int32_t> texture_size{std::min(std::max(size.width, kMinTextureSide), max_side),
                                        std::min(std::max(size.height, kMinTextureSide), max_side)};
  (void)gl_check("Before creating an atlas texture");
  GlTexture texture = GlTexture::create();
  KindFormat format = format_of(kind);
  glBindTexture(GL_TEXTURE_2D, texture.get());
  // Reserves storage without filling it; tiles are written in later.
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format.internal_format), texture_size.width, texture_size.height, 0,
               format.format, GL_UNSIGNED_BYTE, nullptr);
  // There is a single level, while the default level range and minifying filter both count on
  // mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (auto created = gl_check("Creating an atlas texture"); !created) {
    XLOG_ERROR(kTarget, "{}", created.error().chain());
    return vara::fail(failed_to_allocate());
  }

  // A slot is taken after the GL texture has been created, so a failure leaves the list unchanged.
  Kind& list = kinds_[static_cast<std::size_t>(kind)];
  std::uint32_t index;
  // Indices are reused, so a texture id is good only while its texture lives.
  if (!list.free_slots.empty()) {
    index = list.free_slots.back();
    list.free_slots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(list.slots.size());
    list.slots.emplace_back();
  }
  dore::AtlasTextureId id{index, static_cast<std::uint32_t>(kind)};
  // Each texture is held by pointer, so its address stays the same when `slots` grows.
  list.slots[index] = std::make_unique<Texture>(id, texture_size, std::move(texture));
  return list.slots[index].get();
}

void GlAtlas::remove(const dore::AtlasKey& key) {
  std::lock_guard lock(lock_);
  // Forgetting the failure as well lets the next request for this key try again.
  failures_.erase(key);
  auto found = tiles_.find(key);
  if (found == tiles_.end()) return;
  dore::AtlasTile tile = found->second;
  tiles_.erase(found);
  release_tile(tile);
}

// Gives the rectangle back to its texture, and the texture itself back once its last tile is gone.
// Callers take the key out of `tiles_` first.
void GlAtlas::release_tile(const dore::AtlasTile& tile) {
  Texture* texture = find(tile.texture_id);
  if (texture == nullptr) return;
  (void)device_->ensure_current();
  // The freed rectangle may be placed again before the next upload: what waits goes first.
  if (!texture->waiting.empty() && texture->live_keys > 1) {
    // Not done for the last live tile: the whole texture is about to go, along with whatever still
    // waits.
    upload_waiting(*texture, static_cast<dore::AtlasTextureKind>(kind_index(tile.texture_id.kind)));
  }
  texture->allocator.deallocate(tile.tile_id);
  if (--texture->live_keys > 0) return;
  Kind& list = kinds_[kind_index(tile.texture_id.kind)];
  // The slot is emptied rather than erased, because erasing would shift the indices held in other
  // tiles' ids.
  list.slots[tile.texture_id.index].reset();
  list.free_slots.push_back(tile.texture_id.index);
}

// Null for an index past the end and for an emptied slot.
GlAtlas::Texture* GlAtlas::find(dore::AtlasTextureId id) const {
  const Kind& list = kinds_[kind_index(id.kind)];
  if (id.index >= list.slots.size()) return nullptr;
  return list.slots[id.index].get();
}

// Waiting pixels go up here, before the caller gets the GL name to draw with. If the context
// cannot be made current they stay queued for a later call.
std::optional<AtlasTexture> GlAtlas::texture(dore::AtlasTextureId id) {
  std::lock_guard lock(lock_);
  Texture* texture = find(id);
  if (texture == nullptr) return std::nullopt;
  if (!texture->waiting.empty() && device_->ensure_current()) {
    upload_waiting(*texture, static_cast<dore::AtlasTextureKind>(kind_index(id.kind)));
  }
  return AtlasTexture{texture->texture.get(), texture->size};
}

// Needs the device's context current. Tiles at x 0 (10 wide, 12 high) and x 10 (6 wide, 9 high) on
// one shelf go up as a single 16x12 rectangle, with three zeroed rows under the second.
void GlAtlas::upload_waiting(Texture& texture, dore::AtlasTextureKind kind) {
  const std::size_t bytes_per_pixel = dore::atlas_bytes_per_pixel(kind);
  const KindFormat format = format_of(kind);
  std::vector<WaitingTile>& waiting = texture.waiting;
  // Tiles of one shelf share their top; those placed side by side go up as one rectangle as
  // high as the highest, the room under the others (which no other tile holds) left clear.
  std::stable_sort(waiting.begin(), waiting.end(),
                   [](const WaitingTile& a, const WaitingTile& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  glBindTexture(GL_TEXTURE_2D, texture.texture.get());
  // Rows are tightly packed, while GL assumes rows aligned to four bytes: a row of three one-byte
  // pixels would be read as four.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  std::vector<std::uint8_t> row_of_tiles;
  // `first` to `last`, the end excluded, is one run of touching tiles; a gap or a new shelf ends
  // it.
  for (std::size_t first = 0; first < waiting.size();) {
    std::size_t last = first + 1;
    std::int32_t height = waiting[first].height;
    while (last < waiting.size() && waiting[last].y == waiting[first].y &&
           waiting[last].x == waiting[last - 1].x + waiting[last - 1].width) {
      height = std::max(height, waiting[last].height);
      ++last;
    }
    const WaitingTile& start = waiting[first];
    const std::uint8_t* pixels = texture.waiting_bytes.data() + start.offset;
    std::int32_t width = start.width;
    // A lone tile is uploaded straight from the waiting bytes, without the copy.
    if (last - first > 1) {
      width = waiting[last - 1].x + waiting[last - 1].width - start.x;
      const std::size_t row_bytes = static_cast<std::size_t>(width) * bytes_per_pixel;
      row_of_tiles.assign(row_bytes * static_cast<std::size_t>(height), 0);
      for (std::size_t i = first; i < last; ++i) {
        const WaitingTile& tile = waiting[i];
        const std::size_t tile_row = static_cast<std::size_t>(tile.width) * bytes_per_pixel;
        const std::uint8_t* from = texture.waiting_bytes.data() + tile.offset;
        // Each tile's column starts at its distance from the run's left edge, and its rows are
        // spaced by the row length of the whole run.
        std::uint8_t* to = row_of_tiles.data() + static_cast<std::size_t>(tile.x - start.x) * bytes_per_pixel;
        for (std::int32_t y = 0; y < tile.height; ++y) {
          std::copy_n(from + static_cast<std::size_t>(y) * tile_row, tile_row,
                      to + static_cast<std::size_t>(y) * row_bytes);
        }
      }
      pixels = row_of_tiles.data();
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, start.x, start.y, width, height, format.format, GL_UNSIGNED_BYTE, pixels);
    first = last;
  }
  if (auto uploaded = gl_check("Uploading atlas tiles"); !uploaded) XLOG_ERROR(kTarget, "{}", uploaded.error().chain());
  waiting.clear();
  // Clearing keeps the capacity for the next tiles, hence the separate check for a buffer grown
  // too large.
  texture.waiting_bytes.clear();
  // A large image's pixels are not kept waiting room for the glyphs that follow.
  if (texture.waiting_bytes.capacity() > kKeptWaitingBytes) std::vector<std::uint8_t>().swap(texture.waiting_bytes);
}

// Tolerates a tile whose texture is already gone, as a scene may outlast it.
void GlAtlas::mark_used(const dore::AtlasTile& tile) {
  Texture* texture = find(tile.texture_id);
  if (texture != nullptr && tile.tile_id < texture->last_used.size()) texture->last_used[tile.tile_id] = frame_;
}

// Stamps come before the frame number moves on, so tiles drawn from a scene without a fresh lookup
// count as used in the frame just ended.
void GlAtlas::end_frame(const dore::Scene& scene) {
  std::lock_guard lock(lock_);
  for (const auto& sprite : scene.monochrome_sprites()) mark_used(sprite.tile);
  for (const auto& sprite : scene.subpixel_sprites()) mark_used(sprite.tile);
  for (const auto& sprite : scene.polychrome_sprites()) mark_used(sprite.tile);
  ++frame_;
  if (frame_ % kEvictionInterval == 0) evict_unused();
}

void GlAtlas::evict_unused() {
  // Keeps the unsigned subtraction below from wrapping round in the first frames.
  if (frame_ < kEvictAfterFrames) return;
  const std::uint64_t oldest_kept = frame_ - kEvictAfterFrames;
  std::size_t evicted = 0;
  for (auto it = tiles_.begin(); it != tiles_.end();) {
    // A copy, because erasing the entry destroys the original before `release_tile` needs it.
    const dore::AtlasTile tile = it->second;
    Texture* texture = find(tile.texture_id);
    // A tile stamped exactly `oldest_kept` stays; one stamped a frame earlier goes.
    if (texture != nullptr && texture->last_used[tile.tile_id] < oldest_kept) {
      it = tiles_.erase(it);
      release_tile(tile);
      ++evicted;
    } else {
      ++it;
    }
  }
  std::erase_if(failures_, [&](const auto& entry) { return entry.second.last_used < oldest_kept; });
  if (evicted > 0) XLOG_DEBUG(kTarget, "evicted={}, tiles={}", evicted, tiles_.size());
}

// Everything tied to the old device is dropped and rebuilt on demand. Remembered failures go too,
// since the size limit depends on the device.
void GlAtlas::handle_device_lost(std::shared_ptr<EglDevice> device) {
  std::lock_guard lock(lock_);
  device_ = std::move(device);
  for (Kind& kind : kinds_) kind = {};
  tiles_.clear();
  failures_.clear();
}

// Counts live textures, leaving out the emptied slots that wait for reuse.
std::size_t GlAtlas::texture_count(dore::AtlasTextureKind kind) const {
  std::lock_guard lock(lock_);
  const Kind& list = kinds_[static_cast<std::size_t>(kind)];
  return static_cast<std::size_t>(
      std::count_if(list.slots.begin(), list.slots.end(), [](const auto& slot) { return slot != nullptr; }));
}

std::size_t GlAtlas::tile_count() const {
  std::lock_guard lock(lock_);
  return tiles_.size();
}

}  // namespace dore_linux
