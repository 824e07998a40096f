// The platform with its real GPU and text system: a framework window on the test server draws a
// scene of quads, a shadow, a path, an underline, a gradient and shaped text with a colour emoji,
// and follows its window's size; what the X server shows in the window is read back and checked.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>

#include "dore-linux/gpu/pixel_test.h"
#include "dore-linux/test_support/framework_window.h"
#include "dore-linux/test_support/platform_fixture.h"
#include "dore-linux/text/linux_text_system.h"
#include "dore-linux/x11/connection.h"
#include "dore/div/div.h"
#include "dore/path/path_builder.h"
#include "dore/test_support/probe_element.h"
#include "dore/window/window.h"

namespace dore_linux {
namespace {

using dore::px;
using test::Color8;
using test::hsla;

constexpr int kWidth = 240;
constexpr int kHeight = 120;
constexpr std::string_view kText = "office \xF0\x9F\x9F\xA8";  // U+1F7E8, a yellow square DejaVu Sans lacks
constexpr float kTextLeft = 10;
constexpr float kTextTop = 64;
constexpr float kFontSize = 24;

RgbaImage window_pixels(const XConnection& x, xcb_window_t window, int width = kWidth, int height = kHeight) {
  return test::window_pixels(x, window, width, height);
}

using test::FrameworkWindow;

dore::Div styled(dore::Div div, const std::function<void(dore::StyleRefinement&)>& style) {
  style(div.style());
  return div;
}

// The framework's tree of the scene; the probe paints what no element stands for.
dore::AnyElement scene_tree() {
  auto probe_log = std::make_shared<dore::test::ProbeLog>();
  dore::test::Probe shapes("shapes", probe_log, dore::test::sized(1, 1));
  shapes.on_paint = [](const std::optional<dore::UniqueElementId>&, dore::Window& window, dore::App&) {
    dore::PathBuilder triangle = dore::PathBuilder::fill();
    triangle.move_to({px(150), px(10)});
    triangle.line_to({px(200), px(10)});
    triangle.line_to({px(175), px(45)});
    triangle.close();
    if (auto path = triangle.build()) window.paint_path(std::move(*path), dore::QuadBackground::solid(hsla(1, 0, 1)));
    window.paint_underline({px(150), px(56)}, px(60), px(4), hsla(0, 0, 1), false);
  };
  return dore::into_any_element(
      dore::div()
          .size(kWidth, kHeight)
          .bg(dore::Hsla::white())
          .child(styled(dore::div().absolute_at(10, 10).size(60, 40).bg(hsla(1, 0, 0)),
                        [](dore::StyleRefinement& style) {
                          auto three = dore::FixedLength::pixels(3);
                          style.border_widths = {three, three, three, three};
                          style.border_color = hsla(0, 0, 1);
                          auto eight = dore::FixedLength::pixels(8);
                          style.corner_radii = {eight, eight, eight, eight};
                        }))
          .child(styled(dore::div().absolute_at(90, 10).size(40, 30).bg(hsla(0, 1, 0)),
                        [](dore::StyleRefinement& style) {
                          dore::BoxShadow shadow;
                          shadow.color = hsla(0, 0, 0, 0.5f);
                          shadow.offset = {px(0), px(10)};
                          style.box_shadow = std::vector<dore::BoxShadow>{shadow};
                        }))
          .child(styled(dore::div().absolute_at(kTextLeft, kTextTop).size(220, 32).child(std::string(kText)),
                        [](dore::StyleRefinement& style) {
                          style.text.font_family = dore::SharedString("DejaVu Sans");
                          style.text.font_size = dore::FixedLength::pixels(kFontSize);
                          style.text.line_height = dore::RelativeLength::pixels(32);
                          style.text.color = dore::Hsla::black();
                        }))
          .child(styled(dore::div().absolute_at(10, 100).size(220, 14),
                        [](dore::StyleRefinement& style) {
                          dore::LinearGradient gradient;
                          gradient.angle = 90;
                          gradient.color_stops.push({0, hsla(1, 0, 0)});
                          gradient.color_stops.push({1, hsla(0, 0, 1)});
                          style.background = gradient;
                        }))
          .child(std::move(shapes)));
}

// Inside (1), outside (-1) or on the edge (0) of a box with round corners of `radius`.
int rounded_box_side(float x, float y, float left, float top, float right, float bottom, float radius) {
  float cx = std::clamp(x, left + radius, right - radius);
  float cy = std::clamp(y, top + radius, bottom - radius);
  float inside = radius - std::hypot(x - cx, y - cy);
  return inside > 1 ? 1 : (inside < -1 ? -1 : 0);
}

bool in_triangle(float x, float y, float margin) {
  // Inside all three edges of (150,10) (200,10) (175,45) by more than `margin`.
  auto side = [&](float ax, float ay, float bx, float by) {
    float nx = ay - by, ny = bx - ax;
    float length = std::hypot(nx, ny);
    return ((x - ax) * nx + (y - ay) * ny) / length;
  };
  return side(150, 10, 200, 10) > margin && side(200, 10, 175, 45) > margin && side(175, 45, 150, 10) > margin;
}

// Everything but the text, whose pixels are checked against its layout below.
test::ExpectedImage expected_shapes() {
  const Color8 white{255, 255, 255, 255};
  test::ExpectedImage expected(kWidth, kHeight, white, 6);
  // The rounded quad: its border and its red inside, with white where the radius cuts the corners.
  expected.paint([](float x, float y) { return rounded_box_side(x, y, 10, 10, 70, 50, 8); }, {0, 0, 255, 255}, 6);
  expected.paint([](float x, float y) { return rounded_box_side(x, y, 13, 13, 67, 47, 5); }, {255, 0, 0, 255}, 6);
  // The shadow shows below the green box, half black over white.
  expected.paint([](float x, float y) { return test::box_side(x, y, 90, 10, 130, 50); }, {128, 128, 128, 255}, 8);
  expected.paint([](float x, float y) { return test::box_side(x, y, 90, 10, 130, 40); }, {0, 255, 0, 255}, 6);
  expected.paint(
      [](float x, float y) {
        if (in_triangle(x, y, 1)) return 1;
        return in_triangle(x, y, -1) ? 0 : -1;
      },
      {255, 0, 255, 255}, 6);
  expected.paint([](float x, float y) { return test::box_side(x, y, 150, 56, 210, 60); }, {0, 0, 255, 255}, 6);
  // The text and the gradient are checked on their own.
  for (int y = static_cast<int>(kTextTop); y < kTextTop + 32; ++y) {
    for (int x = 0; x < kWidth; ++x) expected.set(x, y, white, 255);
  }
  expected.paint([](float x, float y) { return test::box_side(x, y, 10, 100, 230, 114); }, white, 255);
  return expected;
}

TEST(PlatformRendering, AWindowShowsQuadsShapesAndShapedTextThroughTheRealGpuAndTextSystem) {
  test::PlatformFixture fixture(LinuxPlatformOptions{});
  ASSERT_NE(fixture.platform->core()->device, nullptr) << "the platform made its GPU device";
  ASSERT_NE(dynamic_cast<LinuxTextSystem*>(fixture.platform->text_system().get()), nullptr);
  ASSERT_EQ(fixture.platform->core()->scale_factor, 1.0f);

  FrameworkWindow framework(fixture, test::window_at(20, 20, kWidth, kHeight),
                            [](dore::Window&) { return scene_tree(); });
  ASSERT_NE(framework.id, XCB_NONE);
  xcb_window_t window = framework.id;

  const XConnection& x = *fixture.platform->core()->x;
  RgbaImage shown;
  ASSERT_TRUE(fixture.wait_for([&] {
    shown = window_pixels(x, window);
    return shown.width == kWidth && test::pixel_at(shown, 40, 30) == (Color8{255, 0, 0, 255});
  })) << "the window never showed its first frame";
  EXPECT_TRUE(test::images_match(shown, expected_shapes(), "platform_window_scene"));

  // The gradient runs from red on the left to blue on the right, and evenly in between.
  Color8 previous = test::pixel_at(shown, 11, 107);
  EXPECT_TRUE(previous.r > 240 && previous.b < 15) << "the gradient starts red";
  for (int x = 12; x < 229; ++x) {
    Color8 c = test::pixel_at(shown, x, 107);
    EXPECT_LE(c.r, previous.r + 1) << x;
    EXPECT_GE(c.b + 1, previous.b) << x;
    EXPECT_EQ(c, test::pixel_at(shown, x, 102)) << "the gradient is horizontal, at " << x;
    previous = c;
  }
  EXPECT_TRUE(previous.b > 240 && previous.r < 15) << "the gradient ends blue";

  // The text as the text system shapes it: "ffi" is one glyph, the emoji comes from a fallback face.
  auto& text_system = *fixture.platform->text_system();
  dore::Font font;
  font.family = dore::SharedString("DejaVu Sans");
  auto font_id = text_system.font_id(font);
  ASSERT_TRUE(font_id) << font_id.error().chain();
  dore::Line line =
      text_system.layout_line(kText, std::vector<dore::LineLayoutRun>{{kText.size(), *font_id, px(kFontSize), px(32)}});
  std::vector<dore::GlyphRun> runs;
  for (const auto& item : line.items) {
    if (const auto* run = std::get_if<dore::GlyphRun>(&item)) runs.push_back(*run);
  }
  ASSERT_EQ(runs.size(), 2u) << "the emoji is a run of its own face";
  ASSERT_LT(runs[0].glyphs.size(), 7u) << "a ligature joined letters of \"office\"";
  const dore::GlyphRun& emoji = runs[1];
  ASSERT_TRUE(emoji.glyphs.at(0).is_emoji);

  // Black ink lies between the text's left edge and the start of the emoji, reaching both ends of
  // the word; the emoji is drawn in colour where the layout puts it.
  // (Glyphs may be drawn with subpixel coverage, so their edges are tinted.)
  int ink_left = kWidth, ink_right = -1, yellow = 0;
  bool black = false;
  const float emoji_left = kTextLeft + emoji.x.value;
  for (int y = static_cast<int>(kTextTop); y < kTextTop + 32; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      Color8 c = test::pixel_at(shown, x, y);
      if (x < emoji_left - 1 && std::min({c.r, c.g, c.b}) < 160) {
        ink_left = std::min(ink_left, x);
        ink_right = std::max(ink_right, x);
        black = black || std::max({c.r, c.g, c.b}) < 40;
      }
      if (x >= emoji_left && x <= emoji_left + emoji.width.value && c.r > 220 && c.g > 150 && c.b < 110) ++yellow;
    }
  }
  EXPECT_TRUE(black) << "the glyphs are drawn in the text colour";
  EXPECT_GT(yellow, 100) << "the emoji is drawn in colour";
  EXPECT_NEAR(ink_left, kTextLeft, 3);
  // The word ends with the last glyph before the space.
  const dore::GlyphRun& word = runs[0];
  auto e = std::find_if(word.glyphs.begin(), word.glyphs.end(), [](const dore::Glyph& g) { return g.utf8_ix == 5; });
  ASSERT_NE(e, word.glyphs.end());
  const float e_left = kTextLeft + e->position.x.value;
  const float e_right = kTextLeft + word.glyph_right(static_cast<std::size_t>(e - word.glyphs.begin())).value;
  EXPECT_GT(ink_right, (e_left + e_right) / 2);
  EXPECT_LE(ink_right, e_right + 1);
  if (::testing::Test::HasFailure()) {
    test::ExpectedImage blank(kWidth, kHeight, {255, 255, 255, 255}, 255);
    test::write_side_by_side(shown, blank, "platform_window_text");
  }
}

TEST(PlatformRendering, AResizedWindowDrawsOverItsWholeNewSize) {
  test::PlatformFixture fixture(LinuxPlatformOptions{});
  FrameworkWindow framework(fixture, test::window_at(20, 20, 100, 80), [](dore::Window& window) {
    dore::Size<dore::Pixels> size = window.viewport_size();
    return dore::into_any_element(dore::div().size(size.width.value, size.height.value).bg(hsla(1, 0, 0)));
  });
  ASSERT_NE(framework.id, XCB_NONE);
  const XConnection& x = *fixture.platform->core()->x;
  auto corner_is_red = [&](int width, int height) {
    RgbaImage image = window_pixels(x, framework.id, width, height);
    return image.width == width && test::pixel_at(image, width - 2, height - 2) == (Color8{255, 0, 0, 255});
  };
  ASSERT_TRUE(fixture.wait_for([&] { return corner_is_red(100, 80); }));
  ASSERT_EQ(fixture.x_client({"xdotool", "windowsize", std::to_string(framework.id), "300", "250"}).exit_code, 0);
  EXPECT_TRUE(fixture.wait_for([&] { return corner_is_red(300, 250); })) << "the renderer follows the new size";
}

}  // namespace
}  // namespace dore_linux
