// For the text system's tests: one text system per test binary with the application's embedded
// fonts (IBM Plex) added, and small helpers for descriptors and single-run lines.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/sets/fonts.h"
#include "dore-linux/text/linux_text_system.h"

namespace dore_linux::test {

inline std::shared_ptr<LinuxTextSystem> plex_text_system() {
  static std::shared_ptr<LinuxTextSystem> system = [] {
    auto created = LinuxTextSystem::create();
    if (!created) {
      ADD_FAILURE() << created.error().chain();
      return std::shared_ptr<LinuxTextSystem>();
    }
    std::vector<dore::AssetBytes> files;
    for (const auto& entry : assets::sets::fonts().with_prefix("fonts/ibm-plex-")) {
      files.push_back(dore::AssetBytes::borrowed(assets::sets::fonts().bytes(entry)));
    }
    auto added = (*created)->add_fonts(files);
    if (!added) ADD_FAILURE() << added.error().chain();
    return *created;
  }();
  return system;
}

inline dore::Font font_named(std::string family, float weight = 400, dore::FontStyle style = dore::FontStyle::Normal) {
  dore::Font font;
  font.family = dore::SharedString(family);
  font.weight = {weight};
  font.style = style;
  return font;
}

inline dore::FontId font_id_of(LinuxTextSystem& system, const dore::Font& font) {
  auto id = system.font_id(font);
  EXPECT_TRUE(id) << (id ? "" : id.error().chain());
  return id ? *id : dore::FontId{};
}

// The raster key of a character's glyph, unscaled, at no subpixel offset.
inline dore::GlyphRasterKey glyph_key(LinuxTextSystem& system, dore::FontId font, char32_t c, float size) {
  dore::GlyphRasterKey key;
  key.font_id = font.value;
  key.glyph_id = system.glyph_for_char(font, c)->value;
  key.font_size = size;
  key.scale_factor = 1;
  return key;
}

// The whole text as one run of the font.
inline dore::Line layout(LinuxTextSystem& system, std::string_view text, dore::FontId font, float size = 16) {
  dore::LineLayoutRun run{text.size(), font, dore::Pixels{size}, dore::Pixels{size * 1.25f}};
  return system.layout_line(text, std::span(&run, 1));
}

inline std::vector<dore::GlyphRun> glyph_runs(const dore::Line& line) {
  std::vector<dore::GlyphRun> runs;
  for (const auto& item : line.items) {
    if (const auto* run = std::get_if<dore::GlyphRun>(&item)) runs.push_back(*run);
  }
  return runs;
}

}  // namespace dore_linux::test
