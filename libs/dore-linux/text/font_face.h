// FontFace: one loaded face: its bytes (a mapped file, static bytes or an owned buffer), a
// HarfBuzz font for shaping, metrics and glyph queries (thread-safe), and a FreeType face for
// rasterising, which callers use only while holding `raster_lock`.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dore/image/asset_source.h"
#include "dore/scene/paint.h"
#include "dore/text_style/font_attributes.h"
#include "vara/error/error.h"

namespace dore_linux {

class FontFace {
 public:
  // The face at `index` of a font file on disk.
  static vara::Result<std::shared_ptr<FontFace>> from_file(FT_Library library, const std::string& path, int index);
  // The face at `index` of font bytes, read in place; an owned buffer is kept alive by the face.
  static vara::Result<std::shared_ptr<FontFace>> from_bytes(FT_Library library, dore::AssetBytes bytes, int index);
  // What `source` is for a face made from these bytes.
  static std::string memory_source(std::span<const std::uint8_t> bytes);
  // The number of faces in a font file's bytes (1 for a plain font, more for a collection).
  static unsigned face_count(std::span<const std::uint8_t> bytes);
  ~FontFace();

  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  hb_font_t* hb_font() const { return hb_font_; }
  hb_face_t* hb_face() const { return hb_face_; }
  FT_Face ft_face() const { return ft_face_; }
  std::mutex& raster_lock() const { return raster_lock_; }

  // What the FreeType face's glyph slot holds, under `raster_lock`: the outline (or strike)
  // loaded for a raster key, until something renders or loads over it (code that uses the
  // FreeType face itself resets it). Measuring a glyph and then rasterising it loads it once.
  struct SlotContent {
    dore::GlyphRasterKey key;
    bool colour = false;
    FT_Render_Mode render_mode = FT_RENDER_MODE_NORMAL;
    float strike_scale = 1;
    bool emboldened = false;
  };
  std::optional<SlotContent>& slot_content() const { return slot_content_; }

  std::uint32_t units_per_em() const { return units_per_em_; }
  // Family names the face answers to: the typographic family first, then the legacy one.
  const std::vector<std::string>& family_names() const { return family_names_; }
  const std::string& family_name() const { return family_names_.front(); }
  float weight() const { return weight_; }
  dore::FontStyle style() const { return style_; }
  // Whether the face has colour glyphs at all, and whether this glyph is one.
  bool has_color_glyphs() const { return has_color_; }
  bool is_color_glyph(std::uint32_t glyph) const;
  // The file (or buffer) and index that identify the face.
  const std::string& source() const { return source_; }
  int index() const { return index_; }

 private:
  FontFace() = default;
  static vara::Result<std::shared_ptr<FontFace>> create(FT_Library library, hb_blob_t* blob, std::string source,
                                                        int index);

  hb_blob_t* blob_ = nullptr;
  hb_face_t* hb_face_ = nullptr;
  hb_font_t* hb_font_ = nullptr;
  FT_Face ft_face_ = nullptr;
  std::optional<dore::AssetBytes> bytes_;
  mutable std::mutex raster_lock_;
  mutable std::optional<SlotContent> slot_content_;
  std::uint32_t units_per_em_ = 1000;
  std::vector<std::string> family_names_;
  float weight_ = 400;
  dore::FontStyle style_ = dore::FontStyle::Normal;
  bool has_color_ = false;
  std::string source_;
  int index_ = 0;
};

// The face of `candidates` (weights and styles) a request for `weight` and `style` picks, by the
// CSS font-matching rules: the style first (italic and oblique stand in for each other, then
// normal), then the nearest weight in the preferred direction. None for no candidates.
struct FaceTraits {
  float weight = 400;
  dore::FontStyle style = dore::FontStyle::Normal;
};
std::optional<std::size_t> best_face(std::span<const FaceTraits> candidates, float weight, dore::FontStyle style);

// What a face lacks of the weight and style asked of it, drawn by changing its outlines: bold
// asked (600 or more) of a face lighter than semibold is emboldened, and italic or oblique asked
// of an upright face is slanted, as desktop text systems do, so that emphasis never draws plain.
struct Synthesis {
  bool bold = false;
  bool oblique = false;

  static Synthesis of(const FaceTraits& face, float weight, dore::FontStyle style);
  // How much an emboldened glyph grows across (and its advance with it), in units of the em.
  static constexpr float kEmboldenPerEm = 1.0f / 24;
  // The slant of a synthesised oblique: x grows by this much per unit of height (about 12 degrees).
  static constexpr float kObliqueShear = 0.2126f;
  friend bool operator==(const Synthesis&, const Synthesis&) = default;
};

// How much an emboldened glyph of the face grows across, in its design units.
inline float embolden_units(const FontFace& face) {
  return static_cast<float>(face.units_per_em()) * Synthesis::kEmboldenPerEm;
}

}  // namespace dore_linux
