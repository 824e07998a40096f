// FakeTextSystem: a platform text system for tests, with fixed advances. Every character is one
// glyph (its code point as the glyph id) advancing by the run's font size times its advance in
// ems (1 unless set); combining marks (U+0300..U+036F) advance by 0 and join the cluster before
// them; characters from U+1F000 up are colour glyphs. Ascent is 0.8 and descent 0.2 of the first
// run's font size. Runs are cut where the bidirectional level changes (right-to-left runs keep
// their glyphs in text order, as the real shaper hands them over). Only the families it was told
// about resolve; it counts what it is asked.
// A glyph rasterises as a box filled to full coverage: its advance wide (widened by the subpixel
// shift), from the ascent to the descent high; colour glyphs come out opaque in one colour, and
// a colour request for any other glyph as black coverage in four-byte pixels.
#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "dore/text/platform_text_system.h"

namespace dore::test {

class FakeTextSystem final : public PlatformTextSystem {
 public:
  // Knows the generic family and ".SystemUIFont".
  FakeTextSystem();

  void add_family(std::string family);
  void set_advance(char32_t c, float ems);

  std::size_t font_id_calls(std::string_view family) const;
  std::size_t layout_line_calls() const;
  std::size_t glyph_raster_bounds_calls() const;
  std::size_t rasterize_glyph_calls() const;
  // How many font files `add_fonts` was handed, in all.
  std::size_t added_font_files() const;
  // The family of a face this system handed out.
  std::string family_of(FontId font_id) const;

  vara::Result<void> add_fonts(std::span<const AssetBytes> fonts) override;
  std::vector<std::string> all_font_names() override;
  vara::Result<FontId> font_id(const Font& font) override;
  FontMetrics font_metrics(FontId font_id) override;
  vara::Result<Bounds<float>> typographic_bounds(FontId font_id, GlyphId glyph_id) override;
  vara::Result<Size<float>> advance(FontId font_id, GlyphId glyph_id) override;
  std::optional<GlyphId> glyph_for_char(FontId font_id, char32_t c) override;
  Line layout_line(std::string_view text, std::span<const LineLayoutRun> runs) override;
  vara::Result<Bounds<PhysicalPixels>> glyph_raster_bounds(const GlyphRasterKey& key) override;
  vara::Result<GlyphRaster> rasterize_glyph(const GlyphRasterKey& key,
                                            const Bounds<PhysicalPixels>& raster_bounds) override;
  TextRenderingMode rendering_mode(FontId font_id, float font_size) override;

  // The colour every colour glyph is filled with, in B, G, R, A order.
  static constexpr std::uint8_t kColourGlyphPixel[4] = {0x20, 0x80, 0xF0, 0xFF};

 private:
  float advance_ems(char32_t c) const;

  mutable std::mutex lock_;
  std::vector<std::string> families_;
  std::vector<Font> faces_;  // a FontId is an index
  std::map<std::string, std::size_t, std::less<>> font_id_calls_;
  std::unordered_map<char32_t, float> advances_;
  std::size_t layout_line_calls_ = 0;
  std::size_t glyph_raster_bounds_calls_ = 0;
  std::size_t rasterize_glyph_calls_ = 0;
  std::size_t added_font_files_ = 0;
};

}  // namespace dore::test
