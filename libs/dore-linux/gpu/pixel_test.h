// Test support for drawing real scenes offscreen: one surfaceless GPU device per test binary,
// scenes built through the framework's paint conversions, and image comparison with a per-pixel
// tolerance. A failed comparison writes the rendered and the expected image side by side as a PNG
// into the build folder (pixel-test-failures/<name>.png).
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dore-linux/gpu/offscreen_renderer.h"
#include "dore/color/color.h"
#include "dore/scene/paint.h"
#include "dore/scene/scene.h"

namespace dore_linux::test {

struct Color8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const Color8&, const Color8&) = default;
};

// Takes red, green, blue and alpha, not hue and saturation, and returns the converted colour.
inline dore::Hsla hsla(float r, float g, float b, float a = 1) { return dore::rgba_to_hsla({r, g, b, a}); }

inline Color8 pixel_at(const RgbaImage& image, int x, int y) {
  // Four bytes per pixel and no padding between rows: in a 100 wide image, (3, 2) starts at byte
  // 812. The position is not checked.
  const std::uint8_t* p = image.pixels.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// What a frame should look like: a colour and a tolerance per pixel (255: anything goes).
class ExpectedImage {
 public:
  // Starts with one colour and tolerance everywhere; paint and set then lay shapes over it, later
  // ones replacing earlier ones.
  ExpectedImage(int width, int height, Color8 fill, std::uint8_t tolerance)
      : width_(width),
        height_(height),
        colors_(static_cast<std::size_t>(width) * height, fill),
        tolerance_(colors_.size(), tolerance) {}

  void set(int x, int y, Color8 color, std::uint8_t tolerance) {
    // Points outside are dropped, so a shape may run past the image.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    colors_[static_cast<std::size_t>(y) * width_ + x] = color;
    tolerance_[static_cast<std::size_t>(y) * width_ + x] = tolerance;
  }
  // Every pixel whose centre `classify` puts inside (1), outside (-1) or on the edge (0).
  void paint(const std::function<int(float, float)>& classify, Color8 inside, std::uint8_t tolerance) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        // Pixel (10, 4) is judged at (10.5, 4.5). An outside answer leaves whatever was painted
        // there before.
        int side = classify(x + 0.5f, y + 0.5f);
        if (side > 0) set(x, y, inside, tolerance);
        // An edge pixel may be any blend of the colours on both sides. 255 is the largest
        // difference two bytes can have, so it accepts them all.
        if (side == 0) set(x, y, inside, 255);
      }
    }
  }
  int width() const { return width_; }
  int height() const { return height_; }
  // Unlike set, the getters do not check the position; the caller has to stay within width and
  // height.
  Color8 color(int x, int y) const { return colors_[static_cast<std::size_t>(y) * width_ + x]; }
  std::uint8_t tolerance(int x, int y) const { return tolerance_[static_cast<std::size_t>(y) * width_ + x]; }

 private:
  int width_;
  int height_;
  // Has to stay declared before tolerance_, which the constructor sizes from this vector.
  std::vector<Color8> colors_;
  std::vector<std::uint8_t> tolerance_;
};

inline void write_side_by_side(const RgbaImage& actual, const ExpectedImage& expected, const std::string& name) {
  std::filesystem::path dir = std::filesystem::path(VANTREL_PIXEL_OUTPUT_DIR);
  std::filesystem::create_directories(dir);
  const int w = actual.width;
  const int h = actual.height;
  std::vector<std::uint8_t> both(static_cast<std::size_t>(w) * 2 * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Color8 a = pixel_at(actual, x, y);
      // A pixel beyond the expected image is shown as opaque black instead of being read out of
      // range.
      Color8 e = x < expected.width() && y < expected.height() ? expected.color(x, y) : Color8{};
      // Each output row holds 2w pixels, the expected half starting w pixels after the actual one:
      // with w 100, pixel (3, 2) goes to byte 1612 on the left and 2012 on the right.
      std::uint8_t* left = both.data() + (static_cast<std::size_t>(y) * w * 2 + x) * 4;
      std::uint8_t* right = left + static_cast<std::size_t>(w) * 4;
      left[0] = a.r, left[1] = a.g, left[2] = a.b, left[3] = a.a;
      right[0] = e.r, right[1] = e.g, right[2] = e.b, right[3] = e.a;
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w * 2);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGBA;
  std::string path = (dir / (name + ".png")).string();
  // The 0 asks for no conversion to 8 bits, which the data already has. The stride counts
  // components, here one byte each.
  png_image_write_to_file(&image, path.c_str(), 0, both.data(), w * 2 * 4, nullptr);
}

