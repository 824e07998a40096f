/*
 * Drives image and SVG elements through a test window and checks what reaches the scene and the
 * sprite atlas. Each window test passes a builder that makes the element tree anew when the view
 * renders, then moves the fake clock or runs queued work, draws frames and reads the rendered
 * sprites. Values captured by reference or through shared pointers let a test change the source
 * between frames. Probe elements log their phases, which shows whether a placeholder was laid out
 * or painted.
 */
#include "dore/img/img.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "dore/div/div.h"
#include "dore/element/drawable.h"
#include "dore/image/asset_source.h"
#include "dore/svg/svg_element.h"
#include "dore/test_support/probe_element.h"

namespace dore {
namespace {

using test::WindowFixture;

// Makes one frame per delay, all with the same size and bytes, so frames differ only by index and
// delay. The default list holds a single frame. The scale factor of 1 makes pixel sizes equal
// logical sizes.
std::shared_ptr<const RenderImage> solid_image(std::uint32_t w, std::uint32_t h,
                                               std::vector<FrameDelay> delays = {{}}) {
  std::vector<ImageFrame> frames;
  for (FrameDelay delay : delays) {
    ImageFrame frame;
    frame.width = w;
    frame.height = h;
    frame.pixels.assign(std::size_t(w) * h * 4, 200);
    frame.delay = delay;
    frames.push_back(std::move(frame));
  }
  return std::make_shared<const RenderImage>(std::move(frames), 1.0f);
}

// Leaves the width unset, so the element has to derive it from the image.
StyleRefinement refinement_of_height(float height) {
  StyleRefinement refinement;
  refinement.size.height = Length::pixels(height);
  return refinement;
}

// Reads the scene of the frame rendered last, so it must be called again after drawing another
// frame.
const std::vector<PolychromeSprite>& sprites(WindowFixture& f) {
  return f.window->rendered_frame().scene.polychrome_sprites();
}

DeviceBounds device(float x, float y, float w, float h) {
  return {{DeviceUnits{x}, DeviceUnits{y}}, {DeviceUnits{w}, DeviceUnits{h}}};
}

// ---- Layout and painting ----

TEST(ImgElement, AutoWidthFollowsTheImageAspect) {
  // The image is four times as wide as high, so a height of 20 must give a width of 80.
  auto image = solid_image(40, 10);
  WindowFixture f([&](Window&, App&) {
    return into_any_element(img(ImageOrigin::rendered(image)).fit(ImageFit::Fill).style(refinement_of_height(20)));
  });
  ASSERT_EQ(sprites(f).size(), 1u);
  EXPECT_EQ(sprites(f)[0].bounds, device(0, 0, 80, 20));
  // The atlas key is the image id plus the frame index. Matching tile ids prove that the sprite
  // draws this image's frame 0.
  auto tile = f.platform_window->atlas().tile(ImageTileKey{image->id(), 0});
  ASSERT_TRUE(tile);
  EXPECT_EQ(sprites(f)[0].tile.tile_id, tile->tile_id);
}

TEST(ImgElement, InteractivityPaintsItsStyleBeneathTheImage) {
  auto image = solid_image(4, 4);
  WindowFixture f([&](Window&, App&) {
    StyleRefinement style;
    style.background = Background{Hsla{0, 1, 0.5f, 1}};
    return into_any_element(img(ImageOrigin::rendered(image)).style(style));
  });
  const Scene& scene = f.window->rendered_frame().scene;
  ASSERT_EQ(scene.quads().size(), 1u);
  ASSERT_EQ(sprites(f).size(), 1u);
  // A lower order is drawn first, so the background quad lies beneath the image.
  EXPECT_LT(scene.quads()[0].order, sprites(f)[0].order);
}

TEST(ImgElement, DeviceBoundsFloorTheOriginAndCeilTheSize) {
  auto image = solid_image(10, 10);
  WindowFixture f(
      [&](Window&, App&) {
        StyleRefinement style;
        // At scale factor 2, 10.3 logical pixels are 20.6 device pixels, which no whole-pixel
        // sprite matches exactly.
        style.size.width = Length::pixels(10.3f);
        style.size.height = Length::pixels(10.3f);
        return into_any_element(img(ImageOrigin::rendered(image)).fit(ImageFit::Fill).style(style));
      },
      {Pixels{800}, Pixels{600}}, 2.0f);
  ASSERT_EQ(sprites(f).size(), 1u);
  EXPECT_EQ(sprites(f)[0].bounds.origin, (Point<DeviceUnits>{DeviceUnits{0}, DeviceUnits{0}}));
  EXPECT_GE(sprites(f)[0].bounds.size.width.value, 20.0f);
  // A value equal to its own ceiling is whole. Together with the lower bound of 20 this checks the
  // rounding without fixing the exact width.
  EXPECT_EQ(sprites(f)[0].bounds.size.width.value, std::ceil(sprites(f)[0].bounds.size.width.value));
}

struct CountingAssets final : AssetSource {
  // load is const, but the counter sits behind a pointer and can still be raised. It is atomic, so
  // counting also holds if a load runs on another thread.
  std::shared_ptr<std::atomic<int>> loads = std::make_shared<std::atomic<int>>(0);
  vara::Result<std::optional<AssetBytes>> load(std::string_view path) const override {
    ++*loads;
    if (path != "pictures/wide.svg") return std::nullopt;
    // The bytes are handed out as borrowed, so they need static storage to outlive the call.
    static constexpr std::string_view svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect width="40" height="20"/></svg>)";
    return AssetBytes::borrowed({reinterpret_cast<const std::uint8_t*>(svg.data()), svg.size()});
  }
};

TEST(ImgElement, ConcurrentRequestsShareOneLoadAndShowTheSvgAtItsIntrinsicSize) {
  auto assets = std::make_shared<CountingAssets>();
  WindowFixture f([&](Window&, App& app) {
    // The builder runs again on later renders; the comparison keeps it from installing the same
    // source each time.
    if (app.asset_source() != assets) app.set_asset_source(assets);
    std::vector<AnyElement> children;
    children.push_back(
        into_any_element(img(ImageOrigin::resource(Resource::embedded("pictures/wide.svg"))).fit(ImageFit::Fill)));
    children.push_back(
        into_any_element(img(ImageOrigin::resource(Resource::embedded("pictures/wide.svg"))).fit(ImageFit::Fill)));
    return into_any_element(test::Probe("root", std::make_shared<test::ProbeLog>(), Style{}, std::move(children)));
  });
  EXPECT_TRUE(sprites(f).empty());  // still loading
  // Runs the queued load to its end, so that the next frame finds the image.
  f.platform->dispatcher().run_until_parked();
  f.frame({false, true});
  // Two elements ask for the same path, and each resolves its source in both layout and paint, yet
  // the asset is read once.
  EXPECT_EQ(assets->loads->load(), 1);
  ASSERT_EQ(sprites(f).size(), 2u);
  // 80 × 40 pixels at scale factor 2: 40 × 20 logical pixels, the SVG's own size.
  EXPECT_EQ(sprites(f)[0].bounds.size, (Size<DeviceUnits>{DeviceUnits{40}, DeviceUnits{20}}));
  // Both sprites use one tile, and the atlas was filled once, so the upload is shared as well as
  // the load.
  EXPECT_EQ(sprites(f)[0].tile.tile_id, sprites(f)[1].tile.tile_id);
  EXPECT_EQ(f.platform_window->atlas().builds(), 1);
}

TEST(ImgElement, SvgFileShowsAtItsIntrinsicSizeOnceLoaded) {
  // The process id keeps test processes that run at the same time from using one file.
  auto path = std::filesystem::temp_directory_path() / ("dore-img-" + std::to_string(::getpid()) + ".svg");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // window first asks for it.
  std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="12"/>)";
  WindowFixture f([&](Window&, App&) {
    return into_any_element(img(ImageOrigin::resource(Resource::file(path.string()))).fit(ImageFit::Fill));
  });
  // The finished load notifies the view at its window's next frame; no forced frame needed.
  int renders = f.renders();
  f.platform->dispatcher().run_until_parked();
  EXPECT_EQ(f.renders(), renders) << "not before the next frame";
  f.frame();
  // Exactly one more render shows that the load itself marked the view for redrawing.
  EXPECT_EQ(f.renders(), renders + 1);
  // The file goes before the assertion below, which would leave the test early on failure.
  std::filesystem::remove(path);
  ASSERT_EQ(sprites(f).size(), 1u);
  EXPECT_EQ(sprites(f)[0].bounds.size, (Size<DeviceUnits>{DeviceUnits{30}, DeviceUnits{12}}));
}

