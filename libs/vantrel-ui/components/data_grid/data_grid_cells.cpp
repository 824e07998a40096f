/*
 * Cuts a text to its first line and hands it, like a row's number, to one helper that sets the
 * truncating style and adds the string to the base cell.
 */
#include "vantrel-ui/components/data_grid/data_grid_cells.h"

#include <utility>

#include "vantrel-ui/typography/truncate/truncate.h"

namespace vantrel_ui::data_grid {

namespace {

dore::Div one_line(dore::Div base, std::string text) {
  base.style() = truncate(std::move(base.style()));
  return std::move(base).child(dore::SharedString(std::move(text)));
}

}  // namespace

std::string cell_text(std::string_view text) {
  auto end = text.find('\n');
  if (end == std::string_view::npos) return std::string(text);
  std::string_view line = text.substr(0, end);
  // A break written as "\r\n" leaves its '\r' on the line, so "first\r\nsecond" still gives
  // "first…".
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return std::string(line) + "…";
}

dore::Div index_cell(dore::Div base, std::size_t number) { return one_line(std::move(base), std::to_string(number)); }

dore::Div text_cell(dore::Div base, std::string_view text) { return one_line(std::move(base), cell_text(text)); }

}  // namespace vantrel_ui::data_grid
