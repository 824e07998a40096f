// SystemFonts: the fonts installed on the system, through fontconfig: the faces of a family, the
// best face for a generic family ("sans-serif", "monospace", ...), the chain of fonts to fall back
// on for characters a font lacks, and the desktop's font settings. Thread-safe.
#pragma once

#include <fontconfig/fontconfig.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dore/text_style/font_attributes.h"

namespace dore_linux {

struct SystemFontFile {
  std::string path;
  int index = 0;
  std::string family;
  float weight = 400;  // OpenType scale
  dore::FontStyle style = dore::FontStyle::Normal;
};

// Fonts in the order to try them for characters a font lacks, with what each covers.
class FallbackChain {
 public:
  explicit FallbackChain(FcFontSet* fonts) : fonts_(fonts) {}
  ~FallbackChain();
  FallbackChain(const FallbackChain&) = delete;
  FallbackChain& operator=(const FallbackChain&) = delete;

  // The first font of the chain that has the character.
  std::optional<SystemFontFile> font_for(char32_t c) const;

 private:
  FcFontSet* fonts_;
};

class SystemFonts {
 public:
  SystemFonts();

  // Whether fontconfig resolves the name as a generic family rather than by faces of that name.
  static bool is_generic_family(std::string_view family);
  // Every face whose family (in any of its names) is `family`, ignoring case.
  std::vector<SystemFontFile> faces_of(std::string_view family) const;
  // What fontconfig picks for a generic family, weight and style.
  std::optional<SystemFontFile> match(std::string_view family, float weight, dore::FontStyle style) const;
  std::unique_ptr<FallbackChain> fallback_chain(std::string_view family, float weight, dore::FontStyle style) const;
  // Every family name, each once, in fontconfig's order.
  std::vector<std::string> family_names() const;
  // Picks up fonts installed since the last look; true when something changed.
  bool refresh();

  // The family the desktop uses for its interface ("system-ui").
  std::optional<std::string> ui_font_family() const;
  // Whether glyphs are drawn with subpixel antialiasing: the configured subpixel order is RGB or
  // BGR, or none is configured.
  bool prefers_subpixel_rendering() const;
};

}  // namespace dore_linux
