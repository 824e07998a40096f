/*
 * Turns LaTeX source into a positioned page in three stages: parsing to a math list, laying that
 * out as a box, and converting the box to page coordinates. A failure in either of the first two
 * returns at once through TRY, so no partial document is produced. Adjacent text items are merged
 * last, once their final positions are known.
 */
#include "xtypst/document/paged_document.h"

#include <cmath>

#include "xlog/log/log.h"
#include "xtypst/layout/layout.h"
#include "xtypst/parse/parser.h"

namespace xtypst {

namespace {

// Consecutive glyphs of one face, size and fill on one baseline become one text run when each
// starts at or after the pen; the pen moves between them through the advances.
void merge_runs(Frame& frame) {
  std::vector<FrameItem> merged;
  merged.reserve(frame.items.size());
  for (FrameItem& item : frame.items) {
    auto* text = std::get_if<TextItem>(&item.content);
    if (text && !merged.empty()) {
      auto* last = std::get_if<TextItem>(&merged.back().content);
      if (last && last->face == text->face && last->system_font == text->system_font && last->emoji == text->emoji &&
          last->size == text->size && last->fill == text->fill && merged.back().y == item.y && !last->glyphs.empty() &&
          text->size > 0 && item.x >= merged.back().x + last->width() - 0.001f) {
        float pen = merged.back().x + last->width();
        // Advances are stored in ems, so the pixel gap is divided by the size: 4 pixels at size 16
        // add 0.25 to the last glyph. The size test above keeps the divisor positive.
        last->glyphs.back().x_advance += (item.x - pen) / text->size;
        for (const Glyph& glyph : text->glyphs) last->glyphs.push_back(glyph);
        continue;
      }
    }
    merged.push_back(std::move(item));
  }
  frame.items = std::move(merged);
}

}  // namespace

vara::Result<PagedDocument> compute_paged_document(const FontSet& fonts, std::string_view latex,
                                                   const TypesetRequest& request) {
  MathList list = TRY(parse_math(latex));
  MathBox box =
      TRY(layout_math(list, fonts, LayoutOptions{request.size, request.color, request.level, request.fallback}));
  PagedDocument document;
  document.width = box.width;
  document.height = box.height;
  document.depth = box.depth;
  document.page.width = box.width;
  document.page.height = box.height + box.depth;
  // Layout measures y from the baseline, the page from its top. With a height of 12, an item at 0
  // moves to 12 and one at -5 to 7.
  for (FrameItem& item : box.items) item.y += box.height;
  document.page.items = std::move(box.items);
  merge_runs(document.page);
  XLOG_DEBUG("xtypst::xtypst::compute_paged_document", "typst_text={}", latex);
  return document;
}

}  // namespace xtypst
