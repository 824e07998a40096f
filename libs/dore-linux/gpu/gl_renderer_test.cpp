// The renderer's frame-level behaviour: buffer growth, resizing, skipped draws after a device
// change, and what it reports about the GPU.
#include "dore-linux/gpu/gl_renderer.h"

#include "dore-linux/gpu/pixel_test.h"

namespace dore_linux::test {
namespace {

dore::Scene quads(int count, dore::Hsla color) {
  dore::Scene scene;
  for (int i = 0; i < count; ++i) {
    // Each covers the last, so each gets its own draw order.
    scene.insert_primitive(dore::quad_primitive(dore::paint_quad_at(rect(0, 0, 8, 8), color), window_context(8, 8)));
  }
  return scene;
}

TEST(Renderer, InstanceBuffersGrowToThePowerOfTwoThatHoldsTheList) {
  auto renderer = offscreen_renderer(8, 8);
  // An unchecked downcast, valid as long as offscreen_renderer returns a GlRenderer; it gives
  // access to the buffers behind the interface.
  auto& gl = static_cast<GlRenderer&>(*renderer);
  EXPECT_EQ(gl.pipelines()->quad.buffer.capacity(), 64u);
  // One quad more than the 64 slots forces the step to 128. The 100 quads drawn next fit in that
  // and must not grow it again.
  draw_and_read(*renderer, quads(65, hsla(1, 0, 0)));
  EXPECT_EQ(gl.pipelines()->quad.buffer.capacity(), 128u);
  auto image = draw_and_read(*renderer, quads(100, hsla(0, 0, 1)));
  EXPECT_EQ(gl.pipelines()->quad.buffer.capacity(), 128u);
  // Blue shows that the second frame's instances were uploaded; the first frame was red.
  EXPECT_EQ(pixel_at(image, 4, 4), (Color8{0, 0, 255, 255}));
  // Each pipeline has its own buffer, so growth for quads leaves the one for shadows alone.
  EXPECT_EQ(gl.pipelines()->shadow.buffer.capacity(), 4u);
}

TEST(Renderer, ResizingToZeroGivesOnePixelAndTheNewSizeIsDrawn) {
  auto renderer = offscreen_renderer(8, 8);
  auto& gl = static_cast<GlRenderer&>(*renderer);
  // Only the zero side is raised to 1; the 5 is kept.
  ASSERT_TRUE(renderer->resize({{0}, {5}}));
  EXPECT_EQ(gl.size(), (dore::Size<std::int32_t>{1, 5}));
  ASSERT_TRUE(renderer->resize({{30}, {20}}));
  // Asking again for the current size has to succeed too.
  ASSERT_TRUE(renderer->resize({{30}, {20}}));
  dore::Scene scene;
  scene.insert_primitive(
      dore::quad_primitive(dore::paint_quad_at(rect(20, 10, 10, 10), hsla(0, 0, 0)), window_context(30, 20)));
  // The quad fills the bottom right corner, 20..30 by 10..20, wholly outside the first 8 x 8 size.
  // A stale viewport or a flipped image would miss it.
  auto image = draw_and_read(*renderer, std::move(scene));
  ASSERT_EQ(image.width, 30);
  ASSERT_EQ(image.height, 20);
  EXPECT_EQ(pixel_at(image, 25, 15), (Color8{0, 0, 0, 255}));
  EXPECT_EQ(pixel_at(image, 5, 5), (Color8{255, 255, 255, 255}));
}

TEST(Renderer, MovingToANewDeviceEmptiesTheAtlasAndSkipsDrawsUntilResumed) {
  auto renderer = offscreen_renderer(8, 8);
  auto& gl = static_cast<GlRenderer&>(*renderer);
  std::vector<std::uint8_t> pixels(4 * 4 * 4, 255);
  auto build = [&]() -> dore::AtlasBuildResult { return dore::AtlasUpload{{4, 4}, pixels}; };
  // Puts one tile in the atlas first, so the zero counts after the move show that it was emptied.
  ASSERT_TRUE(renderer->sprite_atlas()->get_or_insert_with(dore::ImageTileKey{1, 0}, build));
  EXPECT_EQ(gl.atlas()->tile_count(), 1u);

  auto fresh = create_offscreen_gpu_device();
  ASSERT_TRUE(fresh) << fresh.error().chain();
  ASSERT_TRUE(renderer->recreate(*fresh));
  EXPECT_TRUE(renderer->skips_draws());
  EXPECT_EQ(gl.atlas()->tile_count(), 0u);
  EXPECT_EQ(gl.atlas()->texture_count(dore::AtlasTextureKind::Polychrome), 0u);
  // A skipped draw still reports success, so a caller need not treat the pause as a failure.
  EXPECT_TRUE(renderer->draw(quads(1, hsla(1, 0, 0))));

  renderer->resume_drawing();
  EXPECT_FALSE(renderer->skips_draws());
  // The same renderer has to draw correctly with the new device, not merely accept the call.
  auto image = draw_and_read(*renderer, quads(1, hsla(1, 0, 0)));
  EXPECT_EQ(pixel_at(image, 3, 3), (Color8{255, 0, 0, 255}));
}

TEST(Renderer, ReportsTheGpuItDrawsWith) {
  auto renderer = offscreen_renderer(4, 4);
  auto specs = renderer->gpu_specs();
  ASSERT_TRUE(specs);
  EXPECT_FALSE(specs->device_name.empty());
  EXPECT_FALSE(specs->driver_info.empty());
  // The tests run on Mesa's software renderer.
  EXPECT_TRUE(specs->is_software_emulated) << specs->device_name;
  EXPECT_TRUE(renderer->is_subpixel_rendering_supported());
}

TEST(GpuSpecs, NamesVendorsByTheirPciId) {
  EXPECT_EQ(gpu_vendor_name(0x10DE), "NVIDIA Corporation");
  EXPECT_EQ(gpu_vendor_name(0x1002), "AMD Corporation");
  EXPECT_EQ(gpu_vendor_name(0x8086), "Intel Corporation");
  // Unknown ids appear in upper case hex without padding, so 0xABC keeps three digits.
  EXPECT_EQ(gpu_vendor_name(0x1234), "Unknown Vendor (ID: 0x1234)");
  EXPECT_EQ(gpu_vendor_name(0xABC), "Unknown Vendor (ID: 0xABC)");
  // One path exists but is not a DRM node and the other does not exist; both yield no vendor.
  EXPECT_FALSE(pci_vendor_of_drm_node("/dev/null"));
  EXPECT_FALSE(pci_vendor_of_drm_node("/no/such/node"));
}

}  // namespace
}  // namespace dore_linux::test