// ---- Image caches ----

// Answers every resource with its own image and records which resources it was asked for.
struct RecordingCache final : ImageCache {
  explicit RecordingCache(std::shared_ptr<const RenderImage> image) : image(std::move(image)) {}
  std::optional<ImageLoadResult> load(const Resource& resource, Window&, App&) override {
    // std::get throws for any other kind of resource, so this cache serves embedded ones only.
    asked.push_back(std::get<resource::Embedded>(resource.value).path.str());
    return ImageLoadResult(image);
  }
  std::shared_ptr<const RenderImage> image;
  std::vector<std::string> asked;
};

TEST(ImgElement, UsesItsOwnCacheElseTheInnermostOneAContainerPutInForce) {
  auto outer = std::make_shared<RecordingCache>(solid_image(10, 10));
  auto inner = std::make_shared<RecordingCache>(solid_image(20, 10));
  auto own = std::make_shared<RecordingCache>(solid_image(30, 10));
  auto picture = [](std::string_view name) {
    return img(ImageOrigin::resource(Resource::embedded(name))).fit(ImageFit::Fill).style(refinement_of_height(10));
  };
  // Picture a sits directly in the outer container, b under the inner cache, c under the inner
  // cache but with its own, and d in a container whose cache is null.
  WindowFixture f([&](Window&, App&) {
    return into_any_element(
        div()
            .flex_col()
            .image_cache([outer](Window&, App&) { return outer; })
            .child(picture("a"))
            .child(div().image_cache([inner](Window&, App&) { return inner; }).child(picture("b")))
            .child(div().image_cache([inner](Window&, App&) { return inner; }).child(picture("c").image_cache(own)))
            .child(div().image_cache([](Window&, App&) { return std::shared_ptr<ImageCache>(); }).child(picture("d"))));
  });
  EXPECT_FALSE(f.window->image_cache()) << "the stack is empty between frames";
  // The checks ask for more than zero rather than an exact count, because an element consults its
  // cache in layout and again in paint.
  auto asked_for = [](const RecordingCache& cache, const std::string& name) {
    return std::count(cache.asked.begin(), cache.asked.end(), name);
  };
  EXPECT_GT(asked_for(*outer, "a"), 0);
  EXPECT_GT(asked_for(*inner, "b"), 0);
  EXPECT_EQ(asked_for(*outer, "b"), 0);
  EXPECT_GT(asked_for(*own, "c"), 0);
  EXPECT_EQ(asked_for(*inner, "c"), 0);
  EXPECT_GT(asked_for(*outer, "d"), 0) << "a container without a cache leaves the outer one in force";
  // Each picture shows its cache's image: widths follow the aspect of 10, 20, 30 and 10 pixels.
  std::vector<float> widths;
  // Sprites come in the order the pictures are drawn, a to d, so the list of widths also tells
  // which cache answered for which picture.
  for (const PolychromeSprite& sprite : sprites(f)) widths.push_back(sprite.bounds.size.width.value);
  EXPECT_EQ(widths, (std::vector<float>{10, 20, 30, 10}));
}

