// Writes the monogram marks of the ai-icons set: for each provider, and for the Ai, Claude and
// Gemini marks, a 24 by 24 SVG of a rounded square in "currentColor" with two letters cut out of
// it, drawn as the outlines of a bold sans font. The letters are the initials of the file name's
// first two words ("open-ai" OA, "lm-studio" LS), or the first two characters of a one-word
// name, the first one capitalised ("ollama" Ol, "v0" V0). The marks are our own: no provider's
// logo is copied. The files are checked in; run this again only to redraw them.
//
//   ai_icon_glyphs <IBMPlexSans-Bold.ttf> <output folder>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 18> kMarks = {
    "ai",           "anthropic", "claude",    "open-ai", "ollama",      "google-ai",
    "hugging-face", "stability", "gemini",    "x-ai",    "lm-studio",   "amazon-bedrock",
    "kling-ai",     "deep-seek", "replicate", "v0",      "open-router", "github-copilot"};

// The square and the room the letters may take inside it, in view-box units.
constexpr double kSquareMin = 2;
constexpr double kSquareMax = 22;
constexpr double kSquareRadius = 5;
constexpr double kCentre = 12;
constexpr double kMaxInkWidth = 14.5;
constexpr double kMaxInkHeight = 9.5;

[[noreturn]] void die(const std::string& message) {
  std::fprintf(stderr, "ai_icon_glyphs: %s\n", message.c_str());
  std::exit(1);
}

std::string letters(std::string_view name) {
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  auto dash = name.find('-');
  if (dash == std::string_view::npos) return {upper(name[0]), name[1]};
  return {upper(name[0]), upper(name[dash + 1])};
}

// Numbers as short as two decimals allow ("3", "3.5", "-0.25").
std::string number(double value) {
  double rounded = std::round(value * 100) / 100;
  if (rounded == 0) rounded = 0;  // no "-0"
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", rounded);
  std::string out = text;
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  return out;
}

struct Placement {
  double scale = 1;
  double dx = 0;  // view-box x of font x 0
  double dy = 0;  // view-box y of font baseline
};

struct PathWriter {
  std::string d;
  Placement at;

  std::string point(const FT_Vector* v) const {
    return number(at.dx + static_cast<double>(v->x) * at.scale) + " " +
           number(at.dy - static_cast<double>(v->y) * at.scale);
  }
  static int move_to(const FT_Vector* to, void* self) {
    auto* w = static_cast<PathWriter*>(self);
    if (!w->d.empty()) w->d += "Z";
    w->d += "M" + w->point(to);
    return 0;
  }
  static int line_to(const FT_Vector* to, void* self) {
    auto* w = static_cast<PathWriter*>(self);
    w->d += "L" + w->point(to);
    return 0;
  }
  static int conic_to(const FT_Vector* control, const FT_Vector* to, void* self) {
    auto* w = static_cast<PathWriter*>(self);
    w->d += "Q" + w->point(control) + " " + w->point(to);
    return 0;
  }
  static int cubic_to(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* self) {
    auto* w = static_cast<PathWriter*>(self);
    w->d += "C" + w->point(c1) + " " + w->point(c2) + " " + w->point(to);
    return 0;
  }
};

// The two letters' outlines, each moved to its pen position, in font units.
struct Glyphs {
  std::array<FT_Outline, 2> outlines{};
  FT_BBox ink{std::numeric_limits<FT_Pos>::max(), std::numeric_limits<FT_Pos>::max(),
              std::numeric_limits<FT_Pos>::min(), std::numeric_limits<FT_Pos>::min()};
};

Glyphs load(FT_Library library, FT_Face face, const std::string& text) {
  Glyphs glyphs;
  FT_Pos pen = 0;
  FT_UInt previous = 0;
  for (std::size_t i = 0; i < 2; ++i) {
    FT_UInt index = FT_Get_Char_Index(face, static_cast<unsigned char>(text[i]));
    if (index == 0) die(std::string("the font has no glyph for ") + text[i]);
    if (previous != 0 && FT_HAS_KERNING(face)) {
      FT_Vector kerning{};
      FT_Get_Kerning(face, previous, index, FT_KERNING_UNSCALED, &kerning);
      pen += kerning.x;
    }
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) die("cannot load a glyph");
    FT_Outline& outline = glyphs.outlines[i];
    if (FT_Outline_New(library, static_cast<FT_UInt>(face->glyph->outline.n_points), face->glyph->outline.n_contours,
                       &outline) != 0 ||
        FT_Outline_Copy(&face->glyph->outline, &outline) != 0) {
      die("cannot copy an outline");
    }
    FT_Outline_Translate(&outline, pen, 0);
    FT_BBox box;
    FT_Outline_Get_CBox(&outline, &box);
    glyphs.ink.xMin = std::min(glyphs.ink.xMin, box.xMin);
    glyphs.ink.yMin = std::min(glyphs.ink.yMin, box.yMin);
    glyphs.ink.xMax = std::max(glyphs.ink.xMax, box.xMax);
    glyphs.ink.yMax = std::max(glyphs.ink.yMax, box.yMax);
    pen += face->glyph->advance.x;
    previous = index;
  }
  return glyphs;
}

std::string rounded_square() {
  const std::string lo = number(kSquareMin + kSquareRadius), hi = number(kSquareMax - kSquareRadius);
  const std::string r = number(kSquareRadius);
  const std::string a = "A" + r + " " + r + " 0 0 1 ";
  return "M" + lo + " " + number(kSquareMin) + "H" + hi + a + number(kSquareMax) + " " + lo + "V" + hi + a + hi + " " +
         number(kSquareMax) + "H" + lo + a + number(kSquareMin) + " " + hi + "V" + lo + a + lo + " " +
         number(kSquareMin) + "Z";
}

std::string monogram(FT_Library library, FT_Face face, std::string_view name) {
  Glyphs glyphs = load(library, face, letters(name));
  const double width = static_cast<double>(glyphs.ink.xMax - glyphs.ink.xMin);
  const double height = static_cast<double>(glyphs.ink.yMax - glyphs.ink.yMin);
  PathWriter writer;
  writer.at.scale = std::min(kMaxInkWidth / width, kMaxInkHeight / height);
  writer.at.dx = kCentre - (static_cast<double>(glyphs.ink.xMin) + width / 2) * writer.at.scale;
  writer.at.dy = kCentre + (static_cast<double>(glyphs.ink.yMin) + height / 2) * writer.at.scale;
  const FT_Outline_Funcs funcs{
      &PathWriter::move_to, &PathWriter::line_to, &PathWriter::conic_to, &PathWriter::cubic_to, 0, 0};
  for (auto& outline : glyphs.outlines) {
    if (FT_Outline_Decompose(&outline, &funcs, &writer) != 0) die("cannot read an outline");
    FT_Outline_Done(library, &outline);
  }
  writer.d += "Z";
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\" "
         "fill=\"currentColor\">\n  <path fill-rule=\"evenodd\" d=\"" +
         rounded_square() + writer.d + "\"/>\n</svg>\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) die("usage: ai_icon_glyphs <IBMPlexSans-Bold.ttf> <output folder>");
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) != 0) die("cannot start FreeType");
  if (FT_New_Face(library, argv[1], 0, &face) != 0) die(std::string("cannot open ") + argv[1]);
  std::filesystem::create_directories(argv[2]);
  for (std::string_view name : kMarks) {
    auto path = std::filesystem::path(argv[2]) / (std::string(name) + ".svg");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << monogram(library, face, name);
    if (!out) die("cannot write " + path.string());
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return 0;
}
