/*
 * Turns the few colours and the corner radius of a `GridLook`, with sizes read from the Theme,
 * into style layers and adds them to an unstyled grid. `grid_layers` only computes, filling one
 * refinement for each part of the grid. `with_layers` then moves those refinements into the
 * matching step lists of the grid's props, so `DataGridLayers` is all that passes between the two.
 */
#include "headless/components/data_grid/grid_look.h"

#include <vector>

#include "headless/components/presets/style_values.h"

namespace headless::data_grid {

namespace {

using dore::FixedLength;
using dore::RelativeLength;
using dore::StyleRefinement;
using presets::all_corners;
using presets::all_edges;

// The line under a row: inset, one pixel up, no blur.
std::vector<dore::BoxShadow> row_line(dore::Hsla border) { return {presets::inset_shadow(0, border, 0, -1, 0)}; }

}  // namespace

DataGridLayers grid_layers(const GridLook& look, const theme::Theme& theme) {
  FixedLength one = FixedLength::pixels(1);
  RelativeLength pad = RelativeLength::pixels(theme.spacing[2].value);

  DataGridLayers layers;
  layers.frame.border_widths = all_edges(one);
  layers.frame.border_color = look.border;
  layers.frame.corner_radii = all_corners(look.frame_radius);

  StyleRefinement& head = layers.head_row;
  head.text.font_weight = theme.font_weights[3];
  head.text.font_size = FixedLength::pixels(theme.font_sizes[2].value);
  head.text.line_height = RelativeLength::pixels(theme.line_heights[2].value);
  head.text.color = look.text;
  head.background = dore::Background(look.head_background);
  // The line is drawn as a shadow, not a border, so it takes no room in the row's layout.
  head.box_shadow = row_line(look.border);

  layers.head_cell.padding = all_edges(pad);
  layers.head_cell.border_widths.right = one;
  layers.head_cell.border_color = look.border;

  StyleRefinement& row = layers.body_row;
  row.text.font_size = FixedLength::pixels(theme.font_sizes[2].value);
  row.text.line_height = RelativeLength::pixels(theme.line_heights[2].value);
  row.text.color = look.text;
  row.box_shadow = row_line(look.border);

  // Top and bottom stay unset, so this layer leaves a body cell's vertical padding to other steps.
  layers.body_cell.padding.left = pad;
  layers.body_cell.padding.right = pad;
  layers.body_cell.border_widths.right = one;
  layers.body_cell.border_color = look.border;
  return layers;
}

// Steps already in the lists stay, and a second call on the same grid would append a second set.
DataGrid with_layers(DataGrid grid, DataGridLayers layers) {
  DataGridProps& props = grid.props;
  append_step(props.style, std::move(layers.frame));
  append_step(props.head_style, std::move(layers.head_row));
  append_step(props.head_cell_style, std::move(layers.head_cell));
  append_step(props.row_style, std::move(layers.body_row));
  append_step(props.cell_style, std::move(layers.body_cell));
  return grid;
}

}  // namespace headless::data_grid