// ---- Loading placeholder and fallback ----

struct PendingSource {
  // An empty optional means still loading. The origin copies the pointer, not the answer, so a
  // test can finish or fail the load after the element was built.
  std::shared_ptr<std::optional<ImageLoadResult>> answer = std::make_shared<std::optional<ImageLoadResult>>();
  ImageOrigin origin() const {
    return ImageOrigin::custom([answer = answer](Window&, App&) { return *answer; });
  }
};

// The probe logs each phase as text, such as "layout loading". The log grows over frames, so a
// match may come from an earlier one unless the log is cleared.
bool laid_out(const test::ProbeLog& log, const std::string& name) {
  return std::find(log.phases.begin(), log.phases.end(), "layout " + name) != log.phases.end();
}

TEST(ImgElement, LoadingElementShowsOnlyAfterTheDelay) {
  PendingSource source;
  auto log = std::make_shared<test::ProbeLog>();
  WindowFixture f([&](Window&, App&) {
    // The id is needed here: without kept state the element has no start time to measure the delay
    // from and shows no loading element.
    return into_any_element(
        img(source.origin()).id(ElementId::name(SharedString("picture"))).with_loading([log](Window&, App&) {
          return into_any_element(test::Probe("loading", log, test::sized(5, 5)));
        }));
  });
  f.platform->dispatcher().advance_clock(std::chrono::milliseconds(150));
  // Draws a frame at 150 ms although nothing asked for one, to show that a redraw alone does not
  // bring the loading element early.
  f.frame({false, true});
  EXPECT_FALSE(laid_out(*log, "loading"));
  // The delay task redraws the view by itself once 200 ms have passed.
  f.platform->dispatcher().advance_clock(std::chrono::milliseconds(100));
  // The clock is now at 250 ms. This plain frame renders only if the delay task has notified the
  // view.
  f.frame();
  EXPECT_TRUE(laid_out(*log, "loading"));

  // Loaded: the image replaces the placeholder.
  *source.answer = ImageLoadResult(solid_image(4, 4));
  // Without clearing, the earlier layout entry would still be found and the next check would fail.
  log->phases.clear();
  // Changing the shared answer notifies nobody, so the redraw has to be requested.
  f.frame({false, true});
  EXPECT_FALSE(laid_out(*log, "loading"));
  EXPECT_EQ(sprites(f).size(), 1u);
}

