// Text in a family that only an added font file provides, drawn through the platform's real GPU
// renderer into a window on the test X server: the file added as borrowed static bytes (used in
// place) draws exactly what an owned copy of it draws, and the text system keeps the owned copy
// alive after the caller drops its own.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "assets/sets/fonts.h"
#include "dore-linux/gpu/pixel_test.h"
#include "dore-linux/test_support/framework_window.h"
#include "dore/div/div.h"
#include "dore/window/window.h"

namespace dore_linux {
namespace {

using test::Color8;

constexpr int kWidth = 420;
constexpr int kHeight = 60;

dore::AnyElement line() {
  dore::Div text = dore::div().absolute_at(8, 4).child(std::string("Vantrel AI Chat, 0123 fig."));
  dore::TextStyleRefinement& style = text.style().text;
  style.font_family = dore::SharedString::from_static("IBM Plex Serif");
  style.font_size = dore::FixedLength::pixels(28);
  style.line_height = dore::RelativeLength::pixels(48);
  style.color = dore::Hsla::black();
  return dore::into_any_element(
      dore::div().size(float(kWidth), float(kHeight)).bg(dore::Hsla::white()).child(std::move(text)));
}

std::size_t inked_pixels(const RgbaImage& image) {
  std::size_t inked = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) inked += test::pixel_at(image, x, y).r < 128;
  }
  return inked;
}

// What a window drawing the line shows, after `add` has handed the text system its fonts.
std::optional<RgbaImage> drawn(const std::function<void(dore::App&)>& add) {
  test::PlatformFixture fixture(LinuxPlatformOptions{});
  test::FrameworkWindow framework(
      fixture, test::window_at(20, 20, float(kWidth), float(kHeight)), [](dore::Window&) { return line(); }, add);
  if (framework.id == XCB_NONE) return std::nullopt;
  const XConnection& x = *fixture.platform->core()->x;
  RgbaImage shown;
  bool drew = fixture.wait_for([&] {
    shown = test::window_pixels(x, framework.id, kWidth, kHeight);
    return shown.width == kWidth && test::pixel_at(shown, 0, 0) == (Color8{255, 255, 255, 255}) &&
           inked_pixels(shown) > 200;
  });
  if (!drew) return std::nullopt;
  return shown;
}

std::span<const std::uint8_t> plex_serif() {
  return *assets::sets::fonts().find("fonts/ibm-plex-serif/IBMPlexSerif-Regular.ttf");
}

TEST(AddedFonts, BorrowedStaticBytesDrawWhatAnOwnedCopyDraws) {
  auto borrowed = drawn([](dore::App& app) {
    dore::AssetBytes files[] = {dore::AssetBytes::borrowed(plex_serif())};
    ASSERT_TRUE(app.platform().text_system()->add_fonts(files));
  });
  auto owned = drawn([](dore::App& app) {
    std::vector<dore::AssetBytes> files;
    files.push_back(dore::AssetBytes::owned({plex_serif().begin(), plex_serif().end()}));
    ASSERT_TRUE(app.platform().text_system()->add_fonts(files));
    // The caller's handle goes; the text system's keeps the bytes.
    files.clear();
  });
  auto without = drawn([](dore::App&) {});
  ASSERT_TRUE(borrowed && owned && without) << "a window never showed its text";

  EXPECT_TRUE(borrowed->pixels == owned->pixels) << "borrowed and owned bytes draw alike";
  EXPECT_FALSE(borrowed->pixels == without->pixels) << "the line is drawn in the added family, not a fallback";
}

}  // namespace
}  // namespace dore_linux
