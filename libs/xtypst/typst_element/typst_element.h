// TypstElement: LaTeX math as an element, typeset at the size and in the colour of the current
// text style (a size in rems times the window's rem size) and sized by what it draws, rounded up
// to whole pixels. Inline and display math are both set in text style. Text in the formula that
// the math fonts lack is shaped by the window's text system in the current text style's font. A
// formula that does not typeset logs "typst error=" once; it shows its source between its
// delimiters in the source style when the element has one, else it takes no room.
//
//   dore::into_any_element(xtypst::TypstElement(math_text).source_fallback("$", code_style))
//
// Needs the TypstManager global (xtypst::init); without it layout stops the program.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

#include "dore/color/color.h"
#include "dore/element/any_element.h"
#include "dore/element/element_id.h"
#include "dore/geometry/geometry.h"
#include "dore/layout/layout_engine.h"
#include "dore/shared_string/shared_string.h"
#include "dore/text_style/text_style.h"
#include "xtypst/document/paged_document.h"
#include "xtypst/layout/text_fallback.h"

namespace dore {
class App;
class Window;
}  // namespace dore

namespace xtypst {

class TypstManager;

struct MathLayout {
  std::shared_ptr<const PagedDocument> document;  // none after an error
  dore::Size<dore::Pixels> size;
  dore::Point<dore::Pixels> offset;        // where the drawn content's top-left corner is on the page
  std::optional<dore::AnyElement> source;  // the source shown in its place after an error
};

// What the element lays out for `latex` at `font_size` pixels in `color`.
MathLayout layout_math_element(const TypstManager& manager, std::string_view latex, float font_size, dore::Rgba color,
                               const TextFallback* fallback = nullptr);

class TypstElement {
 public:
  using RequestLayoutState = MathLayout;
  using PrepaintState = std::monostate;

  explicit TypstElement(dore::SharedString latex) : latex_(std::move(latex)) {}

  // Shows the source between two `delimiter`s, in `style` over the current text style, when the
  // formula does not typeset.
  TypstElement source_fallback(std::string_view delimiter, dore::TextStyleRefinement style) && {
    source_ = SourceFallback{std::string(delimiter), std::move(style)};
    return std::move(*this);
  }

  std::optional<dore::ElementId> id() const { return std::nullopt; }
  std::pair<dore::LayoutNodeId, RequestLayoutState> request_layout(const std::optional<dore::UniqueElementId>& id,
                                                                   dore::Window& window, dore::App& app);
  PrepaintState prepaint(const std::optional<dore::UniqueElementId>& id, dore::Bounds<dore::Pixels> bounds,
                         RequestLayoutState& state, dore::Window& window, dore::App& app);
  void paint(const std::optional<dore::UniqueElementId>& id, dore::Bounds<dore::Pixels> bounds,
             RequestLayoutState& state, PrepaintState& prepaint, dore::Window& window, dore::App& app);

 private:
  struct SourceFallback {
    std::string delimiter;
    dore::TextStyleRefinement style;
  };
  dore::SharedString latex_;
  std::optional<SourceFallback> source_;
};

}  // namespace xtypst
