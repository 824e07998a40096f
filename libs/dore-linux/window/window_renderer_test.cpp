// A window's renderer as the platform drives it, with GPU stand-ins made by the test: sizes,
// draws, and the recovery after the device is lost.
#include <gtest/gtest.h>

#include "dore-linux/test_support/platform_fixture.h"
#include "dore/scene/scene.h"

namespace dore_linux {
namespace {

using dore::PhysicalPixels;
using dore::Pixels;

// A device whose loss the test switches on by hand through lost. It names no visual for the
// window.
struct FakeDevice final : GpuDevice {
  bool lost = false;
  bool is_lost() override { return lost; }
  std::optional<std::uint32_t> window_visual(bool) override { return std::nullopt; }
};

// Shared between the test and the renderers, because a renderer belongs to its window and the test
// has no other handle on it. fail_resize is set by the test; the other members are records it
// reads.
struct RendererLog {
  int draws = 0;
  std::vector<dore::Size<PhysicalPixels>> resizes;
  std::vector<std::shared_ptr<GpuDevice>> recreated_on;
  bool fail_resize = false;
  int resumes = 0;
  std::vector<X11WindowTarget> targets;
};

struct FakeRenderer final : WindowRenderer {
  explicit FakeRenderer(std::shared_ptr<RendererLog> log) : log(std::move(log)) {}
  vara::Result<void> draw(const dore::Scene&) override {
    ++log->draws;
    return {};
  }
  vara::Result<void> resize(dore::Size<PhysicalPixels> size) override {
    // Recorded before the failure is decided, so a failed resize appears in the log as well.
    log->resizes.push_back(size);
    if (log->fail_resize) return vara::fail("out of GPU memory");
    return {};
  }
  vara::Result<void> recreate(std::shared_ptr<GpuDevice> device) override {
    log->recreated_on.push_back(std::move(device));
    // From here skips_draws answers true until resume_drawing is called, which lets a test see
    // whether the window ends the pause after moving to a new device.
    skipping = true;
    return {};
  }
  std::shared_ptr<dore::PlatformAtlas> sprite_atlas() override { return nullptr; }
  bool is_subpixel_rendering_supported() const override { return false; }
  bool skips_draws() const override { return skipping; }
  void resume_drawing() override {
    skipping = false;
    ++log->resumes;
  }
  std::optional<GpuSpecs> gpu_specs() const override { return std::nullopt; }
  std::shared_ptr<RendererLog> log;
  bool skipping = false;
};

// Supplies the platform's two GPU factories and keeps what they made. The factories capture this,
// so a Gpu has to outlive the fixture built from its options; the tests declare it first for that
// reason.
struct Gpu {
  std::shared_ptr<RendererLog> log = std::make_shared<RendererLog>();
  // In order of creation: index 0 is the device made first, index 1 its replacement. Holding
  // shared ownership keeps a lost device alive, so pointers can still be compared after the
  // platform lets go of it.
  std::vector<std::shared_ptr<FakeDevice>> devices;
  bool fail_renderer = false;

