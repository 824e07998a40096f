// LinuxTextSystem: the platform text system over fontconfig (finding fonts), HarfBuzz (shaping,
// metrics) and FreeType (rasterising). Fonts the application adds as bytes are searched before
// the system's; a descriptor resolves to a face once and keeps its FontId for the life of the
// process. Lines are shaped run by run, and characters a font lacks are drawn with the font's
// own fallback families, then with the system's fallback for that font, so one run can span
// several faces. Glyphs rasterise as grayscale coverage, as subpixel (RGB) coverage, or in
// colour for emoji.
//
// Every operation may be called from any thread.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <shared_mutex>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "dore-linux/text/font_face.h"
#include "dore-linux/text/glyph_coverage.h"
#include "dore-linux/text/system_fonts.h"
#include "dore/text/platform_text_system.h"

namespace dore_linux {

class LinuxTextSystem final : public dore::PlatformTextSystem {
 public:
  static vara::Result<std::shared_ptr<LinuxTextSystem>> create();
  ~LinuxTextSystem() override;

  vara::Result<void> add_fonts(std::span<const dore::AssetBytes> fonts) override;
  std::vector<std::string> all_font_names() override;
  vara::Result<dore::FontId> font_id(const dore::Font& font) override;
  dore::FontMetrics font_metrics(dore::FontId font_id) override;
  vara::Result<dore::Bounds<float>> typographic_bounds(dore::FontId font_id, dore::GlyphId glyph_id) override;
  vara::Result<dore::Size<float>> advance(dore::FontId font_id, dore::GlyphId glyph_id) override;
  std::optional<dore::GlyphId> glyph_for_char(dore::FontId font_id, char32_t c) override;
  dore::Line layout_line(std::string_view text, std::span<const dore::LineLayoutRun> runs) override;
  vara::Result<dore::Bounds<dore::PhysicalPixels>> glyph_raster_bounds(const dore::GlyphRasterKey& key) override;
  vara::Result<dore::GlyphRaster> rasterize_glyph(const dore::GlyphRasterKey& key,
                                                  const dore::Bounds<dore::PhysicalPixels>& raster_bounds) override;
  dore::TextRenderingMode rendering_mode(dore::FontId font_id, float font_size) override;

  // The family ".SystemUIFont" stands for.
  const std::string& ui_font_name() const { return ui_font_name_; }
  // The face behind a FontId (which must be one this system issued).
  std::shared_ptr<const FontFace> face(dore::FontId font_id) const;

 private:
  struct LoadedFont {
    std::shared_ptr<FontFace> face;
    std::vector<hb_feature_t> features;
    std::string family_name;
    std::vector<std::string> fallback_families;
    // What the descriptor asked for, and what of it the face lacks and is drawn synthesised.
    float weight = 400;
    dore::FontStyle style = dore::FontStyle::Normal;
    Synthesis synthesis;
    // Which characters the face has glyphs for, as layout asks; on the heap, so that it stays
    // put while fonts are added.
    std::unique_ptr<GlyphCoverage> coverage;
  };
  // A face drawn at an asked weight and style: (source, index, weight, style).
  using FaceAsked = std::tuple<std::string, int, float, dore::FontStyle>;
  // A face added with add_fonts.
  struct CustomFace {
    dore::AssetBytes bytes;
    int index = 0;
    std::vector<std::string> families;
    FaceTraits traits;
  };
  struct State {
    std::vector<LoadedFont> fonts;  // a FontId is an index; never shrinks
    std::vector<CustomFace> custom_faces;
    // The files given to add_fonts, by where their bytes lie: start-up hands the same static
    // files over from more than one place, and each is read once.
    std::set<std::pair<const std::uint8_t*, std::size_t>> added_files;
    std::unordered_map<dore::Font, dore::FontId> font_ids_by_descriptor;
    std::map<std::pair<std::string, int>, dore::FontId> font_ids_by_face;     // (source, index)
    std::map<FaceAsked, dore::FontId> plain_ids_by_face;                      // faces chosen as fallbacks
    std::map<std::uint64_t, std::unique_ptr<FallbackChain>> fallback_chains;  // by primary FontId
    std::map<std::pair<std::uint64_t, char32_t>, std::optional<dore::FontId>> fallback_fonts;
    // By family, weight and style asked.
    std::map<std::tuple<std::string, float, dore::FontStyle>, std::optional<dore::FontId>> fallback_families;
  };

  LinuxTextSystem() = default;
  std::optional<dore::FontId> resolve_font(const dore::Font& font);
  std::optional<dore::FontId> load_font(const dore::Font& font, std::shared_ptr<FontFace> face);
  // The id fallback text of the face is drawn with: its family at the weight and style of the
  // text it stands in for, no features.
  dore::FontId font_for_face(std::shared_ptr<FontFace> face, float weight, dore::FontStyle style);
  // The face to fall back on in `family` for text of the weight and style.
  std::optional<SystemFontFile> system_face(const std::string& family, float weight, dore::FontStyle style) const;
  // The face of an installed font file, shared with the fonts already loaded from it.
  vara::Result<std::shared_ptr<FontFace>> loaded_face(const std::string& path, int index);
  std::optional<dore::FontId> fallback_font(dore::FontId primary, char32_t c);
  const LoadedFont& loaded(dore::FontId font_id) const;
  // The face behind a FontId and what of the descriptor it draws synthesised.
  std::pair<std::shared_ptr<const FontFace>, Synthesis> face_and_synthesis(dore::FontId font_id) const;

  FT_Library library_ = nullptr;
  SystemFonts system_fonts_;
  std::string ui_font_name_;
  bool subpixel_ = true;
  mutable std::shared_mutex lock_;
  State state_;
};

}  // namespace dore_linux
