// What a window of the test platform drew as text in its last frame: the glyph sprites of the
// scene, each named by its atlas key (the fake text system's glyph id is the character), grouped
// into lines by their top and ordered left to right. For tests only.
#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "dore/test_support/test_platform_window.h"
#include "vara/text/text.h"

namespace vantrel_ai_chat::ai_chat_window::test {

struct DrawnGlyph {
  char32_t character = 0;
  float x = 0, y = 0, width = 0, height = 0;
};

inline std::vector<DrawnGlyph> drawn_glyphs(dore::test::TestPlatformWindow& window) {
  std::vector<DrawnGlyph> out;
  if (!window.last_scene()) return out;
  const std::vector<dore::test::TestAtlas::Entry> entries = window.atlas().entries();
  for (const dore::MonochromeSprite& sprite : window.last_scene()->monochrome_sprites()) {
    for (const dore::test::TestAtlas::Entry& entry : entries) {
      const auto* glyph = std::get_if<dore::GlyphRasterKey>(&entry.key);
      if (glyph && entry.tile.texture_id == sprite.tile.texture_id && entry.tile.tile_id == sprite.tile.tile_id) {
        out.push_back({static_cast<char32_t>(glyph->glyph_id), sprite.bounds.origin.x.value,
                       sprite.bounds.origin.y.value, sprite.bounds.size.width.value, sprite.bounds.size.height.value});
        break;
      }
    }
  }
  return out;
}

// The drawn lines, top to bottom, each as UTF-8 without the spaces (which draw nothing).
inline std::vector<std::string> drawn_lines(dore::test::TestPlatformWindow& window) {
  std::map<float, std::vector<DrawnGlyph>> rows;
  for (const DrawnGlyph& glyph : drawn_glyphs(window)) rows[glyph.y].push_back(glyph);
  std::vector<std::string> lines;
  for (auto& [top, glyphs] : rows) {
    std::sort(glyphs.begin(), glyphs.end(), [](const DrawnGlyph& a, const DrawnGlyph& b) { return a.x < b.x; });
    std::string line;
    for (const DrawnGlyph& glyph : glyphs) {
      if (glyph.character != U' ') vara::append_utf8(line, glyph.character);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// The first drawn glyph of the first line that holds `text` (spaces left out), to click on.
inline std::optional<DrawnGlyph> drawn_text_at(dore::test::TestPlatformWindow& window, std::string_view text) {
  std::string needle;
  for (char c : text) {
    if (c != ' ') needle += c;
  }
  std::map<float, std::vector<DrawnGlyph>> rows;
  for (const DrawnGlyph& glyph : drawn_glyphs(window)) {
    if (glyph.character != U' ') rows[glyph.y].push_back(glyph);
  }
  for (auto& [top, glyphs] : rows) {
    std::sort(glyphs.begin(), glyphs.end(), [](const DrawnGlyph& a, const DrawnGlyph& b) { return a.x < b.x; });
    std::string line;
    std::vector<std::size_t> starts;  // the glyph each byte of `line` belongs to
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
      std::size_t before = line.size();
      vara::append_utf8(line, glyphs[i].character);
      starts.insert(starts.end(), line.size() - before, i);
    }
    std::size_t at = line.find(needle);
    if (at != std::string::npos) return glyphs[starts[at]];
  }
  return std::nullopt;
}

}  // namespace vantrel_ai_chat::ai_chat_window::test
