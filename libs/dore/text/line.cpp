/*
 * Assembles a line from shaped glyph runs, numbering them and deriving the line's height and
 * reordering flag.
 */
#include "dore/text/line.h"

namespace dore {

Line Line::from_runs(std::vector<GlyphRun> runs, std::size_t len, Pixels width) {
  Line line;
  line.len = len;
  line.size.width = width;
  line.items.reserve(runs.size());
  for (auto& run : runs) {
    // The index is the item count before this run is appended.
    run.line_item_ix = line.items.size();
    line.reorders = line.reorders || run.bidi_level > 0;
    line.size.height = line.size.height.max(run.line_height);
    line.items.emplace_back(std::move(run));
  }
  return line;
}

}  // namespace dore
