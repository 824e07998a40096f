/*
 * Queries fontconfig in two ways and copies the findings into SystemFontFile values. Listing
 * (faces_of, family_names) enumerates installed fonts that fit a bare pattern, while matching
 * (match, fallback_chain) builds a pattern with request, runs it through the configured
 * substitutions and takes fontconfig's best candidates. file_of turns a fontconfig pattern into
 * strings and numbers of our own, so results outlive the objects they came from. Those objects are
 * freed by hand; the sorted set alone lives on, owned by FallbackChain.
 */
#include "dore-linux/text/system_fonts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>
#include <unordered_set>

namespace dore_linux {

namespace {

// fontconfig's process-wide configuration is loaded once; later calls only read it.
void ensure_initialised() {
  static std::once_flag once;
  std::call_once(once, [] { FcInit(); });
}

int fc_slant(dore::FontStyle style) {
  switch (style) {
    case dore::FontStyle::Italic: return FC_SLANT_ITALIC;
    case dore::FontStyle::Oblique: return FC_SLANT_OBLIQUE;
    case dore::FontStyle::Normal: break;
  }
  return FC_SLANT_ROMAN;
}

// Only the path is required: without it there is no result, while a missing index, family or slant
// keeps the default in SystemFontFile. The strings fontconfig hands out belong to the pattern, so
// they are copied before the caller destroys it.
std::optional<SystemFontFile> file_of(FcPattern* pattern) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return std::nullopt;
  SystemFontFile result;
  result.path = reinterpret_cast<const char*>(file);
  int index = 0;
  if (FcPatternGetInteger(pattern, FC_INDEX, 0, &index) == FcResultMatch) result.index = index;
  FcChar8* family = nullptr;
  if (FcPatternGetString(pattern, FC_FAMILY, 0, &family) == FcResultMatch && family != nullptr) {
    result.family = reinterpret_cast<const char*>(family);
  }
  // If neither read gives a value, as for a variable font that lists a weight range,
  // FC_WEIGHT_REGULAR stays and converts to 400 on the OpenType scale.
  double weight = FC_WEIGHT_REGULAR;
  if (FcPatternGetDouble(pattern, FC_WEIGHT, 0, &weight) != FcResultMatch) {
    int integer = FC_WEIGHT_REGULAR;
    if (FcPatternGetInteger(pattern, FC_WEIGHT, 0, &integer) == FcResultMatch) weight = integer;
  }
  result.weight = static_cast<float>(FcWeightToOpenTypeDouble(weight));
  int slant = FC_SLANT_ROMAN;
  if (FcPatternGetInteger(pattern, FC_SLANT, 0, &slant) == FcResultMatch) {
    result.style = slant == FC_SLANT_ITALIC    ? dore::FontStyle::Italic
                   : slant == FC_SLANT_OBLIQUE ? dore::FontStyle::Oblique
                                               : dore::FontStyle::Normal;
  }
  return result;
}

// The caller owns the returned pattern and must destroy it. The configuration's rules run before
// the defaults, which fill in only what is still unset; fontconfig expects both steps before a
// match or a sort.
FcPattern* request(std::string_view family, float weight, dore::FontStyle style) {
  FcPattern* pattern = FcPatternCreate();
  // A string_view need not end in a null character, which fontconfig needs; the pattern keeps its
  // own copy of the string.
  std::string name(family);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddDouble(pattern, FC_WEIGHT, FcWeightFromOpenTypeDouble(weight));
  FcPatternAddInteger(pattern, FC_SLANT, fc_slant(style));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  return pattern;
}

// The lengths are compared first because std::equal reads as many bytes from b as a has. The casts
// matter because tolower is undefined for negative values, which non-ASCII bytes are where char is
// signed.
bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// Destroying the set also releases the patterns in it. The set is null when the sort gave none,
// and font_for then finds nothing.
FallbackChain::~FallbackChain() {
  if (fonts_) FcFontSetDestroy(fonts_);
}

std::optional<SystemFontFile> FallbackChain::font_for(char32_t c) const {
  if (fonts_ == nullptr) return std::nullopt;
  for (int i = 0; i < fonts_->nfont; ++i) {
    FcCharSet* charset = nullptr;
    // A font without a coverage table cannot be judged, so the search moves on to the next one.
    if (FcPatternGetCharSet(fonts_->fonts[i], FC_CHARSET, 0, &charset) != FcResultMatch) continue;
    if (FcCharSetHasChar(charset, static_cast<FcChar32>(c))) return file_of(fonts_->fonts[i]);
  }
  return std::nullopt;
}

SystemFonts::SystemFonts() { ensure_initialised(); }

bool SystemFonts::is_generic_family(std::string_view family) {
  static constexpr std::array<std::string_view, 12> kGeneric = {
      "sans-serif", "serif",   "monospace", "sans", "mono",          "system-ui",
      "emoji",      "cursive", "fantasy",   "math", "ui-sans-serif", "ui-monospace"};
  return std::any_of(kGeneric.begin(), kGeneric.end(),
                     [&](std::string_view g) { return equal_ignoring_case(g, family); });
}

std::vector<SystemFontFile> SystemFonts::faces_of(std::string_view family) const {
  std::string name(family);
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  std::vector<SystemFontFile> faces;
  if (fonts != nullptr) {
    for (int i = 0; i < fonts->nfont; ++i) {
      if (auto file = file_of(fonts->fonts[i])) {
        // file_of reports a face's first family name, but a face can carry several and may have
        // been found by another. The requested name replaces it, so the results carry the name the
        // caller asked for.
        file->family = name;
        faces.push_back(std::move(*file));
      }
    }
    FcFontSetDestroy(fonts);
  }
  // fontconfig lists in no fixed order; a stable order keeps lookups repeatable.
  std::sort(faces.begin(), faces.end(), [](const SystemFontFile& a, const SystemFontFile& b) {
    return std::tie(a.path, a.index) < std::tie(b.path, b.index);
  });
  return faces;
}

std::optional<SystemFontFile> SystemFonts::match(std::string_view family, float weight, dore::FontStyle style) const {
  FcPattern* pattern = request(family, weight, style);
  FcResult result = FcResultNoMatch;
  // fontconfig picks the nearest font, so a result does not prove that the requested family is
  // installed. The returned pattern is ours to destroy, once file_of has copied from it.
  FcPattern* matched = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (matched == nullptr) return std::nullopt;
  auto file = file_of(matched);
  FcPatternDestroy(matched);
  return file;
}

std::unique_ptr<FallbackChain> SystemFonts::fallback_chain(std::string_view family, float weight,
                                                           dore::FontStyle style) const {
  FcPattern* pattern = request(family, weight, style);
  FcResult result = FcResultNoMatch;
  // FcTrue trims the list: fonts that add no characters beyond those of earlier ones are left out,
  // which shortens the walk in font_for.
  FcFontSet* fonts = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
  FcPatternDestroy(pattern);
  return std::make_unique<FallbackChain>(fonts);
}

std::vector<std::string> SystemFonts::family_names() const {
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  if (fonts != nullptr) {
    for (int i = 0; i < fonts->nfont; ++i) {
      FcChar8* family = nullptr;
      if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch && family != nullptr) {
        std::string name(reinterpret_cast<const char*>(family));
        // insert copies the name, so it can still be moved into the list. A family with four faces
        // is listed four times by fontconfig and kept once here.
        if (seen.insert(name).second) names.push_back(std::move(name));
      }
    }
    FcFontSetDestroy(fonts);
  }
  return names;
}

bool SystemFonts::refresh() {
  // Checked directly, not through the rescan interval, so a font installed a moment ago is seen.
  if (FcConfigUptoDate(nullptr) == FcTrue) return false;
  return FcInitReinitialize() == FcTrue;
}

std::optional<std::string> SystemFonts::ui_font_family() const {
  auto file = match("system-ui", 400, dore::FontStyle::Normal);
  if (!file || file->family.empty()) return std::nullopt;
  return file->family;
}

bool SystemFonts::prefers_subpixel_rendering() const {
  // An empty pattern, asking for no particular font, picks up the settings that the configuration
  // applies in general.
  FcPattern* pattern = FcPatternCreate();
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  int rgba = FC_RGBA_UNKNOWN;
  FcResult found = FcPatternGetInteger(pattern, FC_RGBA, 0, &rgba);
  FcPatternDestroy(pattern);
  // No value counts as subpixel rendering, and so does FC_RGBA_UNKNOWN below. Only an explicit
  // "none" or a vertical order turns it off.
  if (found != FcResultMatch) return true;
  return rgba != FC_RGBA_NONE && rgba != FC_RGBA_VRGB && rgba != FC_RGBA_VBGR;
}

}  // namespace dore_linux
