// Matrices, cases, aligned and gathered lines and arrays: cells in rows and columns, centred on
// the axis as a whole.
#include <algorithm>

#include "xtypst/layout/steps.h"

namespace xtypst::layout {

namespace {

struct Geometry {
  std::optional<Level> level = Level::Text;  // none: the style around the array
  float strut_height = 0.84f;                // in ems of the cells' style: TeX's array strut
  float strut_depth = 0.36f;
  float column_gap = 1.0f;  // between columns
  float edge = 0;           // before the first and after the last column
  float row_gap = 0;        // between rows
};

Geometry geometry_of(Array::Kind kind) {
  switch (kind) {
    case Array::Kind::SmallMatrix: return {Level::Script, 0.84f, 0.36f, 5.0f / 18.0f, 0, 0};
    case Array::Kind::Cases: return {Level::Text, 1.008f, 0.432f, 1.0f, 0, 0};
    case Array::Kind::DisplayCases: return {Level::Display, 1.008f, 0.432f, 1.0f, 0, 0.3f};
    case Array::Kind::Aligned:
    case Array::Kind::AlignedAt:
    case Array::Kind::Gathered:
    case Array::Kind::Multline: return {Level::Display, 0.84f, 0.36f, 1.0f, 0, 0.3f};
    // The lines of a script stand close: a baseline distance of one em of their style.
    case Array::Kind::Substack: return {std::nullopt, 0.7f, 0.3f, 1.0f, 0, 0};
    case Array::Kind::Array: return {Level::Text, 0.84f, 0.36f, 1.0f, 0.5f, 0};
    case Array::Kind::Matrix: break;
  }
  return {};
}

// A multline sets its first line left and its last right.
ColumnAlign align_of(const Array& array, std::size_t row, std::size_t column) {
  switch (array.kind) {
    case Array::Kind::Cases:
    case Array::Kind::DisplayCases: return ColumnAlign::Left;
    case Array::Kind::Aligned:
    case Array::Kind::AlignedAt: return column % 2 == 0 ? ColumnAlign::Right : ColumnAlign::Left;
    case Array::Kind::Matrix:
    case Array::Kind::SmallMatrix: return array.matrix_align;
    case Array::Kind::Multline:
      if (array.rows.size() < 2) return ColumnAlign::Center;
      if (row == 0) return ColumnAlign::Left;
      return row + 1 == array.rows.size() ? ColumnAlign::Right : ColumnAlign::Center;
    case Array::Kind::Array:
    case Array::Kind::Substack: return column < array.columns.size() ? array.columns[column] : ColumnAlign::Center;
    case Array::Kind::Gathered: break;
  }
  return ColumnAlign::Center;
}

// The space before a column: aligned columns pair up (right, left) with no space inside a pair.
float gap_before(const Array& array, const Geometry& geometry, std::size_t column, float em) {
  if (column == 0) return geometry.edge * em;
  if (array.kind == Array::Kind::Aligned && column % 2 == 1) return 0;
  if (array.kind == Array::Kind::AlignedAt) return 0;
  return geometry.column_gap * em;
}

}  // namespace

vara::Result<MathBox> layout_array(const Array& array, const LayoutContext& context, Style style) {
  Geometry geometry = geometry_of(array.kind);
  Style cell_style{geometry.level.value_or(style.level), style.cramped};
  float em = context.style_size(cell_style);
  std::size_t columns = array.kind == Array::Kind::Array ? array.columns.size() : 0;
  for (const auto& row : array.rows) columns = std::max(columns, row.size());

  std::vector<std::vector<MathBox>> cells;
  std::vector<float> widths(columns, 0);
  std::vector<float> heights, depths;
  for (const auto& row : array.rows) {
    std::vector<MathBox> boxes;
    float height = geometry.strut_height * em, depth = geometry.strut_depth * em;
    for (std::size_t column = 0; column < row.size(); ++column) {
      // The right half of an aligned pair starts after an empty atom, so "= b" keeps its spaces.
      std::optional<AtomType> before;
      bool aligned = array.kind == Array::Kind::Aligned || array.kind == Array::Kind::AlignedAt;
      if (aligned && column % 2 == 1) before = AtomType::Ord;
      MathBox box = TRY(layout_list(row[column], context, cell_style, before));
      widths[column] = std::max(widths[column], box.width);
      height = std::max(height, box.height);
      depth = std::max(depth, box.depth);
      boxes.push_back(std::move(box));
    }
    cells.push_back(std::move(boxes));
    heights.push_back(height);
    depths.push_back(depth);
  }

  std::vector<float> lefts(columns, 0);
  float x = 0;
  std::vector<float> boundaries;  // where the rule before each column (and after the last) goes
  for (std::size_t column = 0; column < columns; ++column) {
    float gap = gap_before(array, geometry, column, em);
    boundaries.push_back(x + (column == 0 ? 0 : gap / 2));
    x += gap;
    lefts[column] = x;
    x += widths[column];
  }
  x += geometry.edge * em;
  // The lines of a multline part by a quad, so that the first and the last do not line up.
  if (array.kind == Array::Kind::Multline && cells.size() > 1) x += em;
  boundaries.push_back(x);
  float width = x;

  std::vector<float> baselines;
  float y = 0;
  std::vector<float> row_tops;
  for (std::size_t row = 0; row < cells.size(); ++row) {
    if (row > 0) {
      float extra = row - 1 < array.row_gaps.size() ? array.row_gaps[row - 1] * context.size : 0;
      y += geometry.row_gap * em + extra;
    }
    row_tops.push_back(y);
    baselines.push_back(y + heights[row]);
    y += heights[row] + depths[row];
  }
  float total = y;

  MathBox out;
  out.width = width;
  out.height = total / 2;
  out.depth = total / 2;
  float top = -out.height;
  for (std::size_t row = 0; row < cells.size(); ++row) {
    for (std::size_t column = 0; column < cells[row].size(); ++column) {
      MathBox& box = cells[row][column];
      float slack = widths[column] - box.width;
      if (array.kind == Array::Kind::Multline && columns == 1) slack = width - box.width;
      float cell_x = lefts[column];
      switch (align_of(array, row, column)) {
        case ColumnAlign::Right: cell_x += slack; break;
        case ColumnAlign::Center: cell_x += slack / 2; break;
        case ColumnAlign::Left: break;
      }
      place(out, std::move(box), cell_x, top + baselines[row]);
    }
  }
  float thickness = context.length(cell_style, context.constants().fraction_rule_thickness);
  for (std::size_t i = 0; i < array.column_lines.size() && i < boundaries.size(); ++i) {
    if (!array.column_lines[i]) continue;
    float line_x = std::clamp(boundaries[i], thickness / 2, width - thickness / 2);
    add_vertical_rule(out, line_x, top, total, thickness, context.color);
  }
  for (std::size_t i = 0; i < array.row_lines.size() && i <= cells.size(); ++i) {
    if (!array.row_lines[i]) continue;
    float line_y = i < cells.size() ? row_tops[i] : total;
    line_y = std::clamp(line_y, thickness / 2, total - thickness / 2);
    add_rule(out, 0, top + line_y, width, thickness, context.color);
  }
  center_on_axis(out, context, style);
  return out;
}

}  // namespace xtypst::layout
