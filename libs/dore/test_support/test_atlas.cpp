/*
 * Hands out tiles for keys from textures held in memory, running a builder only when a key is not
 * stored. A miss checks the built bytes, finds room on a texture's shelves or adds a texture,
 * copies the rows in and records the tile in both a map and an ordered list. Removal takes back
 * those records and drops a texture once its last key is gone. The public methods take one lock,
 * and the private helpers rely on it being held already.
 */
#include "dore/test_support/test_atlas.h"

#include <algorithm>
#include <cstring>

namespace dore::test {
namespace {

// A new texture takes the tile's side clamped to this range: a 300 x 2000 tile gets a 1024 x 2000
// texture, while a 20000 wide one gets 16384 and then fails to fit.
constexpr std::int32_t kMinTextureSide = 1024;
constexpr std::int32_t kMaxTextureSide = 16384;

}  // namespace

vara::Result<std::optional<AtlasTile>> TestAtlas::get_or_insert_with(const AtlasKey& key, AtlasBuild build) {
  std::lock_guard guard(lock_);
  if (auto found = tiles_.find(key); found != tiles_.end()) return found->second;

  // Counted before the outcome is known, so failed and empty builds count too. Neither is stored,
  // so the same key builds again on the next call. The lock is held meanwhile and is not
  // recursive: a builder must not call back into this atlas.
  ++builds_;
  AtlasBuildResult built = build();
  if (!built) return vara::fail(std::move(built).error());
  if (!*built) return std::optional<AtlasTile>();
  const AtlasUpload& upload = **built;

  AtlasTextureKind kind = atlas_texture_kind(key);
  std::size_t bpp = atlas_bytes_per_pixel(kind);
  Size<std::int32_t> size = upload.size;
  // A short buffer would be read past its end by the upload.
  if (size.width > 0 && size.height > 0 &&
      upload.bytes.size() < std::size_t(size.width) * std::size_t(size.height) * bpp) {
    return vara::fail("tile of {}x{} pixels came with {} bytes", size.width, size.height, upload.bytes.size());
  }

  Kind& list = kinds_[static_cast<std::size_t>(kind)];
  Texture* texture = nullptr;
  std::optional<Point<PhysicalPixels>> origin;
  // Runs from the highest index down, testing before the decrement so that the unsigned index
  // stops at zero. Freed slots are empty and skipped.
  for (std::size_t i = list.slots.size(); i-- > 0;) {
    if (!list.slots[i]) continue;
    if ((origin = allocate(*list.slots[i], size))) {
      texture = &*list.slots[i];
      break;
    }
  }
  if (!origin) {
    Texture fresh;
    fresh.size = {{std::min(std::max(size.width, kMinTextureSide), kMaxTextureSide)},
                  {std::min(std::max(size.height, kMinTextureSide), kMaxTextureSide)}};
    fresh.bytes_per_pixel = bpp;
    fresh.bytes.assign(std::size_t(fresh.size.width.value) * std::size_t(fresh.size.height.value) * bpp, 0);
    std::uint32_t index;
    if (!list.free_slots.empty()) {
      index = list.free_slots.back();
      list.free_slots.pop_back();
    } else {
      index = static_cast<std::uint32_t>(list.slots.size());
      list.slots.emplace_back();
    }
    fresh.id = {index, static_cast<std::uint32_t>(kind)};
    list.slots[index] = std::move(fresh);
    // Taken only after the slot list has grown, since growth may move the textures.
    texture = &*list.slots[index];
    // The new texture stays, as the platform's does, even when the tile does not fit it.
    origin = allocate(*texture, size);
    if (!origin) return vara::fail("failed to allocate");
  }

  ++texture->live_keys;
  AtlasTile tile{texture->id, next_tile_id_++, 0, {*origin, {{size.width}, {size.height}}}};
  std::size_t row = std::size_t(size.width) * bpp;
  std::size_t pitch = std::size_t(texture->size.width.value) * bpp;
  for (std::int32_t y = 0; y < size.height; ++y) {
    // With 4 bytes per pixel in a 1024 wide texture, a tile at x 10, y 2 has its first row at 2 *
    // 4096 + 40 = 8232.
    std::size_t at = std::size_t(origin->y.value + y) * pitch + std::size_t(origin->x.value) * bpp;
    std::memcpy(texture->bytes.data() + at, upload.bytes.data() + std::size_t(y) * row, row);
  }
  tiles_.emplace(key, tile);
  entries_.push_back(
      {key, tile, std::vector<std::uint8_t>(upload.bytes.begin(), upload.bytes.begin() + row * size.height)});
  return tile;
}

void TestAtlas::remove(const AtlasKey& key) {
  std::lock_guard guard(lock_);
  auto found = tiles_.find(key);
  if (found == tiles_.end()) return;
  AtlasTextureId id = found->second.texture_id;
  tiles_.erase(found);
  std::erase_if(entries_, [&](const Entry& entry) { return entry.key == key; });
  auto* texture = const_cast<Texture*>(find(id));
  if (!texture) return;
  // While other keys live here, a removed tile's pixels and shelf space stay taken.
  if (--texture->live_keys > 0) return;
  Kind& list = kinds_[id.kind];
  // The slot is emptied, not erased, because the ids of later textures hold their index.
  list.slots[id.index].reset();
  list.free_slots.push_back(id.index);
}

// Shelf packing: the first shelf tall and wide enough, else a new shelf below the last.
std::optional<Point<PhysicalPixels>> TestAtlas::allocate(Texture& texture, Size<std::int32_t> size) {
  std::int32_t w = size.width;
  std::int32_t h = size.height;
  if (w <= 0 || h <= 0 || w >= 65536 || h >= 65536) return std::nullopt;
  std::int32_t width = texture.size.width.value;
  for (Shelf& shelf : texture.shelves) {
    // At next_x 1000 in a 1024 wide texture, a tile 24 wide still fits and one 25 wide does not.
    if (h <= shelf.height && shelf.next_x + w <= width) {
      Point<PhysicalPixels> at{{shelf.next_x}, {shelf.y}};
      shelf.next_x += w;
      return at;
    }
  }
  // A shelf keeps the height of its first tile, so the last shelf's bottom edge is where free rows
  // begin.
  std::int32_t top = texture.shelves.empty() ? 0 : texture.shelves.back().y + texture.shelves.back().height;
  if (w > width || top + h > texture.size.height.value) return std::nullopt;
  texture.shelves.push_back({top, h, w});
  return Point<PhysicalPixels>{{0}, {top}};
}

const TestAtlas::Texture* TestAtlas::find(AtlasTextureId id) const {
  // The kind indexes an array of three, so a larger one is turned away before the access.
  if (id.kind >= 3) return nullptr;
  const Kind& list = kinds_[id.kind];
  if (id.index >= list.slots.size() || !list.slots[id.index]) return nullptr;
  return &*list.slots[id.index];
}

int TestAtlas::builds() const {
  std::lock_guard guard(lock_);
  return builds_;
}

std::vector<TestAtlas::Entry> TestAtlas::entries() const {
  std::lock_guard guard(lock_);
  return entries_;
}

std::optional<AtlasTile> TestAtlas::tile(const AtlasKey& key) const {
  std::lock_guard guard(lock_);
  auto found = tiles_.find(key);
  if (found == tiles_.end()) return std::nullopt;
  return found->second;
}

std::size_t TestAtlas::texture_count(AtlasTextureKind kind) const {
  std::lock_guard guard(lock_);
  const Kind& list = kinds_[static_cast<std::size_t>(kind)];
  return std::size_t(
      std::count_if(list.slots.begin(), list.slots.end(), [](const auto& slot) { return slot.has_value(); }));
}

std::optional<Size<PhysicalPixels>> TestAtlas::texture_size(AtlasTextureId id) const {
  std::lock_guard guard(lock_);
  const Texture* texture = find(id);
  if (!texture) return std::nullopt;
  return texture->size;
}

std::vector<std::uint8_t> TestAtlas::pixels(const AtlasTile& tile) const {
  std::lock_guard guard(lock_);
  const Texture* texture = find(tile.texture_id);
  if (!texture) return {};
  std::size_t bpp = texture->bytes_per_pixel;
  std::size_t row = std::size_t(tile.bounds.size.width.value) * bpp;
  std::size_t pitch = std::size_t(texture->size.width.value) * bpp;
  std::vector<std::uint8_t> out;
  out.reserve(row * std::size_t(tile.bounds.size.height.value));
  for (std::int32_t y = 0; y < tile.bounds.size.height.value; ++y) {
    std::size_t at =
        std::size_t(tile.bounds.origin.y.value + y) * pitch + std::size_t(tile.bounds.origin.x.value) * bpp;
    out.insert(out.end(), texture->bytes.begin() + at, texture->bytes.begin() + at + row);
  }
  return out;
}

}  // namespace dore::test
