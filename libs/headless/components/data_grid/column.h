// The columns of a data grid: what the host says of each (Column) and what the grid keeps of it
// between frames (ColumnRenderer: its width, its head cell's bounds, its place among the columns
// that scroll). The state follows a column's position, not its id.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dore/geometry/geometry.h"
#include "dore/shared_string/shared_string.h"

namespace headless::data_grid {

enum class ColumnType : std::uint8_t { Index = 0, Value = 1 };
enum class ColumnSort : std::uint8_t { Default = 0, Ascending = 1, Descending = 2 };
enum class ColumnValueType : std::uint8_t {
  I16 = 0,
  I32 = 1,
  I64 = 2,
  F32 = 3,
  F64 = 4,
  Uuid = 5,
  Date = 6,
  Time = 7,
  Timetz = 8,
  Timestamp = 9,
  Timestamptz = 10,
  Varchar = 11,
  Text = 12,
  Boolean = 13,
  Unknown = 14,
};

// Only the grid reads `ix`, `default_width`, `default_column_sort`, `is_resizable` and
// `is_pinned`; the rest is for the host's renderers.
struct Column {
  std::size_t ix = 0;
  dore::SharedString id;
  dore::SharedString name;
  ColumnType column_type = ColumnType::Value;
  float default_width = 100;
  ColumnSort default_column_sort = ColumnSort::Default;
  ColumnValueType value_type = ColumnValueType::Unknown;
  bool is_sortable = false;
  bool is_movable = false;
  bool is_resizable = false;
  bool is_pinned = false;
};

struct ColumnRenderer {
  Column column;
  std::optional<std::size_t> non_pinned_ix;  // none for pinned columns
  dore::Bounds<dore::Pixels> bounds;         // the head cell's, at the last layout
  float width = 0;
  ColumnSort column_sort = ColumnSort::Default;
};

// Rebuilds `renderers` from this frame's columns position by position: a kept position keeps its
// width, sort and bounds; a new one starts at the column's default width and sort. Every column is
// then numbered by its position, and the non-pinned ones among themselves.
void rebuild_columns(std::vector<ColumnRenderer>& renderers, std::vector<Column> columns);

// The width of the pinned columns together.
float pinned_width(const std::vector<ColumnRenderer>& columns);

// The head row's and every row's height for a grid size of 0 to 3 (26, 30, 32, 40 px); larger
// sizes take the largest.
float row_height(std::uint8_t size);

std::string debug_text(const ColumnRenderer& column);

}  // namespace headless::data_grid
