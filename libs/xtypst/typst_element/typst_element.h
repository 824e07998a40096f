// TypstElement: LaTeX math as an element, typeset at the size and in the colour of the current
// text style (a size in rems times the window's rem size) and sized by what it draws, rounded up
// to whole pixels. Inline and display math are both set in text style. A formula that does not
// typeset logs "typst error=" once and takes no room; nothing is drawn for it.
//
//   dore::into_any_element(xtypst::TypstElement(math_text))
//
// Needs the TypstManager global (xtypst::init); without it layout stops the program.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

#include "dore/color/color.h"
#include "dore/element/element_id.h"
#include "dore/geometry/geometry.h"
#include "dore/layout/layout_engine.h"
#include "dore/shared_string/shared_string.h"
#include "xtypst/document/paged_document.h"

namespace dore {
class App;
class Window;
}  // namespace dore

namespace xtypst {

class TypstManager;

struct MathLayout {
  std::shared_ptr<const PagedDocument> document;  // none after an error
  dore::Size<dore::Pixels> size;
  dore::Point<dore::Pixels> offset;  // where the drawn content's top-left corner is on the page
};

// What the element lays out for `latex` at `font_size` pixels in `color`.
MathLayout layout_math_element(const TypstManager& manager, std::string_view latex, float font_size, dore::Rgba color);

class TypstElement {
 public:
  using RequestLayoutState = MathLayout;
  using PrepaintState = std::monostate;

  explicit TypstElement(dore::SharedString latex) : latex_(std::move(latex)) {}

  std::optional<dore::ElementId> id() const { return std::nullopt; }
  std::pair<dore::LayoutNodeId, RequestLayoutState> request_layout(const std::optional<dore::UniqueElementId>& id,
                                                                   dore::Window& window, dore::App& app);
  PrepaintState prepaint(const std::optional<dore::UniqueElementId>& id, dore::Bounds<dore::Pixels> bounds,
                         RequestLayoutState& state, dore::Window& window, dore::App& app);
  void paint(const std::optional<dore::UniqueElementId>& id, dore::Bounds<dore::Pixels> bounds,
             RequestLayoutState& state, PrepaintState& prepaint, dore::Window& window, dore::App& app);

 private:
  dore::SharedString latex_;
};

}  // namespace xtypst