inline ::testing::AssertionResult images_match(const RgbaImage& actual, const ExpectedImage& expected,
                                               const std::string& name) {
  // Compared first because the loops below index both images with the same coordinates. No PNG is
  // written in this case.
  if (actual.width != expected.width() || actual.height != expected.height()) {
    return ::testing::AssertionFailure() << "size " << actual.width << "x" << actual.height << ", expected "
                                         << expected.width() << "x" << expected.height();
  }
  int mismatches = 0;
  std::string first;
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      Color8 a = pixel_at(actual, x, y);
      Color8 e = expected.color(x, y);
      int tolerance = expected.tolerance(x, y);
      // The bytes widen to int before the subtraction, so negative differences reach abs intact.
      // The worst channel decides: a difference of 3 passes at tolerance 3, a difference of 4 does
      // not.
      int worst = std::max({std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b), std::abs(a.a - e.a)});
      if (worst > tolerance) {
        if (mismatches++ == 0) {
          first = fmt::format("({}, {}) is ({}, {}, {}, {}), expected ({}, {}, {}, {}) within {}", x, y, a.r, a.g, a.b,
                              a.a, e.r, e.g, e.b, e.a, tolerance);
        }
      }
    }
  }
  if (mismatches == 0) return ::testing::AssertionSuccess();
  write_side_by_side(actual, expected, name);
  return ::testing::AssertionFailure() << mismatches << " pixels differ; first: " << first << "; written to "
                                       << VANTREL_PIXEL_OUTPUT_DIR << "/" << name << ".png";
}

// A device for the whole test binary.
inline std::shared_ptr<GpuDevice> shared_offscreen_device() {
  // The lambda runs once, on the first call. A failure is reported to the test running then; later
  // calls get the stored null without another try.
  static std::shared_ptr<GpuDevice> device = [] {
    auto created = create_offscreen_gpu_device();
    if (!created) ADD_FAILURE() << created.error().chain();
    return created ? *created : nullptr;
  }();
  return device;
}

// The paint state of a whole, unscaled window.
inline dore::PaintContext window_context(int width, int height) {
  dore::PaintContext context;
  context.content_mask =
      dore::ContentMask<dore::Pixels>::whole_window({dore::px(float(width)), dore::px(float(height))});
  return context;
}

// Inside (1) or outside (-1) a box by more than `margin`, else on its edge (0).
inline int box_side(float x, float y, float left, float top, float right, float bottom, float margin = 1) {
  // Distance to the nearest side, negative outside. For a box from 10 to 20 both ways and margin
  // 1, (12.5, 15.5) has 2.5 and gives 1, (10.5, 15.5) has 0.5 and gives 0, and (7.5, 15.5) has
  // -2.5 and gives -1.
  float inside = std::min({x - left, right - x, y - top, bottom - y});
  return inside > margin ? 1 : (inside < -margin ? -1 : 0);
}

// Takes width and height where box_side takes right and bottom: rect(10, 10, 20, 20) covers the
// box 10, 10, 30, 30.
inline dore::Bounds<dore::Pixels> rect(float x, float y, float w, float h) {
  return {{dore::px(x), dore::px(y)}, {dore::px(w), dore::px(h)}};
}

inline std::unique_ptr<OffscreenRenderer> offscreen_renderer(int width, int height, bool transparent = false) {
  auto renderer = create_offscreen_renderer(shared_offscreen_device(), {{width}, {height}}, transparent);
  EXPECT_TRUE(renderer) << (renderer ? "" : renderer.error().chain());
  // EXPECT_TRUE records a failure without ending the test, so the caller has to handle the null.
  return renderer ? std::move(*renderer) : nullptr;
}

// Finishes the scene, draws it and reads the frame back.
inline RgbaImage draw_and_read(OffscreenRenderer& renderer, dore::Scene scene) {
  scene.finish();
  auto drawn = renderer.draw(scene);
  EXPECT_TRUE(drawn) << (drawn ? "" : drawn.error().chain());
  auto image = renderer.read_pixels();
  EXPECT_TRUE(image) << (image ? "" : image.error().chain());
  // The 0x0 image returned on failure then fails the size comparison in images_match against an
  // expected image of any real size.
  return image ? *image : RgbaImage{};
}

// Draws a scene into a new offscreen renderer of the size and reads it back.
inline RgbaImage render(dore::Scene scene, int width, int height, bool transparent = false) {
  auto renderer = offscreen_renderer(width, height, transparent);
  if (!renderer) return {};
  return draw_and_read(*renderer, std::move(scene));
}

}  // namespace dore_linux::test
