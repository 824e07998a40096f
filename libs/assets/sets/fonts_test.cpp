/*
 * Checks the packed font set in three steps: the list of paths, the bytes against the font files
 * on disk, and the names FreeType reads from each font. All three work from one expected list,
 * built from family folders and file styles, so a font added to the set must be added to that list
 * as well.
 */
#include "assets/sets/fonts.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

namespace assets {
namespace {

struct Font {
  std::string path;    // asset path
  std::string family;  // expected family name
  std::string style;   // expected style name
};

// The fonts the program registers: family folder, file stem, family name and file styles.
std::vector<Font> expected_fonts() {
  struct Family {
    const char* folder;
    const char* stem;
    const char* name;
    std::vector<std::string> styles;
  };
  const Family families[] = {
      {"ibm-plex-sans",
       "IBMPlexSans",
       "IBM Plex Sans",
       {"Bold", "BoldItalic", "ExtraLight", "ExtraLightItalic", "Italic", "Light", "LightItalic", "Medium",
        "MediumItalic", "Regular", "SemiBold", "SemiBoldItalic", "Thin", "ThinItalic"}},
      {"ibm-plex-serif", "IBMPlexSerif", "IBM Plex Serif", {"Light", "Regular"}},
      {"ibm-plex-mono",
       "IBMPlexMono",
       "IBM Plex Mono",
       {"Bold", "BoldItalic", "ExtraLight", "ExtraLightItalic", "Italic", "Medium", "MediumItalic", "Regular", "Thin",
        "ThinItalic"}},
  };
  std::vector<Font> fonts;
  for (const auto& family : families) {
    for (const auto& style : family.styles) {
      // The file name "BoldItalic" is the style "Bold Italic" inside the font.
      std::string name = style;
      // The length test keeps a plain "Italic" from becoming " Italic". For "BoldItalic", ten
      // characters long, the space goes in at position 4.
      if (name.size() > 6 && name.ends_with("Italic")) name.insert(name.size() - 6, " ");
      // The path keeps the unsplit style, as in "fonts/ibm-plex-sans/IBMPlexSans-BoldItalic.ttf";
      // just the style name has the space.
      fonts.push_back(
          {std::string("fonts/") + family.folder + "/" + family.stem + "-" + style + ".ttf", family.name, name});
    }
  }
  // The table lists its entries in path order, while the families above start with sans although
  // mono sorts first.
  std::sort(fonts.begin(), fonts.end(), [](const Font& a, const Font& b) { return a.path < b.path; });
  return fonts;
}

TEST(Fonts, SetHoldsExactlyTheProgramsFonts) {
  std::vector<std::string> paths;
  for (const auto& entry : sets::fonts().with_prefix("fonts/")) paths.emplace_back(entry.path);
  std::vector<std::string> expected;
  for (const auto& font : expected_fonts()) expected.push_back(font.path);
  EXPECT_EQ(paths, expected);
  // 14 sans, 2 serif and 10 mono files make 26. This counts the whole set, so it also catches an
  // entry outside "fonts/", which the comparison above cannot see.
  EXPECT_EQ(sets::fonts().entries().size(), 26u);
}

TEST(Fonts, PackedBytesAreTheConvertedFiles) {
  for (const auto& font : expected_fonts()) {
    auto bytes = sets::fonts().find(font.path);
    ASSERT_TRUE(bytes) << font.path;
    // Drops the leading "fonts" but keeps its slash, so the rest can follow the directory
    // directly.
    std::ifstream in(VANTREL_FONTS_DIR + font.path.substr(font.path.find('/')), std::ios::binary);
    ASSERT_TRUE(in) << font.path;
    // One byte more than the packed size, so a longer file on disk shows up as a longer read
    // instead of being cut to a match.
    std::vector<std::uint8_t> file(bytes->size() + 1);
    in.read(reinterpret_cast<char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // Shrinks the buffer to what was really read; the comparison below then checks the length as
    // well as the bytes.
    file.resize(static_cast<std::size_t>(in.gcount()));
    EXPECT_TRUE(std::equal(bytes->begin(), bytes->end(), file.begin(), file.end())) << font.path;
  }
}

TEST(Fonts, FreeTypeOpensEachFontWithItsFamilyAndStyle) {
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  for (const auto& font : expected_fonts()) {
    SCOPED_TRACE(font.path);
    auto bytes = sets::fonts().find(font.path);
    ASSERT_TRUE(bytes);
    FT_Face face = nullptr;
    // FreeType reads from this memory without copying it, so the bytes must outlive the face. The
    // table's static storage does.
    ASSERT_EQ(FT_New_Memory_Face(library, bytes->data(), static_cast<FT_Long>(bytes->size()), 0, &face), 0);
    EXPECT_TRUE(FT_IS_SFNT(face));  // TrueType outlines, not the woff2 container
    EXPECT_EQ(std::string(face->family_name), font.family);
    EXPECT_EQ(std::string(face->style_name), font.style);
    EXPECT_GT(face->num_glyphs, 500);
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
}

}  // namespace
}  // namespace assets
