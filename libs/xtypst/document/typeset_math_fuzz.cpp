// Any text as a formula: parsing and layout end with a document or an error, within the limits,
// and a document's content bounds are finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "xtypst/document/paged_document.h"
#include "xtypst/typst_element/content_bounds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::shared_ptr<const xtypst::FontSet> fonts = [] {
    auto loaded = xtypst::FontSet::load_embedded();
    if (!loaded) std::abort();
    return *loaded;
  }();
  std::string_view latex(reinterpret_cast<const char*>(data), size);
  for (xtypst::Level level : {xtypst::Level::Text, xtypst::Level::Display}) {
    auto document = xtypst::compute_paged_document(*fonts, latex, xtypst::TypesetRequest{16, {0, 0, 0, 1}, level});
    if (!document) continue;
    xtypst::ContentBounds bounds = xtypst::content_bounds(document->page);
    if (!std::isfinite(bounds.size.width.value) || !std::isfinite(bounds.size.height.value)) std::abort();
    if (bounds.offset.x.value > 0 || bounds.offset.y.value > 0) std::abort();
  }
  return 0;
}
