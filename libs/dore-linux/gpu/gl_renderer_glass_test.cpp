// Glass over what was drawn before it, and video surfaces.
#include "dore-linux/gpu/gl_renderer.h"
#include "dore-linux/gpu/gl_texture_view.h"
#include "dore-linux/gpu/pixel_test.h"

namespace dore_linux::test {
namespace {

// The transparent tint adds no colour of its own, so what a test reads inside the glass comes from
// the backdrop. size is the side of the square window and has to match the one passed to render.
dore::Glass frosted(dore::Bounds<dore::Pixels> bounds, int size) {
  dore::GlassRequest request;
  request.glass_type = dore::GlassType::Frosted;
  request.bounds = bounds;
  request.tint = dore::Hsla::transparent_black();
  return dore::glass_primitive(request, window_context(size, size));
}

dore::Quad solid(dore::Bounds<dore::Pixels> bounds, dore::Hsla color, int size) {
  return dore::quad_primitive(dore::paint_quad_at(bounds, color), window_context(size, size));
}

TEST(RendererGlass, FrostedGlassOverAnEvenColourShowsThatColour) {
  dore::Scene scene;
  scene.insert_primitive(solid(rect(0, 0, 64, 64), hsla(1, 0, 0), 64));
  scene.insert_primitive(frosted(rect(16, 16, 32, 32), 64));
  auto image = render(std::move(scene), 64, 64);
  // The glass spans 16 to 48 on both axes, so this is its middle. A blur of an even red averages
  // red with red, which is why only 3 levels of rounding are allowed.
  Color8 inside = pixel_at(image, 32, 32);
  EXPECT_NEAR(inside.r, 255, 3);
  EXPECT_LE(inside.g, 3);
  EXPECT_LE(inside.b, 3);
}

TEST(RendererGlass, GlassBlursWhatWasDrawnBeforeItNotWhatComesAfter) {
  dore::Scene scene;
  scene.insert_primitive(solid(rect(0, 0, 96, 96), hsla(1, 0, 0), 96));
  scene.insert_primitive(solid(rect(0, 0, 30, 96), hsla(0, 0, 1), 96));
  // The glass covers 24 to 72, so the seam between blue and red at x = 30 lies under it. Red has
  // no blue in it, hence any blue at x = 32 can only have come across the seam through the blur.
  scene.insert_primitive(frosted(rect(24, 24, 48, 48), 96));
  scene.insert_primitive(solid(rect(60, 24, 20, 48), hsla(0, 1, 0), 96));
  auto image = render(std::move(scene), 96, 96);
  // Blue drawn before bleeds into the glass beside it.
  EXPECT_GT(pixel_at(image, 32, 48).b, 30);
  // The green drawn after lies over the glass but is not in its backdrop.
  EXPECT_LE(pixel_at(image, 56, 48).g, 2);
  // The green spans x 60 to 80 and the glass ends at 72, so x = 70 has both. x = 56, checked
  // above, is bare glass 4 px from the green, where a backdrop taken too late would show it.
  EXPECT_GT(pixel_at(image, 70, 48).g, 250);
}

// Makes a 1 x 1 plane from one or two bytes and leaves it bound to GL_TEXTURE_2D. The callers pass
// views the raw name from get(), so the returned object has to outlive the draw.
GlTexture plane_texture(GLenum format, GLenum internal, std::vector<std::uint8_t> bytes) {
  GlTexture texture = GlTexture::create();
  glBindTexture(GL_TEXTURE_2D, texture.get());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), 1, 1, 0, format, GL_UNSIGNED_BYTE, bytes.data());
  // Only level 0 is uploaded, so the mipmap chain is declared to end there.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  return texture;
}

TEST(RendererSurfaces, AVideoFrameIsConvertedWithItsColourMatrix) {
  auto renderer = offscreen_renderer(8, 4);
  // Y 0.5, U 0.5, V 1.0 (full range).
  GlTexture luma = plane_texture(GL_RED, GL_R8, {128});
  GlTexture chroma = plane_texture(GL_RG, GL_RG8, {128, 255});
  dore::Scene scene;
  for (std::uint32_t matrix : {0u, 1u}) {
    dore::Surface surface;
    surface.luma = std::make_shared<GlTextureView>(luma.get());
    surface.chroma = std::make_shared<GlTextureView>(chroma.get());
    // Matrix 0 fills columns 0 to 3 and matrix 1 columns 4 to 7, so one draw shows both
    // conversions side by side.
    surface.bounds = rect(4.0f * matrix, 0, 4, 4).scale(1);
    surface.content_mask = window_context(8, 4).device_mask();
    surface.yuv_color_matrix_type = matrix;
    scene.insert_primitive(surface);
  }
  auto image = draw_and_read(*renderer, std::move(scene));
  // Green: 0.502 - 0.7141 * 0.498 for BT.601, 0.502 - 0.4681 * 0.498 for BT.709.
  EXPECT_NEAR(pixel_at(image, 1, 1).g, 37, 2);
  EXPECT_NEAR(pixel_at(image, 5, 1).g, 69, 2);
  // Red is 0.502 + 1.402 * 0.498 = 1.20 for BT.601, beyond full scale, so this also holds the
  // clamp to 255.
  EXPECT_EQ(pixel_at(image, 1, 1).r, 255);
}

}  // namespace
}  // namespace dore_linux::test

namespace dore_linux::test {
namespace {

TEST(RendererSurfaces, PicturesUploadedIntoASurfaceTextureAreDrawnInTheirColour) {
  auto renderer = offscreen_renderer(8, 8);
  auto texture = renderer->create_surface_texture({4, 4});
  ASSERT_TRUE(texture.has_value()) << texture.error().chain();
  // Full-range BT.601 red, then blue, into the same textures.
  struct Picture {
    std::uint8_t y, u, v;
    int r, g, b;
  };
  // The matrix type is left at its default, and the numbers need BT.601: green for the first
  // picture is 76 + 0.344 * 43 - 0.714 * 127 = 0, where BT.709 would give about 25.
  for (Picture picture : {Picture{76, 85, 255, 255, 0, 0}, Picture{29, 255, 107, 0, 0, 255}}) {
    std::vector<std::uint8_t> luma(16, picture.y);
    std::vector<std::uint8_t> chroma;
    // Chroma has half the resolution in each direction: 2 x 2 pairs, or 8 bytes, beside 16 bytes
    // of luma.
    for (int i = 0; i < 4; ++i) chroma.insert(chroma.end(), {picture.u, picture.v});
    ASSERT_TRUE((*texture)->upload({{4, 4}, luma, chroma}).has_value());
    dore::Scene scene;
    dore::Surface surface;
    surface.luma = (*texture)->luma_view();
    surface.chroma = (*texture)->chroma_view();
    surface.bounds = rect(2, 2, 4, 4).scale(1);
    surface.content_mask = window_context(8, 8).device_mask();
    scene.insert_primitive(surface);
    auto image = draw_and_read(*renderer, std::move(scene));
    Color8 centre = pixel_at(image, 4, 4);
    EXPECT_NEAR(centre.r, picture.r, 4);
    EXPECT_NEAR(centre.g, picture.g, 4);
    EXPECT_NEAR(centre.b, picture.b, 4);
  }
  // Three bytes are too few for either plane of a 4 x 4 picture, so upload has to return an error.
  std::vector<std::uint8_t> short_plane(3);
  EXPECT_FALSE((*texture)->upload({{4, 4}, short_plane, short_plane}).has_value());
}

}  // namespace
}  // namespace dore_linux::test
