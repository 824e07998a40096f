/*
 * Typesets a formula during layout and carries the result through prepaint and paint in the
 * request state. Layout measures the drawn content, and paint shifts the page by the measured
 * offset so that this content starts at the element's corner. When typesetting fails and a source
 * fallback is set, a child element takes over, and all three phases are forwarded to it.
 */
#include "xtypst/typst_element/typst_element.h"

#include <cmath>

#include "dore/div/div.h"
#include "dore/window/window.h"
#include "xlog/log/log.h"
#include "xtypst/typst_element/content_bounds.h"
#include "xtypst/typst_element/system_text_fallback.h"
#include "xtypst/typst_manager/typst_manager.h"
#include "xtypst/xwindow/paint_frame.h"

namespace xtypst {

// The manager's result is shared, not copied: the layout holds a reference to the document, which
// keeps the page alive until paint. After an error the layout comes back with a null document.
MathLayout layout_math_element(const TypstManager& manager, std::string_view latex, float font_size, dore::Rgba color,
                               const TextFallback* fallback) {
  std::shared_ptr<const Typeset> typeset = manager.typeset(latex, font_size, color, fallback);
  MathLayout layout;
  if (!typeset->document) return layout;
  ContentBounds bounds = content_bounds(typeset->document->page);
  layout.document = typeset->document;
  layout.size = bounds.size;
  layout.offset = bounds.offset;
  return layout;
}

std::pair<dore::LayoutNodeId, TypstElement::RequestLayoutState> TypstElement::request_layout(
    const std::optional<dore::UniqueElementId>&, dore::Window& window, dore::App& app) {
  dore::TextStyle text_style = window.text_style();
  float font_size = text_style.font_size_in_pixels(window.rem_size()).value;
  XLOG_DEBUG("xtypst::typst_element", "font_size={}", font_size);
  XLOG_DEBUG("xtypst::typst_element", "color={}", text_style.color);
  const TypstManager& manager = typst_manager(app);
  // This fallback lives on the stack for this call only, so nothing may keep the pointer to it
  // past the typesetting below.
  SystemTextFallback fallback(app.text_system(), dore::Font::from_text_style(text_style));
  MathLayout layout =
      layout_math_element(manager, latex_.view(), font_size, dore::hsla_to_rgba(text_style.color), &fallback);
  // A failed formula without a source fallback goes on to the end, where its empty layout becomes
  // a leaf.
  if (!layout.document && source_) {
    dore::StyleRefinement style;
    style.text = source_->style;
    // The source stands in the line as the formula would, whole: a flex item of text shrinks to its
    // longest word and would put each word of the source on a line of its own.
    style.text.white_space = dore::WhiteSpace::Nowrap;
    std::string shown = source_->delimiter + std::string(latex_.view()) + source_->delimiter;
    layout.source = dore::into_any_element(dore::Div(std::move(style)).child(dore::SharedString(std::move(shown))));
    // The returned node is the child's own, so the same child must be kept in the state for
    // prepaint and paint.
    dore::LayoutNodeId node = layout.source->request_layout(window, app);
    return {node, std::move(layout)};
  }
  // Whole pixels, rounded up: the layout snaps to pixels and must not cut off the ink.
  dore::Style style;
  // The small subtraction keeps float noise from adding a pixel: 20.0005 gives 20, while 20.3
  // gives 21. An empty layout gives zero.
  style.size = {dore::Length::pixels(std::ceil(layout.size.width.value - 1e-3f)),
                dore::Length::pixels(std::ceil(layout.size.height.value - 1e-3f))};
  return {window.request_leaf_layout(style), std::move(layout)};
}

TypstElement::PrepaintState TypstElement::prepaint(const std::optional<dore::UniqueElementId>&,
                                                   dore::Bounds<dore::Pixels>, RequestLayoutState& state,
                                                   dore::Window& window, dore::App& app) {
  // The child needs its own prepaint before paint can draw it.
  if (state.source) state.source->prepaint(window, app);
  return {};
}

void TypstElement::paint(const std::optional<dore::UniqueElementId>&, dore::Bounds<dore::Pixels> bounds,
                         RequestLayoutState& state, PrepaintState&, dore::Window& window, dore::App& app) {
  if (state.source) state.source->paint(window, app);
  if (!state.document) return;
  // The offset is zero or negative, so subtracting it moves the page right and down. With offset.y
  // at -5 and the element at y 20, the page origin lands at 25 and content at page y -5 is drawn
  // at 20.
  dore::Point<dore::Pixels> origin{bounds.origin.x - state.offset.x, bounds.origin.y - state.offset.y};
  paint_frame(window, typst_manager(app), state.document->page, origin);
}

}  // namespace xtypst