TEST(ImgElement, FailedLoadShowsTheFallback) {
  PendingSource source;
  *source.answer = ImageLoadResult(tl::unexpected(ImageLoadError::decode("bad")));
  auto log = std::make_shared<test::ProbeLog>();
  WindowFixture f([&](Window&, App&) {
    // No id is given, which shows that the fallback does not depend on kept state.
    return into_any_element(img(source.origin()).with_fallback([log](Window&, App&) {
      return into_any_element(test::Probe("fallback", log, test::sized(5, 5)));
    }));
  });
  // Looking for the paint entry, not just the layout one, covers the placeholder's whole way from
  // layout through prepaint to paint.
  EXPECT_NE(std::find(log->phases.begin(), log->phases.end(), "paint fallback"), log->phases.end());
  EXPECT_TRUE(sprites(f).empty());
}

// ---- Animation ----

TEST(ImgElement, AnimatedImageAdvancesAtMostOneFramePerDrawAndNeverEarly) {
  // Three frames of 100/1, that is 100 ms each.
  auto image = solid_image(2, 2, {{100, 1}, {100, 1}, {100, 1}});
  WindowFixture f([&](Window&, App&) {
    return into_any_element(img(ImageOrigin::rendered(image)).id(ElementId::name(SharedString("anim"))));
  });
  // The frames have identical pixels, so the one on screen is found by looking up the last
  // sprite's tile in the atlas and reading the frame index from its key.
  auto shown = [&] {
    for (const auto& entry : f.platform_window->atlas().entries()) {
      if (entry.tile.tile_id == sprites(f).back().tile.tile_id) return std::get<ImageTileKey>(entry.key).frame_index;
    }
    // Lies outside the three valid indices, so a sprite without an atlas entry fails the
    // comparison.
    return std::size_t(99);
  };
  EXPECT_EQ(shown(), 0u);
  struct Step {
    int advance_ms;
    std::size_t frame;
  };
  // The draws fall at 50, 100, 199, 200, 700 and 700 ms. At 199 the second frame still has 1 ms
  // left. At 700 the element steps once, to frame 0, and its clock moves only to 300, so the next
  // draw steps again although no time has passed.
  for (Step step : {Step{50, 0}, Step{50, 1}, Step{99, 1}, Step{1, 2}, Step{500, 0}, Step{0, 1}}) {
    f.platform->dispatcher().advance_clock(std::chrono::milliseconds(step.advance_ms));
    f.frame();  // the element asked for the next animation frame
    EXPECT_EQ(shown(), step.frame) << "after " << step.advance_ms << " ms";
  }
}

