/*
 * Resolves a style against concrete bounds and a rem size into an optional transformation and a
 * set of paint requests. The corner radii are worked out early because glass, background, border
 * and outline all build on them. Requests stay in unscaled pixels; the scale factor goes into the
 * transformation alone. Solid fills, borders and outlines with zero alpha are left out of the
 * plan, as are borders and outlines of zero width.
 */
#include "dore/style/style_paint.h"

#include "xlog/log/log.h"

namespace dore {

namespace {

// A fraction of the size from the origin; an absolute length falls back to the centre.
float origin_on_axis(const RelativeLength& length, Pixels start, Pixels size) {
  // With start 10 and size 100, a fraction of 0.25 gives 35, while an absolute length of whatever
  // value gives 60.
  if (length.is_fraction()) return start.value + size.value * length.fraction;
  return start.value + size.value * 0.5f;
}

// The result holds the coordinates of the four sides, not thicknesses: y for top and bottom, x for
// right and left.
Edges<Pixels> grown_by(const Bounds<Pixels>& bounds, const Edges<Pixels>& amount) {
  return {bounds.top() - amount.top, bounds.right() + amount.right, bounds.bottom() + amount.bottom,
          bounds.left() - amount.left};
}

// A quad that draws only its border: the fill is the border colour made fully transparent.
QuadRequest stroke_quad(BorderStyle border_style, const Hsla& color, const Edges<Pixels>& widths,
                        const Bounds<Pixels>& bounds, const Corners<Pixels>& radii, float corner_superellipse) {
  QuadRequest quad;
  quad.border_style = border_style;
  Hsla clear = color;
  clear.a = 0;
  quad.background = QuadBackground::solid(clear);
  quad.border_color = color;
  quad.border_widths = widths;
  quad.bounds = bounds;
  quad.corner_radii = radii;
  quad.corner_superellipse = corner_superellipse;
  return quad;
}

}  // namespace

std::optional<PaintTransform> style_transformation(const Style& style, const Bounds<Pixels>& bounds, Pixels rem_size,
                                                   float scale_factor) {
  (void)rem_size;
  // A transform origin alone moves nothing, so it isn't among the tests.
  if (!style.rotation && !style.scale && !style.translate) return std::nullopt;
  float origin_x = bounds.center().x.value;
  float origin_y = bounds.center().y.value;
  if (style.transform_origin) {
    origin_x = origin_on_axis(style.transform_origin->x, bounds.origin.x, bounds.size.width);
    origin_y = origin_on_axis(style.transform_origin->y, bounds.origin.y, bounds.size.height);
  }
  origin_x *= scale_factor;
  origin_y *= scale_factor;
  float shift_x = style.translate ? style.translate->x.value * scale_factor : 0;
  float shift_y = style.translate ? style.translate->y.value * scale_factor : 0;

  // A point meets these steps from last to first: the origin moves to zero, then rotation, scale,
  // and the move back plus the shift. So the translation is neither rotated nor scaled, and an
  // uneven scale stretches along the axes of the parent space, not those of the rotated element.
  PaintTransform transform = PaintTransform::identity().translate(origin_x + shift_x, origin_y + shift_y);
  if (style.scale) transform = transform.scale(style.scale->width, style.scale->height);
  if (style.rotation) transform = transform.rotate(*style.rotation);
  transform = transform.translate(-origin_x, -origin_y);
  // Set values can still cancel out, such as a scale of 1 by 1.
  if (transform.is_identity()) return std::nullopt;
  return transform;
}

StylePaint plan_style_paint(const Style& style, const Bounds<Pixels>& bounds, Pixels rem_size, float scale_factor) {
  StylePaint plan;
  plan.transformation = style_transformation(style, bounds, rem_size, scale_factor);
  // Rems become pixels before clamping, since the limit comes from the pixel size of the bounds.
  plan.corner_radii = style.corner_radii.to_pixels(rem_size).clamp_radii(bounds.size.width, bounds.size.height);
  plan.corner_superellipse = style.corner_superellipse.value_or(0);

  // The glass type alone switches glass on; a tint, liquid style or zoom without it has no effect.
  if (style.glass_type) {
    plan.glass = GlassRequest{*style.glass_type,
                              style.glass_liquid_style,
                              bounds,
                              plan.corner_radii,
                              style.glass_tint.value_or(Hsla::transparent_black()),
                              plan.corner_superellipse,
                              style.glass_background_zoom.value_or(1.0f)};
  }

  if (style.background) {
    // The pointer is null for a background that isn't a plain colour, so gradients get a quad
    // without a look at their alpha.
    const Hsla* solid = std::get_if<Hsla>(&*style.background);
    if (!solid || solid->a != 0) {
      QuadRequest& quad = plan.background.emplace();
      quad.background = solid ? QuadBackground::solid(*solid) : QuadBackground::from(*style.background);
      quad.bounds = bounds;
      quad.corner_radii = plan.corner_radii;
      quad.corner_superellipse = plan.corner_superellipse;
    }
  }

  plan.box_shadow = style.box_shadow;

  Edges<Pixels> border_widths = style.border_widths.to_pixels(rem_size);
  // One side with a width is enough for a border quad.
  bool any_border = border_widths.top != Pixels{0} || border_widths.right != Pixels{0} ||
                    border_widths.bottom != Pixels{0} || border_widths.left != Pixels{0};
  if (style.border_color && style.border_color->a != 0 && any_border) {
    plan.border = stroke_quad(style.border_style, *style.border_color, border_widths, bounds, plan.corner_radii,
                              plan.corner_superellipse);
  }

  if (style.outline_color && style.outline_color->a != 0 && style.outline_width) {
    Pixels width = style.outline_width->to_pixels(rem_size);
    if (width != Pixels{0}) {
      if (xlog::enabled(xlog::Level::Debug)) {
        XLOG_DEBUG("dore::style::style", "border_widths={}", border_widths);
        XLOG_DEBUG("dore::style::style", "outline_widths={}", width);
      }
      // Border widths count here even when no border is drawn for lack of a colour, so the outline
      // keeps its place outside them. Each side grows by its own border, but the radii grow by the
      // widest: with a top border of 4, others of 1 and an outline of 2, the top moves by 6, the
      // others by 3 and the radii grow by 6.
      Edges<Pixels> grow{border_widths.top + width, border_widths.right + width, border_widths.bottom + width,
                         border_widths.left + width};
      Pixels max_border = border_widths.top.max(border_widths.right).max(border_widths.bottom).max(border_widths.left);
      Corners<Pixels> radii = plan.corner_radii.grow(width + max_border);
      // The offset moves the outline and enlarges its radii, but its stroke keeps the plain
      // `width`.
      if (style.outline_offset) {
        Pixels offset = style.outline_offset->to_pixels(rem_size);
        grow = {grow.top + offset, grow.right + offset, grow.bottom + offset, grow.left + offset};
        radii = radii.grow(offset);
      }
      Edges<Pixels> sides = grown_by(bounds, grow);
      plan.outline = stroke_quad(style.border_style, *style.outline_color, Edges<Pixels>::all(width),
                                 Bounds<Pixels>::from_corners({sides.left, sides.top}, {sides.right, sides.bottom}),
                                 radii, plan.corner_superellipse);
    }
  }
  return plan;
}

}  // namespace dore
