#include "headless/components/data_grid/column.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace headless::data_grid {

void rebuild_columns(std::vector<ColumnRenderer>& renderers, std::vector<Column> columns) {
  renderers.resize(std::min(renderers.size(), columns.size()));
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i < renderers.size()) {
      renderers[i].column = std::move(columns[i]);
    } else {
      ColumnRenderer fresh;
      fresh.width = columns[i].default_width;
      fresh.column_sort = columns[i].default_column_sort;
      fresh.column = std::move(columns[i]);
      renderers.push_back(std::move(fresh));
    }
  }
  std::size_t non_pinned = 0;
  for (std::size_t i = 0; i < renderers.size(); ++i) {
    ColumnRenderer& renderer = renderers[i];
    renderer.column.ix = i;
    renderer.non_pinned_ix = renderer.column.is_pinned ? std::nullopt : std::optional<std::size_t>(non_pinned++);
  }
}

float pinned_width(const std::vector<ColumnRenderer>& columns) {
  float total = 0;
  for (const ColumnRenderer& column : columns) {
    if (column.column.is_pinned) total += column.width;
  }
  return total;
}

float row_height(std::uint8_t size) {
  constexpr float kHeights[] = {26, 30, 32, 40};
  return kHeights[std::min<std::size_t>(size, 3)];
}

std::string debug_text(const ColumnRenderer& column) {
  return fmt::format(
      "ColumnRenderer {{ column: Column {{ ix: {}, id: {:?}, name: {:?} }}, non_pinned_ix: {}, width: {} }}",
      column.column.ix, std::string_view(column.column.id), std::string_view(column.column.name),
      column.non_pinned_ix ? fmt::format("Some({})", *column.non_pinned_ix) : std::string("None"), column.width);
}

}  // namespace headless::data_grid
