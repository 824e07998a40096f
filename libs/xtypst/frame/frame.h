// Frame: typeset math as positioned vector items, the form the painter draws and the element
// measures. Positions are in pixels from the frame's top-left corner, y growing downwards; a text
// item's position is the pen position on its baseline.
//
// Items: groups (a nested frame moved by the group's translation), text runs (glyphs of one face,
// size and fill) and shapes (a line, a rectangle or a curve, filled and/or stroked).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "dore/color/color.h"
#include "xtypst/font/font_set.h"

namespace xtypst {

// A fill or stroke: a solid colour (channels 0 to 1), or a gradient or tiling, which the painter
// draws black.
struct Paint {
  enum class Kind : std::uint8_t { Solid, Gradient, Tiling };
  Kind kind = Kind::Solid;
  dore::Rgba color{0, 0, 0, 1};

  static Paint solid(dore::Rgba color) { return {Kind::Solid, color}; }
  friend bool operator==(const Paint&, const Paint&) = default;
};

// Advances and offsets in ems of the run's size.
struct Glyph {
  std::uint32_t id = 0;
  float x_advance = 0;
  float y_advance = 0;
  float x_offset = 0;
  float y_offset = 0;
};

// A run of the System face holds glyphs of the program's text system, of the font `system_font`
// (colour glyphs when `emoji`).
struct TextItem {
  FaceId face = FaceId::Math;
  float size = 0;  // pixels per em
  Paint fill;
  std::vector<Glyph> glyphs;
  std::uint64_t system_font = 0;
  bool emoji = false;

  float width() const {
    float sum = 0;
    for (const Glyph& glyph : glyphs) sum += glyph.x_advance;
    return sum * size;
  }
};

struct Stroke {
  Paint paint;
  float thickness = 0;
};

// From the item's position to the position plus (dx, dy).
struct LineGeometry {
  float dx = 0, dy = 0;
};
struct RectGeometry {
  float width = 0, height = 0;
};
struct CurveCommand {
  enum class Kind : std::uint8_t { Move, Line, Cubic, Close };
  Kind kind = Kind::Move;
  // The end point last; a cubic's two control points before it.
  float x[3] = {0, 0, 0};
  float y[3] = {0, 0, 0};
};
struct CurveGeometry {
  std::vector<CurveCommand> commands;
};

struct ShapeItem {
  std::variant<LineGeometry, RectGeometry, CurveGeometry> geometry;
  std::optional<Paint> fill;
  std::optional<Stroke> stroke;
};

struct Frame;

// A nested frame; of its transform only the translation is applied.
struct GroupItem {
  std::shared_ptr<const Frame> frame;
  float translate_x = 0, translate_y = 0;
};

struct FrameItem {
  float x = 0, y = 0;
  std::variant<GroupItem, TextItem, ShapeItem> content;
};

struct Frame {
  float width = 0, height = 0;
  std::vector<FrameItem> items;
};

// Calls f(x, y, item) for every text or shape item with its position in the outer frame,
// walking groups in order.
template <typename F>
void for_each_leaf(const Frame& frame, float x, float y, F&& f) {
  for (const FrameItem& item : frame.items) {
    float ix = x + item.x;
    float iy = y + item.y;
    if (const auto* group = std::get_if<GroupItem>(&item.content)) {
      if (group->frame) for_each_leaf(*group->frame, ix + group->translate_x, iy + group->translate_y, f);
    } else {
      f(ix, iy, item);
    }
  }
}

}  // namespace xtypst
