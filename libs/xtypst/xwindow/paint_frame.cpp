/*
 * Walks a frame and turns its text and shapes into window primitives. paint_frame sends each leaf
 * to paint_text_item or paint_shape with its position in the window, and text runs of the system
 * face go on to paint_system_text. Glyph outlines come from the TypstManager, already moved into
 * place, while lines and curves are built afresh at each call.
 */
#include "xtypst/xwindow/paint_frame.h"

#include "dore/path/path_builder.h"
#include "dore/window/window.h"
#include "xlog/log/log.h"
#include "xtypst/typst_manager/typst_manager.h"

namespace xtypst {

namespace {

dore::Point<dore::Pixels> point(float x, float y) { return {dore::px(x), dore::px(y)}; }

}  // namespace

void paint_system_text(dore::Window& window, const TextItem& text, dore::Point<dore::Pixels> pen) {
  dore::Hsla color = paint_color(text.fill);
  float x = pen.x.value;
  for (const Glyph& glyph : text.glyphs) {
    // Offsets and advances are in ems. At size 20 a y_offset of 0.5 raises the glyph by 10 pixels,
    // hence the subtraction.
    dore::Point<dore::Pixels> origin = point(x + glyph.x_offset * text.size, pen.y.value - glyph.y_offset * text.size);
    // An emoji is painted without the run's colour.
    auto painted = text.emoji ? window.paint_emoji(origin, text.system_font, glyph.id, dore::px(text.size))
                              : window.paint_glyph(origin, text.system_font, glyph.id, dore::px(text.size), color);
    if (!painted) XLOG_DEBUG("xtypst::xwindow::paint_text_item", "glyph, error={}", painted.error().chain());
    // The pen advances even when painting failed, so one bad glyph does not shift those after it.
    x += glyph.x_advance * text.size;
  }
}

dore::Hsla paint_color(const Paint& paint) {
  // The paint's own colour is ignored here, its alpha included, so the result is opaque.
  if (paint.kind != Paint::Kind::Solid) return dore::Hsla::black();
  return dore::rgba_to_hsla(paint.color);
}

void paint_frame(dore::Window& window, const TypstManager& manager, const Frame& frame,
                 dore::Point<dore::Pixels> origin) {
  for_each_leaf(frame, origin.x.value, origin.y.value, [&](float x, float y, const FrameItem& item) {
    if (const auto* text = std::get_if<TextItem>(&item.content)) {
      paint_text_item(window, manager, *text, point(x, y));
    } else if (const auto* shape = std::get_if<ShapeItem>(&item.content)) {
      paint_shape(window, *shape, point(x, y));
    }
  });
}

void paint_text_item(dore::Window& window, const TypstManager& manager, const TextItem& text,
                     dore::Point<dore::Pixels> pen) {
  // System runs name their glyphs by system_font, so they must leave before the manager is asked
  // for outlines.
  if (text.face == FaceId::System) return paint_system_text(window, text, pen);
  dore::QuadBackground fill = dore::QuadBackground::solid(paint_color(text.fill));
  float x = pen.x.value;
  float y = pen.y.value;
  // A glyph outside the clip would be dropped by the scene: its outline is not moved there at all.
  const dore::Bounds<dore::Pixels> visible = window.content_mask().bounds;
  for (const Glyph& glyph : text.glyphs) {
    dore::Point<dore::Pixels> origin = point(x + glyph.x_offset * text.size, y - glyph.y_offset * text.size);
    // There are three outcomes: an error, nothing for a blank or clipped glyph, or a path. The
    // path is this call's own copy, so it can be moved into the window without touching the cache.
    auto path = manager.glyph_path(text.face, glyph.id, text.size, origin, visible);
    if (!path) {
      XLOG_DEBUG("xtypst::xwindow::paint_text_item", "glyph, error={}", path.error().chain());
    } else if (*path) {
      window.paint_path(std::move(**path), fill);
    }
    x += glyph.x_advance * text.size;
    y += glyph.y_advance * text.size;
  }
}

void paint_shape(dore::Window& window, const ShapeItem& shape, dore::Point<dore::Pixels> at) {
  dore::Hsla fill = shape.fill ? paint_color(*shape.fill) : dore::Hsla::transparent_black();
  if (const auto* line = std::get_if<LineGeometry>(&shape.geometry)) {
    // The stroke decides both colour and width. Without one the line takes the fill, or
    // transparent black when there is no fill either, and is one pixel wide.
    dore::Hsla color = shape.stroke ? paint_color(shape.stroke->paint) : fill;
    float width = shape.stroke ? shape.stroke->thickness : 1.0f;
    dore::PathBuilder builder = dore::PathBuilder::stroke(dore::px(width));
    builder.move_to(at);
    // dx and dy are measured from the line's start, not from the frame.
    builder.line_to(point(at.x.value + line->dx, at.y.value + line->dy));
    if (auto path = builder.build()) window.paint_path(std::move(*path), dore::QuadBackground::solid(color));
    return;
  }
  if (const auto* rect = std::get_if<RectGeometry>(&shape.geometry)) {
    window.paint_quad(dore::paint_quad_at({at, {dore::px(rect->width), dore::px(rect->height)}}, fill));
    return;
  }
  // Lines and rectangles have returned by now. A geometry of yet another kind would make std::get
  // throw.
  const auto& curve = std::get<CurveGeometry>(shape.geometry);
  dore::PathBuilder builder = dore::PathBuilder::fill();
  for (const CurveCommand& command : curve.commands) {
    // Each command has three point slots relative to the shape's position. Slot 2 is the end
    // point; slots 0 and 1 are the control points, read only for a cubic.
    auto p = [&](int i) { return point(at.x.value + command.x[i], at.y.value + command.y[i]); };
    switch (command.kind) {
      case CurveCommand::Kind::Move: builder.move_to(p(2)); break;
      case CurveCommand::Kind::Line: builder.line_to(p(2)); break;
      case CurveCommand::Kind::Cubic: builder.cubic_bezier_to(p(2), p(0), p(1)); break;
      case CurveCommand::Kind::Close: builder.close(); break;
    }
  }
  if (auto path = builder.build()) window.paint_path(std::move(*path), dore::QuadBackground::solid(fill));
}

}  // namespace xtypst