TEST(ImgElement, ASourceWithFewerFramesUnderTheSameIdStartsFromItsFirstFrame) {
  auto long_animation = solid_image(2, 2, {{10, 1}, {10, 1}, {10, 1}});
  auto short_animation = solid_image(2, 2, {{10, 1}, {10, 1}});
  // The builder captures this variable by reference, so assigning to it swaps the image while the
  // element id stays the same.
  std::shared_ptr<const RenderImage> source = long_animation;
  WindowFixture f([&](Window&, App&) {
    return into_any_element(img(ImageOrigin::rendered(source)).id(ElementId::name(SharedString("anim"))));
  });
  // Two steps of 10 ms bring the kept index to 2, the last frame of the long animation.
  for (int i = 0; i < 2; ++i) {
    f.platform->dispatcher().advance_clock(std::chrono::milliseconds(10));
    f.frame();
  }
  source = short_animation;  // the state still points at frame 2
  // The index 2 wraps to 2 % 2 = 0 in the two-frame image. One millisecond is less than the 10 ms
  // delay, so the frame does not advance further and 0 must be shown.
  f.platform->dispatcher().advance_clock(std::chrono::milliseconds(1));
  f.window->refresh();
  f.frame();
  ASSERT_FALSE(sprites(f).empty());
  EXPECT_TRUE(f.platform_window->atlas().tile(ImageTileKey{short_animation->id(), 0}));
  EXPECT_EQ(sprites(f).back().tile.tile_id,
            f.platform_window->atlas().tile(ImageTileKey{short_animation->id(), 0})->tile_id);
}

// ---- Svg ----

struct IconAssets final : AssetSource {
  vara::Result<std::optional<AssetBytes>> load(std::string_view path) const override {
    // An empty optional reports a missing asset as a normal answer, not as an error.
    if (path != "icons/square.svg") return std::nullopt;
    static constexpr std::string_view svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>)";
    return AssetBytes::borrowed({reinterpret_cast<const std::uint8_t*>(svg.data()), svg.size()});
  }
};

StyleRefinement square_refinement(float side) {
  StyleRefinement style;
  style.size.width = Length::pixels(side);
  style.size.height = Length::pixels(side);
  return style;
}

