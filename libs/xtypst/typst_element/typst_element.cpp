#include "xtypst/typst_element/typst_element.h"

#include <cmath>

#include "dore/window/window.h"
#include "xlog/log/log.h"
#include "xtypst/typst_element/content_bounds.h"
#include "xtypst/typst_manager/typst_manager.h"
#include "xtypst/xwindow/paint_frame.h"

namespace xtypst {

MathLayout layout_math_element(const TypstManager& manager, std::string_view latex, float font_size, dore::Rgba color) {
  std::shared_ptr<const Typeset> typeset = manager.typeset(latex, font_size, color);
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
  MathLayout layout = layout_math_element(manager, latex_.view(), font_size, dore::hsla_to_rgba(text_style.color));
  // Whole pixels, rounded up: the layout snaps to pixels and must not cut off the ink.
  dore::Style style;
  style.size = {dore::Length::pixels(std::ceil(layout.size.width.value - 1e-3f)),
                dore::Length::pixels(std::ceil(layout.size.height.value - 1e-3f))};
  return {window.request_leaf_layout(style), std::move(layout)};
}

TypstElement::PrepaintState TypstElement::prepaint(const std::optional<dore::UniqueElementId>&,
                                                   dore::Bounds<dore::Pixels>, RequestLayoutState&, dore::Window&,
                                                   dore::App&) {
  return {};
}

void TypstElement::paint(const std::optional<dore::UniqueElementId>&, dore::Bounds<dore::Pixels> bounds,
                         RequestLayoutState& state, PrepaintState&, dore::Window& window, dore::App& app) {
  if (!state.document) return;
  dore::Point<dore::Pixels> origin{bounds.origin.x - state.offset.x, bounds.origin.y - state.offset.y};
  paint_frame(window, typst_manager(app), state.document->page, origin);
}

}  // namespace xtypst
