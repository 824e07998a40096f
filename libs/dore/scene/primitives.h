// The GPU-ready records of a scene, one per primitive kind, in device space. Every record is a
// packed run of 32-bit fields in the order and at the offsets the shaders read; colours are
// already multiplied by the element opacity. Paths keep their triangle list beside the record;
// surfaces hold shared references to the platform's texture views.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "dore/color/color.h"
#include "dore/geometry/content_mask.h"
#include "dore/geometry/geometry.h"
#include "dore/geometry/paint_transform.h"
#include "dore/geometry/units.h"
#include "dore/style/background.h"

namespace dore {

using DeviceBounds = Bounds<DeviceUnits>;
using DeviceCorners = Corners<DeviceUnits>;
using DeviceMask = ContentMask<DeviceUnits>;

struct LinearGradientFill {
  float angle = 0;
  std::uint32_t color_space = 0;
  std::uint32_t stop_count = 0;
  std::array<ColorStop, kMaxColorStops> color_stops{};
};
struct RadialGradientFill {
  std::uint32_t color_space = 0;
  std::uint32_t stop_count = 0;
  std::array<ColorStop, kMaxColorStops> color_stops{};
  std::uint32_t shape = 0;
};
struct SlashPatternFill {
  Hsla color{};
  float height = 0;
};
struct CheckerboardPatternFill {
  Hsla color{};
  float size = 0;
};

// Every background kind side by side; `fill_type` says which one the shader reads, the
// others stay zero.
struct QuadBackground {
  std::uint32_t fill_type = 0;  // the index of the `Background` alternative
  Hsla color{};                 // the solid colour, or the pattern colour
  LinearGradientFill linear_gradient{};
  RadialGradientFill radial_gradient{};
  SlashPatternFill slash_pattern{};
  CheckerboardPatternFill checkerboard_pattern{};

  static QuadBackground solid(const Hsla& color);
  static QuadBackground from(const Background& background);
  // Every colour's alpha multiplied by `opacity` (0..1).
  QuadBackground with_opacity(float opacity) const;
};

struct AtlasTextureId {
  std::uint32_t index = 0;
  std::uint32_t kind = 0;
  friend constexpr bool operator==(const AtlasTextureId&, const AtlasTextureId&) = default;
};

// A tile of the platform's sprite atlas, as the atlas returns it.
struct AtlasTile {
  AtlasTextureId texture_id{};
  std::uint32_t tile_id = 0;
  std::uint32_t padding = 0;
  Bounds<PhysicalPixels> bounds{};
};

struct Shadow {
  std::uint32_t order = 0;
  std::uint32_t inset = 0;
  float blur_radius = 0;
  std::uint32_t pad = 0;
  DeviceBounds element_bounds{};  // what clips and orders the shadow
  DeviceCorners element_corner_radii{};
  DeviceBounds bounds{};
  DeviceCorners corner_radii{};
  DeviceMask content_mask{};
  Hsla color{};
  float corner_superellipse = 0;
  std::uint32_t pad_1 = 0;
  PaintTransform transformation{};
};

struct Quad {
  std::uint32_t order = 0;
  std::uint32_t border_style = 0;  // 0 solid, 1 dashed
  DeviceBounds bounds{};
  DeviceMask content_mask{};
  QuadBackground fill{};
  Hsla border_color{};
  DeviceCorners corner_radii{};
  Edges<DeviceUnits> border_widths{};
  float corner_superellipse = 0;
  std::uint32_t pad = 0;
  PaintTransform transformation{};
};

struct Glass {
  std::uint32_t order = 0;
  std::uint32_t glass_type = 0;  // 0 liquid, 1 frosted
  DeviceBounds bounds{};
  DeviceMask content_mask{};
  DeviceCorners corner_radii{};
  DeviceBounds clip_bounds{};
  Hsla tint_color{};
  float blur_radius = 0;
  float saturation = 0;
  float brightness = 0;
  float noise_amount = 0;
  float light_angle = 0;
  float tint_opacity = 0;
  float chromatic_aberration = 0;
  float thickness_px = 0;
  float refractive_index = 0;
  float light_intensity = 0;
  float outline_intensity = 0;
  float ambient_strength = 0;
  float white_overlay = 0;
  float corner_superellipse = 0;
  float background_zoom = 1;
  PaintTransform transformation{};
};

template <typename U>
struct PathPoint {
  Point<U> xy_position{};
  Point<float> st_position{};
  ContentMask<U> content_mask{};
};

// A filled shape as triangles, three vertices each. Built in logical pixels, scaled into device
// space when painted. Carries no transformation.
template <typename U>
struct Path {
  std::uint64_t id = 0;  // its index in the scene's path list
  std::vector<PathPoint<U>> vertices;
  Bounds<U> bounds{};
  Point<U> start{};
  Point<U> current{};
  std::uint64_t contour_count = 0;
  QuadBackground color{};
  std::uint32_t order = 0;
  ContentMask<U> content_mask{};

