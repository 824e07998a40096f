// PlatformAtlas: the platform's sprite atlas as the element framework uses it. Rasterised glyphs,
// SVG masks and image frames live in textures of three kinds; painting asks for a tile by key
// and, when the key is new, the atlas calls a builder that rasterises the pixels once. Sprites
// then carry the tile (texture id, tile id, bounds) for the renderer.
//
// Guarantees of every implementation: a key that has a tile is never built again until it is
// removed; a builder's error comes back unchanged and stores nothing; a builder that yields no
// pixels gives no tile and stores nothing, so the next request builds again. Monochrome tiles
// take one alpha byte per pixel, polychrome and subpixel tiles four bytes (B, G, R, A), rows top
// to bottom. An implementation may free tiles that no drawn frame has used for a while; such a key
// is built again on its next use. Implementations may be shared between threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "dore/geometry/geometry.h"
#include "dore/scene/paint.h"
#include "dore/scene/primitives.h"
#include "dore/shared_string/shared_string.h"
#include "vara/error/error.h"

namespace dore {

enum class AtlasTextureKind : std::uint32_t { Monochrome = 0, Polychrome = 1, Subpixel = 2 };

// One frame of a decoded image.
struct ImageTileKey {
  std::uint64_t image_id = 0;
  std::size_t frame_index = 0;
  friend constexpr bool operator==(const ImageTileKey&, const ImageTileKey&) = default;
};

// An SVG rasterised as a mask of this many device pixels.
struct SvgTileKey {
  SharedString path;
  Size<std::int32_t> size{};
  friend bool operator==(const SvgTileKey&, const SvgTileKey&) = default;
};

using AtlasKey = std::variant<GlyphRasterKey, ImageTileKey, SvgTileKey>;

// Colour glyphs and images are polychrome, subpixel-rendered glyphs subpixel, the rest monochrome.
AtlasTextureKind atlas_texture_kind(const AtlasKey& key);
std::size_t atlas_bytes_per_pixel(AtlasTextureKind kind);

struct AtlasKeyHash {
  std::size_t operator()(const AtlasKey& key) const noexcept;
};

// What a builder hands over for upload: the tile's size and its pixels, which must stay valid
// until `get_or_insert_with` returns.
struct AtlasUpload {
  Size<std::int32_t> size{};
  std::span<const std::uint8_t> bytes;
};

using AtlasBuildResult = vara::Result<std::optional<AtlasUpload>>;

// A borrowed callable: two words, no allocation; valid only while the callable it was made
// from lives, so it is passed down a call and never stored.
template <typename Signature>
class CallbackRef;

template <typename R, typename... Args>
class CallbackRef<R(Args...)> {
 public:
  template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, CallbackRef> &&
                                                    std::is_invocable_r_v<R, F&, Args...>>>
  CallbackRef(F&& f)  // implicit, like a reference
      : object_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
        call_([](void* object, Args... args) -> R {
          return (*static_cast<std::remove_reference_t<F>*>(object))(std::forward<Args>(args)...);
        }) {}

  R operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }

 private:
  void* object_;
  R (*call_)(void*, Args...);
};

// Called at most once while `get_or_insert_with` runs.
using AtlasBuild = CallbackRef<AtlasBuildResult()>;

class PlatformAtlas {
 public:
  virtual ~PlatformAtlas() = default;

  // The key's tile, built on a miss. None when the builder yielded nothing.
  virtual vara::Result<std::optional<AtlasTile>> get_or_insert_with(const AtlasKey& key, AtlasBuild build) = 0;
  // Forgets the key; a texture is released once it holds no key.
  virtual void remove(const AtlasKey& key) = 0;
};

}  // namespace dore
