// Bold and italic text drawn through the platform's real GPU renderer into a window on the test
// X server, in every embedded family and in installed ones: bold text has more ink than regular
// (wider stems), italic text leans (the ink of a stem's top lies right of its bottom), whether the
// family has such faces or the text system synthesises them from the nearest one.
#include <gtest/gtest.h>

#include <algorithm>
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

struct Family {
  const char* name;
  bool has_bold_and_italic;  // what the family's own faces give
};

// IBM Plex Serif comes with Regular and Light only, DejaVu Math TeX Gyre with one face.
constexpr Family kFamilies[] = {
    {"IBM Plex Sans", true}, {"IBM Plex Serif", false},       {"IBM Plex Mono", true},
    {"DejaVu Sans", true},   {"DejaVu Math TeX Gyre", false},
};
enum class Look { Regular, Bold, Italic };
constexpr Look kLooks[] = {Look::Regular, Look::Bold, Look::Italic};

constexpr float kCellWidth = 160;
constexpr float kCellHeight = 56;
constexpr float kFontSize = 36;
constexpr std::string_view kStems = "III";
constexpr int kWidth = static_cast<int>(kCellWidth * 3);
constexpr int kHeight = static_cast<int>(kCellHeight * std::size(kFamilies));

dore::AnyElement cells() {
  dore::Div root = dore::div().size(float(kWidth), float(kHeight)).bg(dore::Hsla::white());
  for (std::size_t row = 0; row < std::size(kFamilies); ++row) {
    for (std::size_t column = 0; column < std::size(kLooks); ++column) {
      dore::Div cell =
          dore::div().absolute_at(kCellWidth * float(column) + 8, kCellHeight * float(row)).child(std::string(kStems));
      dore::TextStyleRefinement& text = cell.style().text;
      text.font_family = dore::SharedString(kFamilies[row].name);
      text.font_size = dore::FixedLength::pixels(kFontSize);
      text.line_height = dore::RelativeLength::pixels(kCellHeight);
      text.color = dore::Hsla::black();
      if (kLooks[column] == Look::Bold) text.font_weight = dore::FontWeight{700};
      if (kLooks[column] == Look::Italic) text.font_style = dore::FontStyle::Italic;
      root = std::move(root).child(std::move(cell));
    }
  }
  return dore::into_any_element(std::move(root));
}

// The ink of one cell: how much there is, and where it lies across in its top and bottom rows.
struct Ink {
  double total = 0;
  double top_x = 0;     // mean x of the ink in the top third of the inked rows
  double bottom_x = 0;  // the same in the bottom third
};

Ink ink_of(const RgbaImage& image, std::size_t row, std::size_t column) {
  const int left = static_cast<int>(kCellWidth * float(column));
  const int top = static_cast<int>(kCellHeight * float(row));
  auto darkness = [&](int x, int y) {
    Color8 c = test::pixel_at(image, x, y);
    return 1 - double(std::min({c.r, c.g, c.b})) / 255.0;
  };
  int first = -1, last = -1;
  Ink ink;
  for (int y = top; y < top + int(kCellHeight); ++y) {
    double line = 0;
    for (int x = left; x < left + int(kCellWidth); ++x) line += darkness(x, y);
    if (line > 0.5) {
      if (first < 0) first = y;
      last = y;
    }
    ink.total += line;
  }
  if (first < 0) return ink;
  const int third = (last - first + 1) / 3;
  auto mean_x = [&](int from, int to) {
    double sum = 0, weighted = 0;
    for (int y = from; y < to; ++y) {
      for (int x = left; x < left + int(kCellWidth); ++x) {
        sum += darkness(x, y);
        weighted += darkness(x, y) * x;
      }
    }
    return sum > 0 ? weighted / sum : 0;
  };
  ink.top_x = mean_x(first, first + third);
  ink.bottom_x = mean_x(last + 1 - third, last + 1);
  return ink;
}

TEST(FontSynthesis, BoldAndItalicDrawWithWiderAndSlantedStemsInEveryFamily) {
  test::PlatformFixture fixture(LinuxPlatformOptions{});
  test::FrameworkWindow framework(
      fixture, test::window_at(20, 20, float(kWidth), float(kHeight)), [](dore::Window&) { return cells(); },
      [](dore::App& app) {
        std::vector<dore::AssetBytes> files;
        for (const auto& entry : assets::sets::fonts().with_prefix("fonts/ibm-plex-")) {
          files.push_back(dore::AssetBytes::borrowed(assets::sets::fonts().bytes(entry)));
        }
        auto added = app.platform().text_system()->add_fonts(files);
        ASSERT_TRUE(added) << added.error().chain();
      });
  ASSERT_NE(framework.id, XCB_NONE);
  const XConnection& x = *fixture.platform->core()->x;
  RgbaImage shown;
  ASSERT_TRUE(fixture.wait_for([&] {
    shown = test::window_pixels(x, framework.id, kWidth, kHeight);
    return shown.width == kWidth && test::pixel_at(shown, 0, 0) == (Color8{255, 255, 255, 255}) &&
           ink_of(shown, std::size(kFamilies) - 1, 2).total > 0;
  })) << "the window never showed its text";

  for (std::size_t row = 0; row < std::size(kFamilies); ++row) {
    SCOPED_TRACE(kFamilies[row].name);
    const Ink regular = ink_of(shown, row, 0);
    const Ink bold = ink_of(shown, row, 1);
    const Ink italic = ink_of(shown, row, 2);
    ASSERT_GT(regular.total, 50) << "the regular stems are drawn";
    EXPECT_GT(bold.total, regular.total * 1.15) << "bold stems are wider";
    EXPECT_NEAR(regular.top_x, regular.bottom_x, 1) << "regular stems stand upright";
    EXPECT_GT(italic.top_x - italic.bottom_x, 2) << "italic stems lean right";
    EXPECT_NEAR(italic.total, regular.total, regular.total * 0.25) << "italic is not bolder";
  }
  if (::testing::Test::HasFailure()) {
    test::write_side_by_side(shown, test::ExpectedImage(kWidth, kHeight, {255, 255, 255, 255}, 255), "font_synthesis");
  }
}

}  // namespace
}  // namespace dore_linux