  // An empty path whose bounds are the point with zero size.
  static Path at(const Point<U>& point) {
    Path path;
    path.bounds = {point, {}};
    path.start = path.current = point;
    return path;
  }
  void push_triangle_vertex(const Point<U>& xy, const Point<float>& st) {
    vertices.push_back({xy, st, {}});
    bounds = bounds.union_with({xy, {}});
  }
  // Vertices, their masks, bounds, start, current and the path's mask times the scale factor;
  // the `st_position`s stay as they are.
  Path<typename ScaledUnit<U>::type> scale(float factor) const {
    Path<typename ScaledUnit<U>::type> out;
    out.id = id;
    out.vertices.reserve(vertices.size());
    for (const auto& vertex : vertices) {
      out.vertices.push_back({vertex.xy_position.scale(factor), vertex.st_position, vertex.content_mask.scale(factor)});
    }
    out.bounds = bounds.scale(factor);
    out.start = start.scale(factor);
    out.current = current.scale(factor);
    out.contour_count = contour_count;
    out.color = color;
    out.order = order;
    out.content_mask = content_mask.scale(factor);
    return out;
  }
};

struct Underline {
  std::uint32_t order = 0;
  std::uint32_t pad = 0;
  DeviceBounds bounds{};  // height: the thickness, three times it when wavy
  DeviceMask content_mask{};
  Hsla color{};
  float thickness = 0;
  std::uint32_t wavy = 0;
};

struct MonochromeSprite {
  std::uint32_t order = 0;
  std::uint32_t pad = 0;
  DeviceBounds bounds{};
  DeviceMask content_mask{};
  Hsla color{};
  AtlasTile tile{};
  PaintTransform transformation{};
};

struct SubpixelSprite {
  std::uint32_t order = 0;
  std::uint32_t pad = 0;
  DeviceBounds bounds{};
  DeviceMask content_mask{};
  Hsla color{};
  AtlasTile tile{};
  PaintTransform transformation{};
};

struct PolychromeSprite {
  std::uint32_t order = 0;
  std::uint32_t pad = 0;
  std::uint32_t grayscale = 0;
  float opacity = 1;  // the element opacity, not folded into a colour
  DeviceBounds bounds{};
  DeviceMask content_mask{};
  DeviceCorners corner_radii{};
  AtlasTile tile{};
  float corner_superellipse = 0;
  PaintTransform transformation{};
  std::uint32_t pad_1 = 0;
};

// A video frame's planes as the platform holds them.
class PlatformTextureView {
 public:
  virtual ~PlatformTextureView() = default;
};

// The part of a surface uploaded for drawing; the texture views are bound separately.
struct SurfaceRecord {
  DeviceBounds bounds{};
  DeviceMask content_mask{};
  std::uint32_t yuv_color_matrix_type = 0;
};

struct Surface {
  std::shared_ptr<PlatformTextureView> luma;
  std::shared_ptr<PlatformTextureView> chroma;
  DeviceBounds bounds{};
  std::uint32_t order = 0;
  DeviceMask content_mask{};
  std::uint32_t yuv_color_matrix_type = 0;  // 0 or 1, from the frame's source

  SurfaceRecord record() const { return {bounds, content_mask, yuv_color_matrix_type}; }
};

static_assert(sizeof(QuadBackground) == 404 && offsetof(QuadBackground, radial_gradient) == 192 &&
              offsetof(QuadBackground, slash_pattern) == 364 && offsetof(QuadBackground, checkerboard_pattern) == 384);
static_assert(sizeof(AtlasTile) == 32);
static_assert(sizeof(Shadow) == 180 && offsetof(Shadow, content_mask) == 80 && offsetof(Shadow, transformation) == 156);
static_assert(sizeof(Quad) == 560 && offsetof(Quad, fill) == 76 && offsetof(Quad, border_color) == 480 &&
              offsetof(Quad, transformation) == 536);
static_assert(sizeof(Glass) == 208 && offsetof(Glass, clip_bounds) == 92 && offsetof(Glass, blur_radius) == 124 &&
              offsetof(Glass, background_zoom) == 180);
static_assert(sizeof(PathPoint<DeviceUnits>) == 68);
static_assert(sizeof(Underline) == 100 && offsetof(Underline, wavy) == 96);
static_assert(sizeof(MonochromeSprite) == 148 &&
              offsetof(MonochromeSprite, tile) + offsetof(AtlasTile, tile_id) == 100);
static_assert(sizeof(SubpixelSprite) == 148);
static_assert(sizeof(PolychromeSprite) == 164 &&
              offsetof(PolychromeSprite, tile) + offsetof(AtlasTile, tile_id) == 108 &&
              offsetof(PolychromeSprite, transformation) == 136);
static_assert(sizeof(SurfaceRecord) == 72);
static_assert(std::is_trivially_copyable_v<Quad> && std::is_trivially_copyable_v<PolychromeSprite>);

}  // namespace dore
