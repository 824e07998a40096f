#include "brennet/components/data_grid/data_grid.h"

#include <algorithm>
#include <vector>

#include "headless/components/presets/style_values.h"
#include "headless/components/xhelper/style_list.h"

namespace brennet::data_grid {

namespace {

using dore::FixedLength;
using dore::RelativeLength;
using dore::StyleRefinement;
using headless::presets::all_corners;
using headless::presets::all_edges;
using headless::presets::inset_shadow;

// The line under a row: inset, one pixel up, no blur.
std::vector<dore::BoxShadow> row_line(dore::Hsla border) { return {inset_shadow(0, border, 0, -1, 0)}; }

}  // namespace

std::size_t border_step(std::uint8_t border_level) {
  return std::min<std::size_t>(5 + 2 * std::size_t{border_level}, 12);
}

DataGridLayers data_grid_layers(const DataGridLook& look, const theme::Theme& theme) {
  const theme::BrennetPalette& palette = theme.palette;
  const theme::PaletteScale& gray = palette.gray_scale();
  dore::Hsla border = palette.variant_scale(theme::AccentColor::None, look.color_variant)
                          .alpha_steps.step(border_step(look.border_level));
  dore::Hsla text = gray.steps.step(12);
  FixedLength one = FixedLength::pixels(1);
  RelativeLength pad = RelativeLength::pixels(theme.spacing[2].value);

  DataGridLayers layers;
  layers.frame.border_widths = all_edges(one);
  layers.frame.border_color = border;
  layers.frame.corner_radii = all_corners(theme.radii[3]);

  StyleRefinement& head = layers.head_row;
  head.text.font_weight = theme.font_weights[3];
  head.text.font_size = FixedLength::pixels(theme.font_sizes[2].value);
  head.text.line_height = RelativeLength::pixels(theme.line_heights[2].value);
  head.text.color = text;
  head.background = dore::Background(gray.steps.step(2));
  head.box_shadow = row_line(border);

  layers.head_cell.padding = all_edges(pad);
  layers.head_cell.border_widths.right = one;
  layers.head_cell.border_color = border;

  StyleRefinement& row = layers.body_row;
  row.text.font_size = FixedLength::pixels(theme.font_sizes[2].value);
  row.text.line_height = RelativeLength::pixels(theme.line_heights[2].value);
  row.text.color = text;
  row.box_shadow = row_line(border);

  layers.body_cell.padding.left = pad;
  layers.body_cell.padding.right = pad;
  layers.body_cell.border_widths.right = one;
  layers.body_cell.border_color = border;
  return layers;
}

headless::data_grid::DataGrid render(headless::data_grid::DataGrid grid, const DataGridLook& look,
                                     const theme::Theme& theme) {
  DataGridLayers layers = data_grid_layers(look, theme);
  headless::data_grid::DataGridProps& props = grid.props;
  headless::append_step(props.style, std::move(layers.frame));
  headless::append_step(props.head_style, std::move(layers.head_row));
  headless::append_step(props.head_cell_style, std::move(layers.head_cell));
  headless::append_step(props.row_style, std::move(layers.body_row));
  headless::append_step(props.cell_style, std::move(layers.body_cell));
  return grid;
}

dore::AnyElement DataGrid::render(dore::Window&, dore::App& app) {
  return dore::into_any_element(data_grid::render(std::move(grid_), look_, theme::Theme::global(app)));
}

}  // namespace brennet::data_grid
