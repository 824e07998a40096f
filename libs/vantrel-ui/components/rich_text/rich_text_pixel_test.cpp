// Every markup kind of a rich text as the application's rich text draws it in each styled set,
// through the platform's real GPU renderer and text system into a window on the test X server:
// one cell of Markdown per kind, and for each what a reader must see (bold ink, leaning italics,
// a line through struck text, a rule across the text, ticked and open task boxes that differ...).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "assets/sets/fonts.h"
#include "dore-linux/gpu/pixel_test.h"
#include "dore-linux/test_support/framework_window.h"
#include "dore/div/div.h"
#include "dore/image/asset_source.h"
#include "dore/window/window.h"
#include "headless/init/init.h"
#include "lucide-icons/asset_manager/asset_manager.h"
#include "radix-icons/asset_manager/asset_manager.h"
#include "syntax/syntax_manager/syntax_manager.h"
#include "tabler-icons/asset_manager/asset_manager.h"
#include "theme/theme/theme.h"
#include "vantrel-ui/components/rich_text/rich_text.h"
#include "xtypst/typst_manager/typst_manager.h"

namespace vantrel_ui::rich_text {
namespace {

using dore_linux::RgbaImage;
using dore_linux::test::Color8;

constexpr float kCellWidth = 260;
constexpr float kCellHeight = 110;
constexpr int kColumns = 4;
constexpr float kPad = 6;

// The part of the window one cell's rich text is drawn in.
struct Cell {
  // Points at the test's capture and copies nothing, so a cell reads whatever image was captured
  // last.
  const RgbaImage* image;
  int left, top;

