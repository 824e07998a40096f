/*
 * Checks the grid's look at two levels: the layer values that `data_grid_layers` returns, and the
 * quads that a window really draws. The layer tests vary one thing at a time, namely border level,
 * scaling and mode. The window test builds a small grid and finds its lines by border colour.
 */
#include "brennet/components/data_grid/data_grid.h"

#include <gtest/gtest.h>

#include "brennet/test_support/brennet_theme.h"
#include "headless/components/presets/style_values.h"
#include "headless/test_support/overlay_window.h"
#include "headless/test_support/scale_colours.h"

namespace brennet::data_grid {
namespace {

using dore::FixedLength;
using dore::Hsla;
using dore::RelativeLength;
using headless::presets::inset_shadow;
using headless::test::alpha;
using headless::test::Mode;
using headless::test::solid;
using Shadows = std::vector<dore::BoxShadow>;

// Levels 3 and 4 sit on either side of the cap: 5 + 2 × 3 = 11 still fits, while 5 + 2 × 4 = 13
// becomes 12. Level 255 covers the largest value that the type can hold.
TEST(BrennetDataGrid, TheBorderStepDarkensByLevelUpToA12) {
  struct Case {
    std::uint8_t level;
    std::size_t step;
  } cases[] = {{0, 5}, {1, 7}, {2, 9}, {3, 11}, {4, 12}, {5, 12}, {255, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << int(c.level));
    EXPECT_EQ(border_step(c.level), c.step);
    // Even the largest level draws a colour of the scale, where 5 + 2 x 255 would be past its end.
    DataGridLayers l = data_grid_layers({theme::ColorVariant::Muted, c.level}, test::light_theme());
    EXPECT_EQ(l.frame.border_color, alpha("Slate", c.step));
    EXPECT_EQ(l.body_cell.border_color, alpha("Slate", c.step));
  }
  // The lines are of the colour variant's scale; the text stays gray.
  DataGridLayers primary = data_grid_layers({theme::ColorVariant::Primary, 1}, test::light_theme());
  // Level 1 gives step 7, now in Indigo because only the lines follow the role.
  EXPECT_EQ(primary.head_cell.border_color, alpha("Indigo", 7));
  EXPECT_EQ(primary.body_row.text.color, solid("Slate", 12));
}

TEST(BrennetDataGrid, TheFiveLayersAtScaling1And125) {
  // The second row is the first times 1.25: radius 8 to 10, font 16 to 20, line height 24 to 30,
  // padding 12 to 15. The line widths are not in the table because they stay at one pixel.
  struct Case {
    float scaling;
    float radius, font, line, pad;
  } cases[] = {{1, 8, 16, 24, 12}, {1.25f, 10, 20, 30, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scaling " << c.scaling);
    theme::ThemeSettings settings;
    settings.scaling = c.scaling;
    theme::Theme theme = theme::Theme::build(settings);
    DataGridLayers l = data_grid_layers({}, theme);
    const Hsla border = alpha("Slate", 5);
    // The line under a row is an inset shadow moved up by one pixel, so it takes no room in the
    // layout as a border would.
    const Shadows line{inset_shadow(0, border, 0, -1, 0)};
    const FixedLength one = FixedLength::pixels(1);
    const RelativeLength pad = RelativeLength::pixels(c.pad);

    EXPECT_EQ(l.frame.border_widths, (dore::EdgesRefinement<FixedLength>{one, one, one, one}));
    FixedLength r = FixedLength::pixels(c.radius);
    EXPECT_EQ(l.frame.corner_radii, (dore::CornersRefinement<FixedLength>{r, r, r, r}));

    EXPECT_EQ(l.head_row.text.font_weight, dore::FontWeight{600});
    EXPECT_EQ(l.head_row.text.font_size, FixedLength::pixels(c.font));
    EXPECT_EQ(l.head_row.text.line_height, RelativeLength::pixels(c.line));
    EXPECT_EQ(l.head_row.text.color, solid("Slate", 12));
    EXPECT_EQ(l.head_row.background, dore::Background(solid("Slate", 2)));
    EXPECT_EQ(l.head_row.box_shadow, line);

    EXPECT_EQ(l.head_cell.padding, (dore::EdgesRefinement<RelativeLength>{pad, pad, pad, pad}));
    // The edges run top, right, bottom, left, so only the right one is set. The lines between rows
    // come from the shadow of the row.
    EXPECT_EQ(l.head_cell.border_widths,
              (dore::EdgesRefinement<FixedLength>{std::nullopt, one, std::nullopt, std::nullopt}));
    EXPECT_EQ(l.head_cell.border_color, border);

    // Weight and fill belong to the head row alone. They must be unset here, not set to a normal
    // value, so that a body row can still inherit them.
    EXPECT_FALSE(l.body_row.text.font_weight);
    EXPECT_FALSE(l.body_row.background);
    EXPECT_EQ(l.body_row.text.font_size, FixedLength::pixels(c.font));
    EXPECT_EQ(l.body_row.text.line_height, RelativeLength::pixels(c.line));
    EXPECT_EQ(l.body_row.box_shadow, line);

    // Body cells are padded left and right only, whereas head cells are padded on all four sides.
    EXPECT_EQ(l.body_cell.padding, (dore::EdgesRefinement<RelativeLength>{std::nullopt, pad, std::nullopt, pad}));
    EXPECT_EQ(l.body_cell.border_widths,
              (dore::EdgesRefinement<FixedLength>{std::nullopt, one, std::nullopt, std::nullopt}));
  }
}

TEST(BrennetDataGrid, DarkModeChangesOnlyTheColours) {
  theme::Theme dark = theme::Theme::build({});
  dark.set_mode(theme::ThemeMode::Dark);
  DataGridLayers d = data_grid_layers({}, dark);
  DataGridLayers l = data_grid_layers({}, test::light_theme());
  EXPECT_EQ(d.frame.border_color, alpha("Slate", 5, Mode::Dark));
  EXPECT_EQ(d.head_row.background, dore::Background(solid("Slate", 2, Mode::Dark)));
  EXPECT_EQ(d.body_row.text.color, solid("Slate", 12, Mode::Dark));
  // Sizes are compared with the light layers instead of numbers, so this test holds even if the
  // measures change.
  EXPECT_EQ(d.frame.corner_radii, l.frame.corner_radii);
  EXPECT_EQ(d.head_cell.padding, l.head_cell.padding);
  EXPECT_EQ(d.body_row.text.font_size, l.body_row.text.font_size);
}

// The styled grid drawn in a window: the frame, and every cell's right line, the last one's too.
TEST(BrennetDataGrid, AWindowDrawsTheFrameAndEveryCellsRightLine) {
  using headless::data_grid::Column;
  using headless::data_grid::ColumnRenderer;
  // The cells have no content, so the quads in the line colour come from the grid's own styles.
  headless::test::OverlayWindow w([](dore::Window&, dore::App&) {
    headless::data_grid::DataGrid grid =
        headless::data_grid::DataGrid()
            .base(dore::div().size(400, 300))
            .columns([](dore::App&) {
              Column a, b;
              // The two widths differ so that the right edges found below tell which column a cell
              // belongs to.
              a.default_width = 100;
              b.ix = 1;
              b.default_width = 120;
              return std::vector<Column>{a, b};
            })
            .row_count([](dore::App&) { return std::size_t{3}; })
            .render_row([](std::size_t, dore::Window&, dore::App&) { return dore::div(); })
            .render_head_cell([](dore::Div div, const ColumnRenderer&, dore::Window&, dore::App&) { return div; })
            .render_cell(
                [](dore::Div div, std::size_t, const ColumnRenderer&, dore::Window&, dore::App&) { return div; })
            .render_empty([](dore::Window&, dore::App&) { return dore::div(); });
    return dore::into_any_element(DataGrid(std::move(grid), {theme::ColorVariant::Muted, 1}));
  });
  w.redraw();
  // Level 1 draws a7 and not the default a5, so finding quads in this colour also shows that the
  // look given to the grid was used.
  const Hsla border = alpha("Slate", 7);
  int framed = 0;
  std::vector<float> right_lines;  // right edges of the cells with a right line only
  for (const dore::Quad& q : w.scene().quads()) {
    if (q.border_color != border) continue;
    // Only the frame has a line on both sides, which separates it from the cells. It must span the
    // full 400 of the base div.
    if (q.border_widths.left.value == 1 && q.border_widths.right.value == 1) {
      ++framed;
      EXPECT_EQ(q.bounds.size.width.value, 400);
      EXPECT_EQ(q.corner_radii.top_left.value, 8);
    } else if (q.border_widths.right.value == 1) {
      // Stores where the cell ends and not how wide it is, as the position shows that the line
      // sits at the column's edge.
      right_lines.push_back(q.bounds.origin.x.value + q.bounds.size.width.value);
    }
  }
  EXPECT_EQ(framed, 1);
  // The head row's two cells and the three rows' two cells each, ending at 100 and 220 inside
  // the frame's line.
  ASSERT_EQ(right_lines.size(), 8u);
  // The frame's own line shifts everything by one: 1 + 100 = 101 and 1 + 100 + 120 = 221. Each
  // edge occurs once in the head row and once in each of the three body rows.
  EXPECT_EQ(std::count(right_lines.begin(), right_lines.end(), 101.0f), 4);
  EXPECT_EQ(std::count(right_lines.begin(), right_lines.end(), 221.0f), 4);
}

}  // namespace
}  // namespace brennet::data_grid
