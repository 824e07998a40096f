// Formulas drawn through the platform's real GPU renderer into a window on the test X server, at
// 16 and 32 px: the ink lies inside each element, a display fraction's bar is a band of the rule's
// thickness at the axis, the ink has the text colour, and the window matches its reference image.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "dore-linux/gpu/pixel_test.h"
#include "dore-linux/test_support/framework_window.h"
#include "dore/div/div.h"
#include "dore/window/window.h"
#include "xtypst/test_support/math_font_reader.h"
#include "xtypst/test_support/math_window.h"
#include "xtypst/typst_element/typst_element.h"

namespace xtypst {
namespace {

using dore_linux::RgbaImage;
using dore_linux::test::Color8;

const char* const kFormulas[] = {
    "1+2",
    "1=2",
    "-1",
    "x^2",
    "\\displaystyle\\frac12",
    "\\frac12",
    "\\sqrt{x}",
    "\\displaystyle\\sqrt{x}",
    "\\displaystyle\\sum_{i=1}^n",
    "\\left(\\frac ab\\right)",
    "\\alpha",
    "\\mathbb R",
    "\\mathrm d",
};
constexpr int kColumns = 5;
constexpr int kFraction = 4;  // the display fraction
const dore::Rgba kInk{0.1f, 0.2f, 0.7f, 1};

struct Grid {
  float size;
  float cell_width() const { return size * 6.25f; }
  float cell_height() const { return size * 4.5f; }
  int width() const { return static_cast<int>(cell_width() * kColumns); }
  int height() const { return static_cast<int>(cell_height() * 3); }
  float left(int i) const { return cell_width() * float(i % kColumns) + size; }
  float top(int i) const { return cell_height() * float(i / kColumns) + size; }
};

// How far a pixel is from the white background, 0 (white) to 1.
float coverage(Color8 c) { return 1 - float(std::min({c.r, c.g, c.b})) / 255.0f; }

std::optional<RgbaImage> read_png(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  image.format = PNG_FORMAT_RGBA;
  RgbaImage out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) return std::nullopt;
  return out;
}

void write_png(const RgbaImage& picture, const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGBA;
  png_image_write_to_file(&image, path.c_str(), 0, picture.pixels.data(), picture.width * 4, nullptr);
}

class TypstElementPixels : public ::testing::TestWithParam<float> {};

TEST_P(TypstElementPixels, FormulasAreDrawnInsideTheirElementsInTheTextColour) {
  const Grid grid{GetParam()};
  dore_linux::test::PlatformFixture fixture(dore_linux::LinuxPlatformOptions{});
  dore_linux::test::FrameworkWindow framework(
      fixture, dore_linux::test::window_at(20, 20, float(grid.width()), float(grid.height())),
      [grid](dore::Window&) {
        dore::Div root = dore::div().size(float(grid.width()), float(grid.height())).bg(dore::Hsla::white());
        for (int i = 0; i < int(std::size(kFormulas)); ++i) {
          root = std::move(root).child(
              dore::div()
                  .absolute_at(grid.left(i), grid.top(i))
                  .refine(test::text_style(dore::FixedLength::pixels(grid.size), dore::rgba_to_hsla(kInk)))
                  .child(TypstElement(dore::SharedString(kFormulas[i]))));
        }
        return dore::into_any_element(std::move(root));
      },
      [](dore::App& app) { init(app); });
  ASSERT_NE(framework.id, XCB_NONE);
  const TypstManager& manager = typst_manager(*framework.app);

  const dore_linux::XConnection& x = *fixture.platform->core()->x;
  RgbaImage shown;
  ASSERT_TRUE(fixture.wait_for(
      [&] {
        shown = dore_linux::test::window_pixels(x, framework.id, grid.width(), grid.height());
        // The white background first: an unpainted window is black.
        if (shown.width != grid.width() || coverage(dore_linux::test::pixel_at(shown, 0, 0)) > 0) return false;
        for (int y = 0; y < shown.height; ++y) {
          for (int x = 0; x < shown.width; ++x) {
            if (coverage(dore_linux::test::pixel_at(shown, x, y)) > 0.5f) return true;
          }
        }
        return false;
      },
      std::chrono::seconds(30)))
      << "the window never showed the formulas";

  std::string name = fmt::format("math_{}px", int(grid.size));
  for (int i = 0; i < int(std::size(kFormulas)); ++i) {
    SCOPED_TRACE(kFormulas[i]);
    MathLayout layout = layout_math_element(manager, kFormulas[i], grid.size, kInk);
    ASSERT_TRUE(layout.document);
    const float left = grid.left(i), top = grid.top(i);
    const float right = left + std::ceil(layout.size.width.value), bottom = top + std::ceil(layout.size.height.value);
    // Every inked pixel of the cell lies inside the element (a pixel of antialiasing aside), and
    // the darkest has the text colour.
    int inked = 0;
    float darkest = 0;
    Color8 darkest_color;
    for (int y = int(top - grid.size / 2); y < int(top + grid.cell_height() - grid.size); ++y) {
      for (int x = int(left - grid.size / 2); x < int(left + grid.cell_width() - grid.size); ++x) {
        Color8 c = dore_linux::test::pixel_at(shown, x, y);
        float ink = coverage(c);
        if (ink < 0.05f) continue;
        ++inked;
        EXPECT_TRUE(float(x) >= left - 1 && float(x) < right + 1 && float(y) >= top - 1 && float(y) < bottom + 1)
            << "ink at (" << x << ", " << y << ") outside " << left << ", " << top << " - " << right << ", " << bottom;
        if (ink > darkest) darkest = ink, darkest_color = c;
      }
    }
    EXPECT_GT(inked, 4);
    EXPECT_NEAR(darkest_color.r, kInk.r * 255, 40);
    EXPECT_NEAR(darkest_color.g, kInk.g * 255, 40);
    EXPECT_NEAR(darkest_color.b, kInk.b * 255, 40);
  }

  // The display fraction's bar: at a column through it, the ink around the axis adds up to the
  // rule's thickness, centred on the axis.
  {
    test::MathFontReader font(XTYPST_MATH_FONT);
    float unit = grid.size / float(font.units_per_em());
    MathLayout layout = layout_math_element(manager, kFormulas[kFraction], grid.size, kInk);
    float axis_y = grid.top(kFraction) - layout.offset.y.value + layout.document->height -
                   float(font.constant("AxisHeight")) * unit;
    // Beside the digits, which are narrower than the bar only by their side bearings: the bar's
    // own left end.
    int column = int(grid.left(kFraction) + 1.5f);
    float weight = 0, moment = 0;
    for (int y = int(axis_y) - 3; y <= int(axis_y) + 3; ++y) {
      float ink = coverage(dore_linux::test::pixel_at(shown, column, y));
      weight += ink;
      moment += ink * (float(y) + 0.5f);
    }
    EXPECT_EQ(std::lround(weight), std::lround(float(font.constant("FractionRuleThickness")) * unit));
    EXPECT_NEAR(moment / weight, axis_y, 0.75f);
  }

  // The whole window against its reference.
  std::filesystem::path reference = std::filesystem::path(XTYPST_REFERENCE_DIR) / (name + ".png");
  std::optional<RgbaImage> expected = read_png(reference);
  if (!expected) {
    write_png(shown, std::filesystem::path(VANTREL_PIXEL_OUTPUT_DIR) / (name + ".png"));
    FAIL() << "no reference image " << reference << "; what was drawn is in " << VANTREL_PIXEL_OUTPUT_DIR;
  }
  dore_linux::test::ExpectedImage want(expected->width, expected->height, {}, 48);
  for (int y = 0; y < expected->height; ++y) {
    for (int x = 0; x < expected->width; ++x) want.set(x, y, dore_linux::test::pixel_at(*expected, x, y), 48);
  }
  EXPECT_TRUE(dore_linux::test::images_match(shown, want, name));
}

// The strokes and frames of the constructs, and words of other scripts, drawn at 32 px: a cancel
// stroke runs corner to corner, a boxed formula has its four rules, an arrow stretched under its
// label is as long as the label, and Cyrillic and CJK inside \text are drawn in the text colour by
// the program's text system.
TEST(TypstElementPixelConstructs, StrokesFramesArrowsAndOtherScriptsAreDrawn) {
  const char* const formulas[] = {"\\cancel{xxx}", "\\boxed{xx}", "\\xrightarrow{\\text{label}}", "\\text{скорость}",
                                  "\\text{速度}"};
  constexpr float kSize = 32, kRow = 100, kLeft = 20;
  dore_linux::test::PlatformFixture fixture(dore_linux::LinuxPlatformOptions{});
  dore_linux::test::FrameworkWindow framework(
      fixture, dore_linux::test::window_at(20, 20, 400, 520),
      [&](dore::Window&) {
        dore::Div root = dore::div().size(400, 520).bg(dore::Hsla::white());
        for (int i = 0; i < int(std::size(formulas)); ++i) {
          root = std::move(root).child(
              dore::div()
                  .absolute_at(kLeft, 10 + kRow * float(i))
                  .refine(test::text_style(dore::FixedLength::pixels(kSize), dore::rgba_to_hsla(kInk)))
                  .child(TypstElement(dore::SharedString(formulas[i]))));
        }
        return dore::into_any_element(std::move(root));
      },
      [](dore::App& app) { init(app); });
  ASSERT_NE(framework.id, XCB_NONE);
  const dore_linux::XConnection& x = *fixture.platform->core()->x;
  RgbaImage shown;
  auto inked = [&](int px, int py) { return coverage(dore_linux::test::pixel_at(shown, px, py)) > 0.3f; };
  // The inked box of row i: left, top, right, bottom (exclusive); all zero when nothing is drawn.
  auto ink_box = [&](int i) {
    int l = 400, t = 520, r = 0, b = 0;
    for (int py = int(kRow) * i; py < int(kRow) * (i + 1); ++py) {
      for (int px = 0; px < 400; ++px) {
        if (!inked(px, py)) continue;
        l = std::min(l, px), t = std::min(t, py), r = std::max(r, px + 1), b = std::max(b, py + 1);
      }
    }
    return std::array<int, 4>{l, t, r, b};
  };
  ASSERT_TRUE(fixture.wait_for(
      [&] {
        shown = dore_linux::test::window_pixels(x, framework.id, 400, 520);
        if (shown.width != 400 || coverage(dore_linux::test::pixel_at(shown, 0, 0)) > 0) return false;
        return ink_box(4)[2] > 0;
      },
      std::chrono::seconds(30)))
      << "the window never showed the formulas";

  // \cancel: the stroke passes near both ends of the box's diagonal.
  auto cancel = ink_box(0);
  int w = cancel[2] - cancel[0], h = cancel[3] - cancel[1];
  for (float t : {0.05f, 0.5f, 0.95f}) {
    int px = cancel[0] + int(t * float(w)), py = cancel[3] - 1 - int(t * float(h));
    bool near = false;
    for (int dy = -2; dy <= 2; ++dy) near = near || inked(px, py + dy);
    EXPECT_TRUE(near) << "the cancel stroke at " << t;
  }
  // \boxed: inked columns down both sides and rows across the top and the bottom.
  auto boxed = ink_box(1);
  for (int py = boxed[1]; py < boxed[3]; ++py) {
    EXPECT_TRUE(inked(boxed[0], py) || inked(boxed[0] + 1, py)) << "left rule at y " << py;
    EXPECT_TRUE(inked(boxed[2] - 1, py) || inked(boxed[2] - 2, py)) << "right rule at y " << py;
  }
  for (int px = boxed[0]; px < boxed[2]; ++px) {
    EXPECT_TRUE(inked(px, boxed[1]) || inked(px, boxed[1] + 1)) << "top rule at x " << px;
    EXPECT_TRUE(inked(px, boxed[3] - 1) || inked(px, boxed[3] - 2)) << "bottom rule at x " << px;
  }
  // The arrow: its lowest inked row (the shaft and the head) reaches past the label on both sides.
  auto arrow = ink_box(2);
  int shaft_left = 400, shaft_right = 0, label_left = 400, label_right = 0;
  int middle = (arrow[1] + arrow[3]) / 2;
  for (int py = arrow[1]; py < arrow[3]; ++py) {
    for (int px = arrow[0]; px < arrow[2]; ++px) {
      if (!inked(px, py)) continue;
      int& l = py > middle ? shaft_left : label_left;
      int& r = py > middle ? shaft_right : label_right;
      l = std::min(l, px), r = std::max(r, px + 1);
    }
  }
  EXPECT_GT(label_right - label_left, 40) << "the label is drawn";
  EXPECT_LE(shaft_left, label_left);
  EXPECT_GE(shaft_right, label_right);
  // Words of other scripts: seven Cyrillic letters and two ideographs, in the text colour.
  for (int i : {3, 4}) {
    auto words = ink_box(i);
    EXPECT_GT(words[2] - words[0], i == 3 ? 80 : 40) << formulas[i];
    EXPECT_GT(words[3] - words[1], 12) << formulas[i];
    float darkest = 0;
    Color8 color;
    for (int py = words[1]; py < words[3]; ++py) {
      for (int px = words[0]; px < words[2]; ++px) {
        Color8 c = dore_linux::test::pixel_at(shown, px, py);
        if (coverage(c) > darkest) darkest = coverage(c), color = c;
      }
    }
    EXPECT_NEAR(color.b, kInk.b * 255, 40) << formulas[i];
    EXPECT_NEAR(color.r, kInk.r * 255, 40) << formulas[i];
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TypstElementPixels, ::testing::Values(16.0f, 32.0f),
                         [](const auto& info) { return fmt::format("At{}px", int(info.param)); });

}  // namespace
}  // namespace xtypst