  // Reaches from the padded left edge to the next cell's border: 260 - 6 = 254 px, which is 6 px
  // more than the 248 px box the text is laid out in. The height is 104 px in the same way.
  int width() const { return static_cast<int>(kCellWidth - kPad); }
  int height() const { return static_cast<int>(kCellHeight - kPad); }
  Color8 at(int x, int y) const { return dore_linux::test::pixel_at(*image, left + x, top + y); }
  // Text ink: dark whatever its hue.
  bool ink(int x, int y) const {
    // One channel must be under 150 and none may reach 200. Black passes, light grey (220, 220,
    // 220) fails the first test and pure red (255, 0, 0) the second.
    Color8 c = at(x, y);
    return std::min({c.r, c.g, c.b}) < 150 && std::max({c.r, c.g, c.b}) < 200;
  }
  // Anything drawn on the white page, however light.
  bool marked(int x, int y) const {
    Color8 c = at(x, y);
    // The limit leaves out what is almost white: (250, 250, 250) still counts as page, (240, 240,
    // 240) as a mark.
    return std::min({c.r, c.g, c.b}) < 245;
  }
  // `x1` and `y1` are exclusive ends; a negative one, the default, stands for the cell's full
  // size.
  int count(const std::function<bool(int, int)>& test, int x0 = 0, int x1 = -1, int y0 = 0, int y1 = -1) const {
    int n = 0;
    for (int y = y0; y < (y1 < 0 ? height() : y1); ++y)
      for (int x = x0; x < (x1 < 0 ? width() : x1); ++x) n += test(x, y) ? 1 : 0;
    return n;
  }
  int ink_count() const {
    return count([this](int x, int y) { return ink(x, y); });
  }
  // The rows with ink, grouped into bands of consecutive rows.
  std::vector<std::pair<int, int>> ink_bands() const {
    // Each row is counted over the full width, so a single dark pixel makes it part of a band.
    return runs(height(),
                [this](int y) { return count([this](int x, int yy) { return ink(x, yy); }, 0, -1, y, y + 1); });
  }
  // The columns with ink, grouped likewise.
  std::vector<std::pair<int, int>> ink_columns() const {
    return runs(width(), [this](int x) { return count([this](int xx, int y) { return ink(xx, y); }, x, x + 1); });
  }
  // The runs of consecutive indices below `n` whose `inked` count is not zero, as [first, end).
  static std::vector<std::pair<int, int>> runs(int n, const std::function<int(int)>& inked) {
    std::vector<std::pair<int, int>> found;
    for (int i = 0; i < n; ++i) {
      if (inked(i) == 0) continue;
      // An index equal to the last run's open end extends that run, another one starts a new run.
      // Counts 0, 2, 1, 0, 3 give [1, 3) and [4, 5).
      if (!found.empty() && found.back().second == i) {
        found.back().second = i + 1;
      } else {
        found.emplace_back(i, i + 1);
      }
    }
    return found;
  }
  // The mean x of the ink in a band of rows.
  double mean_ink_x(int y0, int y1) const {
    double sum = 0, weighted = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < width(); ++x)
        if (ink(x, y)) sum += 1, weighted += x;
    // Rows without ink give 0 instead of a division by zero.
    return sum > 0 ? weighted / sum : 0;
  }
  // The longest run of marked pixels in one row, and the number of rows that have a run that long.
  int longest_marked_run(int y) const {
    int best = 0, run = 0;
    for (int x = 0; x < width(); ++x) {
      // An unmarked pixel resets the run, so letters standing apart give short runs and an
      // unbroken line gives a long one.
      run = marked(x, y) ? run + 1 : 0;
      best = std::max(best, run);
    }
    return best;
  }
};

struct Case {
  const char* name;
  const char* markdown;
};

// "I" has upright stems, so italics show as a lean and bold as wider stems.
constexpr Case kCases[] = {
    {"plain", "IIIIIIII"},
    {"strong", "**IIIIIIII**"},
    {"emphasis", "*IIIIIIII*"},
    {"strikethrough", "~~IIIIIIII~~"},
    {"code span", "`IIIIIIII`"},
    {"link", "[IIIIIIII](https://example.com)"},
    {"heading", "# IIII"},
    {"paragraphs", "IIII\n\nIIII"},
    {"hard break", "IIII  \nIIII"},
    {"blockquote", "> IIII"},
    {"code block", "```\nIIII\n```"},
    {"bullet list", "- IIII"},
    {"ordered list", "3. IIII"},
    {"open task", "- [ ] IIII"},
    {"done task", "- [x] IIII"},
    {"rule", "II\n\n---\n\nII"},
    {"table", "| I | I |\n|---|---|\n| I | I |"},
    {"inline math", "I $x^2$ I"},
    {"display math", "$$\\frac{1}{2}$$"},
    {"embed", "<embed src=\"file:///tmp/notes.pdf\" name=\"notes.pdf\" type=\"application/pdf\">"},
    // A reply's HTML blocks show their text.
    {"html div", "<div>IIIIIIII</div>"},
    {"html paragraph", "<p>IIIIIIII</p>"},
    {"html nested divs", "<div><div>IIII</div></div>"},
    {"html break", "<div>IIII<br>IIII</div>"},
    {"html inline", "<div><b>IIII</b> <span>IIII</span></div>"},
};

// Compares the characters, not the pointers, as one side is a string_view. An unknown name gives
// -1, which is no valid cell, so the names used in the test must match the table.
int index_of(std::string_view name) {
  for (int i = 0; i < int(std::size(kCases)); ++i)
    if (kCases[i].name == name) return i;
  return -1;
}

// Rounds up, so a last row that is only partly filled still counts: 25 cases in 4 columns give (25
// + 3) / 4 = 7 rows, and a window of 1040 by 770 px.
int rows() { return (int(std::size(kCases)) + kColumns - 1) / kColumns; }
int window_width() { return static_cast<int>(kCellWidth * kColumns); }
int window_height() { return static_cast<int>(kCellHeight * float(rows())); }

dore::AnyElement cells() {
  // Ink and marks are told from the page by brightness, so white and black are set here and not
  // taken from the theme.
  dore::Div page = dore::div().size(float(window_width()), float(window_height())).bg(dore::Hsla::white());
  page.style().text.color = dore::Hsla::black();
  page.style().text.font_family = dore::SharedString::from_static("IBM Plex Sans");
  for (int i = 0; i < int(std::size(kCases)); ++i) {
    // Each rich text needs an id of its own, because its state is kept in the window under that
    // id. The position must agree with the test's `cell` lambda: case 5, "link", is in column 1 of
    // row 1, so both put it at x 266, y 116.
    page = std::move(page).child(
        dore::div()
            .absolute_at(kCellWidth * float(i % kColumns) + kPad, kCellHeight * float(i / kColumns) + kPad)
            .size(kCellWidth - 2 * kPad, kCellHeight - 2 * kPad)
            .child(RichText::create(std::string("case-") + kCases[i].name)
                       .markdown(dore::SharedString(std::string(kCases[i].markdown)))));
  }
  return dore::into_any_element(std::move(page));
}

// The icon sets the cards and check marks of both sets draw from.
class IconAssets final : public dore::AssetSource {
 public:
  vara::Result<std::optional<dore::AssetBytes>> load(std::string_view path) const override {
    // The first table that holds the path wins. A path found in none gives an empty optional,
    // which is a successful answer and not an error.
    for (const assets::AssetTable* table : {&tabler_icons::tabler_icon_assets(), &lucide_icons::lucide_icon_assets(),
                                            &radix_icons::radix_icon_assets()}) {
      if (auto bytes = table->find(path)) return dore::AssetBytes::borrowed(*bytes);
    }
    return std::nullopt;
  }
};

class RichTextPixels : public ::testing::TestWithParam<theme::ThemeVariant> {};

// One window draws all the cells, and a single capture showing ink in each of them serves all the
// checks. Many checks measure a cell against the plain one instead of fixed pixel sizes, so they
// carry over from one styled set to the other.
TEST_P(RichTextPixels, EveryMarkupKindDrawsWhatItStandsFor) {
  dore_linux::test::PlatformFixture fixture(dore_linux::LinuxPlatformOptions{});
  const theme::ThemeVariant variant = GetParam();
  dore_linux::test::FrameworkWindow framework(
      fixture, dore_linux::test::window_at(10, 10, float(window_width()), float(window_height())),
      [](dore::Window&) { return cells(); },
      [variant](dore::App& app) {
        std::vector<dore::AssetBytes> files;
        for (const auto& entry : assets::sets::fonts().with_prefix("fonts/")) {
          files.push_back(dore::AssetBytes::borrowed(assets::sets::fonts().bytes(entry)));
        }
        // ASSERT_TRUE can stand here because the lambda returns void; a failure leaves the lambda,
        // not the test.
        ASSERT_TRUE(app.platform().text_system()->add_fonts(files));
        headless::init(app);
        (void)app.insert_global(syntax::new_syntax_manager());
        xtypst::init(app);
        theme::ThemeSettings settings;
        settings.variant = variant;
        (void)app.insert_global(theme::Theme::build(settings));
        app.set_asset_source(std::make_shared<IconAssets>());
      });
  // Without a window there is nothing to capture, and the wait below could only run out its 30
  // seconds.
  ASSERT_NE(framework.id, XCB_NONE);
  const dore_linux::XConnection& x = *fixture.platform->core()->x;
  RgbaImage shown;
  auto cell = [&](std::string_view name) {
    int i = index_of(name);
    return Cell{&shown, static_cast<int>(kCellWidth * float(i % kColumns) + kPad),
                static_cast<int>(kCellHeight * float(i / kColumns) + kPad)};
  };
  std::string empty;
  const bool drawn = fixture.wait_for(
      [&] {
        shown = dore_linux::test::window_pixels(x, framework.id, window_width(), window_height());
        // A window not drawn yet shows black, which would pass for ink: wait for the white page.
        if (shown.width != window_width() ||
            !(dore_linux::test::pixel_at(shown, 0, 0) == dore_linux::test::Color8{255, 255, 255, 255})) {
          return false;
        }
        // Rebuilt for each white capture, so after a timeout it names the cells that were still
        // without ink in the last one.
        empty.clear();
        for (const Case& c : kCases)
          if (cell(c.name).ink_count() == 0) empty += std::string(" ") + c.name;
        return empty.empty();
      },
      std::chrono::seconds(30));
  // The capture is written out before the assertion below leaves the test.
  if (!drawn) {
    dore_linux::test::write_side_by_side(
        shown, dore_linux::test::ExpectedImage(window_width(), window_height(), {255, 255, 255, 255}, 255),
        "rich_text_kinds_not_drawn");
  }
  ASSERT_TRUE(drawn) << "cells without ink:" << empty;

  const Cell plain = cell("plain");
  const auto plain_bands = plain.ink_bands();
  // Text height is taken from this band and text width from the first to the last inked column, so
  // the letters must form exactly one band. The wait has already made sure that there is ink, so
  // front() and back() have an element.
  ASSERT_EQ(plain_bands.size(), 1u);
  const int text_height = plain_bands[0].second - plain_bands[0].first;
  const auto plain_columns = plain.ink_columns();
  const int text_width = plain_columns.back().second - plain_columns.front().first;

  // If the plain letters had 400 ink pixels, the strong ones would need more than 480.
  EXPECT_GT(cell("strong").ink_count(), plain.ink_count() * 1.2) << "strong text has wider stems";
  {
    const Cell c = cell("emphasis");
    auto band = c.ink_bands().front();
    // Compares the top third of the letters with the bottom third: in a band of 12 rows, rows 0 to
    // 3 against rows 8 to 11. Upright stems have the same mean x in both, while a lean to the
    // right moves the top one further right.
    int third = (band.second - band.first) / 3;
    EXPECT_GT(c.mean_ink_x(band.first, band.first + third) - c.mean_ink_x(band.second - third, band.second), 1.5)
        << "emphasis leans";
  }
  {
    const Cell c = cell("strikethrough");
    auto band = c.ink_bands().front();
    int longest = 0;
    // Takes the best row of the band. The gaps between letters break a run, so only a line through
    // them all can reach 80 percent of the plain text's width.
    for (int y = band.first; y < band.second; ++y) longest = std::max(longest, c.longest_marked_run(y));
    EXPECT_GT(longest, text_width * 0.8) << "a line runs through struck text";
  }
  {
    const Cell c = cell("code span");
    // Soft letter edges are also marked without being ink, so the code span is measured against
    // the plain text's edges and has to show more than twice as many such pixels.
    int background = c.count([&](int x, int y) { return c.marked(x, y) && !c.ink(x, y); });
    EXPECT_GT(background, 2 * plain.count([&](int x, int y) { return plain.marked(x, y) && !plain.ink(x, y); }))
        << "inline code stands on a background of its own";
  }
  {
    const Cell c = cell("link");
    // Black and grey have equal channels and never count; blue must exceed red by more than 40.
    int tinted = c.count([&](int x, int y) {
      Color8 p = c.at(x, y);
      return c.marked(x, y) && p.b > p.r + 40;
    });
    EXPECT_GT(tinted, plain.ink_count() / 4) << "a link is drawn in a colour of its own";
  }
  {
    auto bands = cell("heading").ink_bands();
    ASSERT_FALSE(bands.empty());
    EXPECT_GT(bands[0].second - bands[0].first, text_height * 1.2) << "a heading is larger";
  }
  EXPECT_EQ(cell("paragraphs").ink_bands().size(), 2u) << "two paragraphs, one above the other";
  EXPECT_EQ(cell("hard break").ink_bands().size(), 2u) << "a hard break starts a new line";
  {
    const Cell c = cell("blockquote");
    auto columns = c.ink_columns();
    // Looks only at the leftmost four columns, which the quoted text does not reach if the check
    // on its first column holds.
    int bar = c.count([&](int x, int y) { return c.marked(x, y); }, 0, 4);
    EXPECT_GT(bar, text_height) << "a quote has a bar down its left side";
    // This also needs a bar too light to count as ink, since a dark one would itself be the first
    // inked column.
    EXPECT_GT(columns.front().first, 6) << "the quoted text stands right of the bar";
  }
  {
    const Cell c = cell("code block");
    int background = c.count([&](int x, int y) { return c.marked(x, y) && !c.ink(x, y); });
    // A box 248 px wide passes 1000 px within five rows, as 5 x 248 = 1240.
    EXPECT_GT(background, 1000) << "a code block is drawn on a box of its own";
  }
  for (const char* list : {"bullet list", "ordered list"}) {
    auto columns = cell(list).ink_columns();
    ASSERT_GE(columns.size(), 2u) << list;
    // A run's end is exclusive, so the difference is the number of empty columns: runs [3, 7) and
    // [18, 20) leave 11.
    EXPECT_GT(columns[1].first - columns[0].second, 2) << list << ": a marker stands before the item";
  }
  {
    const Cell open = cell("open task"), done = cell("done task"), bullet = cell("bullet list");
    // The marker area: from the cell's left edge to where the item's words begin.
    const int words = bullet.ink_columns().back().first;
    // The area ends where the last separate run of inked columns starts. Letters of the word that
    // stand before that run are counted too, but in each compared cell alike.
    auto marks = [&](const Cell& c) {
      return c.count([&](int x, int y) { return c.marked(x, y); }, 0, c.ink_columns().back().first);
    };
    EXPECT_GT(open.ink_columns().back().first, words + 8) << "an open task's box stands before its words";
    EXPECT_GT(marks(open), marks(bullet)) << "an open task draws a box";
    auto dark = [&](const Cell& c) {
      return c.count(
          [&](int x, int y) {
            // There is no cap on the brightest channel, unlike in ink(), so a coloured fill
            // counts: (60, 100, 230) is dark here but is not ink.
            Color8 p = c.at(x, y);
            return std::min({p.r, p.g, p.b}) < 180;
          },
          0, c.ink_columns().back().first);
    };
    EXPECT_GT(dark(done), dark(open) + 40) << "a done task's box is filled and ticked where an open one is not";
  }
  {
    const Cell c = cell("rule");
    auto bands = c.ink_bands();
    // Exactly two bands also means that the rule is too pale to be ink; a dark one would make a
    // third band.
    ASSERT_EQ(bands.size(), 2u);
    int rule_rows = 0;
    // A row counts when its run exceeds 90 percent of 254 px, so 229 px or more; the 248 px text
    // box leaves room for that.
    for (int y = bands[0].second; y < bands[1].first; ++y) rule_rows += c.longest_marked_run(y) > c.width() * 0.9;
    EXPECT_GE(rule_rows, 1) << "a rule runs across the text between the paragraphs";
    EXPECT_LE(rule_rows, 2) << "a rule is a thin line";
  }
  {
    const Cell c = cell("table");
    int lines = 0;
    // Here 80 percent of 254 px is 203.2, so a line needs an unbroken run of at least 204 px.
    for (int y = 0; y < c.height(); ++y) lines += c.longest_marked_run(y) > c.width() * 0.8;
    EXPECT_GE(lines, 3) << "the table has its top, head and bottom lines";
  }
  EXPECT_EQ(cell("inline math").ink_bands().size(), 1u) << "inline math stays in its line";
  // The two letters alone make two runs, so four or more need the formula's own glyphs between
  // them.
  EXPECT_GT(cell("inline math").ink_columns().size(), 3u) << "inline math is drawn between the words";
  EXPECT_GE(cell("display math").ink_bands().size(), 3u) << "a display fraction has numerator, bar, denominator";
  {
    // The file card's red square holds the file icon, drawn in white.
    const Cell c = cell("embed");
    auto red = [&](int x, int y) {
      Color8 p = c.at(x, y);
      return p.r > 200 && p.g < 80 && p.b < 80;
    };
    // The bounds start inverted: with no red pixel, right - left is -1 - 254 = -255 and the
    // assertion below fails.
    int left = c.width(), right = -1, top = c.height(), bottom = -1;
    for (int y = 0; y < c.height(); ++y)
      for (int x = 0; x < c.width(); ++x)
        if (red(x, y))
          left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    ASSERT_GT(right - left, 20) << "the card has its red square";
    // `right` and `bottom` are the last red pixels and the ends of the count are exclusive, so two
    // pixels are skipped on each side. That keeps the rounded corners, where the page shows
    // through, from counting as icon.
    int icon = c.count([&](int x, int y) { return !red(x, y); }, left + 2, right - 1, top + 2, bottom - 1);
    EXPECT_GT(icon, 20) << "the file icon is drawn inside the square";
  }

  for (const char* html : {"html div", "html paragraph", "html nested divs", "html inline"}) {
    EXPECT_EQ(cell(html).ink_bands().size(), 1u) << html << ": one line of text";
    // One row of tolerance, for a line that falls differently on the pixel grid.
    EXPECT_GE(cell(html).ink_bands().front().second - cell(html).ink_bands().front().first, text_height - 1) << html;
  }
  // Eight upright stems, as the plain text has.
  for (const char* html : {"html div", "html paragraph", "html inline"}) {
    // One of eight letters is 12.5 percent of the ink, so a tolerance of 10 percent notices a
    // missing one.
    EXPECT_NEAR(cell(html).ink_count(), plain.ink_count(), plain.ink_count() * 0.1) << html << ": all its letters";
  }
  EXPECT_EQ(cell("html break").ink_bands().size(), 2u) << "a break starts a new line";

  // A failed EXPECT lets the test run on to here, so the picture shows the state behind it; a
  // failed ASSERT returns earlier.
  if (::testing::Test::HasFailure()) {
    dore_linux::test::write_side_by_side(
        shown, dore_linux::test::ExpectedImage(window_width(), window_height(), {255, 255, 255, 255}, 255),
        variant == theme::ThemeVariant::VelmorUI ? "rich_text_kinds_velmor_ui" : "rich_text_kinds_brennet");
  }
}

// Runs the test once for each set. A parameter's name may hold only letters, digits and
// underscores, so "VelmorUI" is written without a space.
INSTANTIATE_TEST_SUITE_P(BothSets, RichTextPixels,
                         ::testing::Values(theme::ThemeVariant::Brennet, theme::ThemeVariant::VelmorUI),
                         [](const auto& info) {
                           return info.param == theme::ThemeVariant::VelmorUI ? std::string("VelmorUI")
                                                                              : std::string("Brennet");
                         });

}  // namespace
}  // namespace vantrel_ui::rich_text