TEST(SvgElement, RasterisesAtTwiceTheDeviceSizeAndDrawsCentred) {
  WindowFixture f(
      [&](Window&, App& app) {
        // The builder creates a new source object, so it checks the installed one by type;
        // comparing pointers would not work here.
        if (!dynamic_cast<const IconAssets*>(app.asset_source().get()))
          app.set_asset_source(std::make_shared<IconAssets>());
        return into_any_element(svg().path(SharedString("icons/square.svg")).style(square_refinement(16)));
      },
      {Pixels{800}, Pixels{600}}, 1.5f);
  f.frame({false, true});
  const auto& monochrome = f.window->rendered_frame().scene.monochrome_sprites();
  ASSERT_EQ(monochrome.size(), 1u);
  // A side of 16 at scale factor 1.5 gives 24 device pixels; the tile looked up below is twice
  // that, 48.
  EXPECT_EQ(monochrome[0].bounds, device(0, 0, 24, 24));
  auto tile = f.platform_window->atlas().tile(SvgTileKey{SharedString("icons/square.svg"), {48, 48}});
  ASSERT_TRUE(tile);
  EXPECT_EQ(tile->bounds.size, (Size<PhysicalPixels>{PhysicalPixels{48}, PhysicalPixels{48}}));
  // The element sets no colour of its own, so the sprite takes the window's text colour.
  EXPECT_EQ(monochrome[0].color, f.window->text_style().color);
}

TEST(SvgElement, NothingToDrawWithoutAPathOrWithAMissingAsset) {
  WindowFixture f([&](Window&, App&) {
    std::vector<AnyElement> children;
    // Without a path there is nothing to look up, so this child must not reach the atlas at all;
    // the next one does, and finds no asset.
    children.push_back(into_any_element(svg().style(square_refinement(10))));
    children.push_back(into_any_element(svg().path(SharedString("icons/none.svg")).style(square_refinement(10))));
    return into_any_element(test::Probe("root", std::make_shared<test::ProbeLog>(), Style{}, std::move(children)));
  });
  EXPECT_TRUE(f.window->rendered_frame().scene.monochrome_sprites().empty());
  EXPECT_EQ(f.platform_window->atlas().builds(), 1);  // only the missing asset was asked for
}

TEST(SvgElement, ExternalFileIsReadThroughTheAssetCache) {
  auto path = std::filesystem::temp_directory_path() / ("dore-icon-" + std::to_string(::getpid()) + ".svg");
  std::ofstream(path)
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)";
  WindowFixture f([&](Window&, App&) {
    return into_any_element(svg().external_path(SharedString(path.string())).style(square_refinement(10)));
  });
  EXPECT_TRUE(f.window->rendered_frame().scene.monochrome_sprites().empty());  // pending
  // Lets the file read finish, so the following frame can draw the icon. The file may be removed
  // only after that.
  f.platform->dispatcher().run_until_parked();
  f.frame();
  std::filesystem::remove(path);
  const auto& monochrome = f.window->rendered_frame().scene.monochrome_sprites();
  ASSERT_EQ(monochrome.size(), 1u);
  // The drawing is 4 × 4, but the sprite takes its size from the style.
  EXPECT_EQ(monochrome[0].bounds, device(0, 0, 10, 10));
}

TEST(SvgElement, TransformationTurnsAboutTheCentre) {
  Bounds<Pixels> bounds{{Pixels{10}, Pixels{10}}, {Pixels{20}, Pixels{20}}};
  SvgTransform half;
  half.scale = {0.5f, 0.5f};
  // The bounds are logical and the matrix works in device pixels, hence the scale factor of 2.
  PaintTransform matrix = svg_matrix(half, bounds, 2.0f);
  // The centre (20, 20) logical, (40, 40) device, stays put; a corner moves halfway in.
  using P = Point<DeviceUnits>;
  EXPECT_EQ(matrix.apply(P{DeviceUnits{40}, DeviceUnits{40}}), (P{DeviceUnits{40}, DeviceUnits{40}}));
  // The corner lies 20 from the centre on each axis; halving gives 40 - 10 = 30.
  EXPECT_EQ(matrix.apply(P{DeviceUnits{20}, DeviceUnits{20}}), (P{DeviceUnits{30}, DeviceUnits{30}}));
  // Without a transformation the matrix must leave points alone, with no shift left over from the
  // centring.
  EXPECT_TRUE(svg_matrix(std::nullopt, bounds, 2.0f).is_identity());
}

}  // namespace
}  // namespace dore