  LinuxPlatformOptions options() {
    LinuxPlatformOptions options;
    options.create_gpu_device = [this](void*, int) -> vara::Result<std::shared_ptr<GpuDevice>> {
      devices.push_back(std::make_shared<FakeDevice>());
      return std::shared_ptr<GpuDevice>(devices.back());
    };
    options.create_window_renderer =
        [this](std::shared_ptr<GpuDevice>,
               const X11WindowTarget& target) -> vara::Result<std::unique_ptr<WindowRenderer>> {
      // Read when a window is being opened, not when the options are built. A refused renderer
      // leaves no entry in targets.
      if (fail_renderer) return vara::fail("no EGL surface");
      log->targets.push_back(target);
      return std::unique_ptr<WindowRenderer>(std::make_unique<FakeRenderer>(log));
    };
    return options;
  }
};

TEST(WindowRenderer, IsMadeForTheXWindowAndFollowsItsSize) {
  Gpu gpu;
  test::PlatformFixture fixture(gpu.options());
  test::RecordingWindow window(fixture, test::window_at(10, 10, 200, 100));
  ASSERT_EQ(gpu.log->targets.size(), 1u);
  EXPECT_EQ(gpu.log->targets[0].window, window.id());
  EXPECT_EQ(gpu.log->targets[0].size, (dore::Size<PhysicalPixels>{PhysicalPixels{200}, PhysicalPixels{100}}));
  EXPECT_FALSE(gpu.log->targets[0].transparent);
  // The request is in logical pixels and the renderer hears physical ones; the numbers match
  // because the scale here is 1.
  window.window().resize({Pixels{240}, Pixels{120}});
  ASSERT_TRUE(fixture.wait_for([&] { return !gpu.log->resizes.empty(); }));
  EXPECT_EQ(gpu.log->resizes.back(), (dore::Size<PhysicalPixels>{PhysicalPixels{240}, PhysicalPixels{120}}));
  dore::Scene scene;
  window.window().draw(scene);
  EXPECT_EQ(gpu.log->draws, 1);
}

TEST(WindowRenderer, ALostDeviceIsRecreatedAndEveryWindowRedrawsOnTheNewOne) {
  Gpu gpu;
  test::PlatformFixture fixture(gpu.options());
  test::RecordingWindow window(fixture, test::window_at(10, 10, 200, 100));
  ASSERT_TRUE(window.wait_until_active());
  ASSERT_EQ(gpu.devices.size(), 1u);
  // The platform holds this same object, so its next is_lost call sees the change.
  gpu.devices[0]->lost = true;
  dore::Scene scene;
  window.window().draw(scene);  // the draw finds the device reset
  // Searches all recorded frames, as the forced one arrives among ordinary ones.
  auto forced = [&] {
    return std::any_of(window.frames.begin(), window.frames.end(), [](const auto& f) { return f.force_render; });
  };
  ASSERT_TRUE(fixture.wait_for(forced));
  // The replacement starts with lost false, so one loss leads to one new device and the count
  // stops at two.
  ASSERT_EQ(gpu.devices.size(), 2u);
  ASSERT_EQ(gpu.log->recreated_on.size(), 1u);
  EXPECT_EQ(gpu.log->recreated_on[0], gpu.devices[1]) << "the renderer moves onto the new device";
  EXPECT_EQ(gpu.log->resumes, 1) << "the forced frame ends its skipping of draws";
}

TEST(WindowRenderer, AFailedResizeRecreatesTheDevice) {
  Gpu gpu;
  test::PlatformFixture fixture(gpu.options());
  test::RecordingWindow window(fixture, test::window_at(10, 10, 200, 100));
  ASSERT_TRUE(window.wait_until_active());
  // Set after the window is open, so that the failure meets the resize below. The device itself
  // never reports a loss in this test: the failed resize alone has to bring about the replacement.
  gpu.log->fail_resize = true;
  window.window().resize({Pixels{220}, Pixels{110}});
  ASSERT_TRUE(fixture.wait_for([&] { return gpu.log->recreated_on.size() == 1; }));
  EXPECT_EQ(gpu.devices.size(), 2u);
  EXPECT_EQ(window.resizes.back(), (dore::Size<Pixels>{Pixels{220}, Pixels{110}})) << "the framework still hears of it";
}

TEST(WindowRenderer, AWindowWhoseRendererCannotBeMadeDoesNotOpen) {
  Gpu gpu;
  // Has to be set before open_window, which is where the renderer factory is called.
  gpu.fail_renderer = true;
  test::PlatformFixture fixture(gpu.options());
  auto opened = fixture.platform->open_window(dore::WindowId{1, 1}, test::window_at(10, 10, 200, 100));
  // Fatal, because the next check reads the error, which exists only if opening failed.
  ASSERT_FALSE(opened);
  // The chain puts the platform's context in front of the factory's own message.
  EXPECT_EQ(opened.error().chain(), "Creating GPU renderer: no EGL surface");
  // A failed open must not leave a half-made window in the platform's list.
  EXPECT_TRUE(fixture.platform->core()->open_windows().empty());
}

TEST(WindowRenderer, WithoutAGpuAWindowDrawsNothingAndRasterisesNothing) {
  // Built without options, so no device or renderer factory is supplied by the test.
  test::PlatformFixture fixture;
  test::RecordingWindow window(fixture, test::window_at(10, 10, 200, 100));
  dore::Scene scene;
  window.window().draw(scene);
  int builds = 0;
  auto tile =
      window.window().sprite_atlas()->get_or_insert_with(dore::ImageTileKey{1, 0}, [&]() -> dore::AtlasBuildResult {
        // The builder would return an empty result anyway, so an empty tile does not show whether
        // it ran; this counter does.
        ++builds;
        return std::optional<dore::AtlasUpload>();
      });
  // Two layers: the lookup itself succeeds, but the tile inside it is absent.
  ASSERT_TRUE(tile);
  EXPECT_FALSE(tile->has_value());
  EXPECT_EQ(builds, 0);
}

}  // namespace
}  // namespace dore_linux
