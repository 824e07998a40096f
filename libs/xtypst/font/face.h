// Face: one font face of the typesetter, read from bytes that outlive it (the program image):
// glyph lookup and metrics, text shaping, glyph outlines, and for a math face the OpenType MATH
// data (constants, italic corrections, accent attachments, corner kerns, size variants and
// glyph assemblies). Every value is in font units, y growing upwards.
//
// A face is immutable once loaded, so one face may be read from several threads.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vara/error/error.h"
#include "xtypst/font/math_constants.h"

namespace xtypst {

struct GlyphExtents {
  float x_min = 0, x_max = 0, y_min = 0, y_max = 0;
};

// A larger form of a glyph, with its full advance along the direction of growth.
struct GlyphVariant {
  std::uint32_t glyph = 0;
  float advance = 0;
};

// One piece of a glyph assembly, in the order the pieces are laid (bottom to top, left to right).
struct GlyphPart {
  std::uint32_t glyph = 0;
  float start_connector = 0;
  float end_connector = 0;
  float full_advance = 0;
  bool extender = false;
};

struct GlyphAssembly {
  std::vector<GlyphPart> parts;
  float italic_correction = 0;
};

enum class KernCorner : std::uint8_t { TopRight, TopLeft, BottomRight, BottomLeft };

// A glyph of shaped text: its id, advance and offset.
struct ShapedGlyph {
  std::uint32_t glyph = 0;
  float x_advance = 0;
  float x_offset = 0;
  float y_offset = 0;
};

// Receives a glyph's outline, in font units.
class OutlineSink {
 public:
  virtual ~OutlineSink() = default;
  virtual void move_to(float x, float y) = 0;
  virtual void line_to(float x, float y) = 0;
  virtual void quad_to(float control_x, float control_y, float x, float y) = 0;
  virtual void cubic_to(float control_ax, float control_ay, float control_bx, float control_by, float x, float y) = 0;
  virtual void close() = 0;
};

class Face {
 public:
  // Fails when the bytes hold no font face; `name` is for messages.
  static vara::Result<std::unique_ptr<Face>> load(std::span<const std::uint8_t> bytes, std::string name);
  ~Face();
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  const std::string& name() const { return name_; }
  float units_per_em() const { return units_per_em_; }

  std::optional<std::uint32_t> glyph(char32_t codepoint) const;
  float advance(std::uint32_t glyph) const;
  GlyphExtents extents(std::uint32_t glyph) const;
  // The glyphs of a text run, with ligatures and kerning, left to right.
  std::vector<ShapedGlyph> shape(std::string_view utf8) const;
  // Sends the glyph's outline to `sink`; a blank glyph sends nothing.
  void outline(std::uint32_t glyph, OutlineSink& sink) const;

  // ---- OpenType MATH (zero, empty or absent on a face without a MATH table) ----
  bool has_math() const { return has_math_; }
  const MathConstants& constants() const { return constants_; }
  float italic_correction(std::uint32_t glyph) const;
  // The horizontal position accents attach to; the middle of the advance when the font sets none.
  float top_accent_attachment(std::uint32_t glyph) const;
  // The kern at a corner of the glyph at `height` (font units above the glyph's baseline).
  float kern(std::uint32_t glyph, KernCorner corner, float height) const;
  // The glyph's size variants along the direction, smallest first (the glyph itself included).
  std::vector<GlyphVariant> variants(std::uint32_t glyph, bool vertical) const;
  std::optional<GlyphAssembly> assembly(std::uint32_t glyph, bool vertical) const;
  float min_connector_overlap(bool vertical) const;

 private:
  struct Handles;
  Face(std::unique_ptr<Handles> handles, std::string name);

  std::unique_ptr<Handles> handles_;
  std::string name_;
  float units_per_em_ = 1000;
  bool has_math_ = false;
  MathConstants constants_;
};

}  // namespace xtypst
