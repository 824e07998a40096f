/*
 * Turns font descriptors into numbered ids and answers glyph, metric and fallback questions about
 * the faces behind them. font_id checks a cache, then resolve_font tries added faces before
 * installed ones, and load_font appends a record whose index becomes the id. The tables sit in
 * state_ under lock_: plain lookups hold it shared, while adding fonts and first-time resolving
 * hold it exclusively. The helpers that fill the tables take no lock themselves and rely on the
 * caller's. The metric methods copy the face pointer under the lock and query HarfBuzz after
 * releasing it.
 */
#include "dore-linux/text/linux_text_system.h"

#include FT_LCD_FILTER_H

#include <algorithm>
#include <cctype>

#include <unicode/uchar.h>

#include "vara/panic/panic.h"
#include "xlog/log/log.h"

namespace dore_linux {

namespace {

constexpr std::string_view kTarget = "dore_linux::text_system";

// The size test must come first, because std::equal reads as many bytes from b as a has.
bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for negative values, which a plain char can hold for bytes above
           // 127, hence the casts.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The family a descriptor's name stands for. The code family is IBM Plex Mono here (the one the
// program was designed with, "Lilex", is not packaged).
std::string resolve_alias(std::string_view family, const std::string& ui_font_name) {
  // Aliases match by exact case, and any other name passes through unchanged. The interface font
  // name is fixed in create, before the first descriptor can arrive.
  if (family == ".SystemUIFont") return ui_font_name;
  if (family == ".VantrelSans" || family == "Vantrel Plex Sans") return "IBM Plex Sans";
  if (family == ".VantrelMono" || family == "Vantrel Plex Mono" || family == "Lilex") return "IBM Plex Mono";
  return std::string(family);
}

// The range is global, so the feature covers the whole shaped text. An OpenType tag has four
// bytes, so a longer name is cut to its first four.
hb_feature_t feature(std::string_view name, std::uint32_t value) {
  hb_feature_t feature{};
  feature.tag = hb_tag_from_string(name.data(), static_cast<int>(std::min<std::size_t>(name.size(), 4)));
  feature.value = value;
  feature.start = HB_FEATURE_GLOBAL_START;
  feature.end = HB_FEATURE_GLOBAL_END;
  return feature;
}

// The descriptor's OpenType features. Turning off "liga", "clig" or "calt" only clears that
// default; the three defaults are appended last. An empty list sets nothing.
std::vector<hb_feature_t> features_of(const dore::Font& font) {
  // Settings of liga=0 and ss01=1 give the list ss01=1, liga=0, clig=1, calt=1: the zero is held
  // in a flag and comes out only once, at the end.
  const auto& settings = font.features.settings();
  std::vector<hb_feature_t> features;
  // With no settings HarfBuzz keeps its own defaults, so the three features below are not spelled
  // out either.
  if (settings.empty()) return features;
  bool liga = true, clig = true, calt = true;
  for (const auto& [name, value] : settings) {
    std::string_view tag = name.view();
    if (value == 0 && (tag == "liga" || tag == "clig" || tag == "calt")) {
      (tag == "liga" ? liga : tag == "clig" ? clig : calt) = false;
      continue;
    }
    features.push_back(feature(tag, value));
  }
  features.push_back(feature("liga", liga ? 1 : 0));
  features.push_back(feature("clig", clig ? 1 : 0));
  features.push_back(feature("calt", calt ? 1 : 0));
  return features;
}

}  // namespace

// Builds the system in a fixed order: FreeType first, as its failure is the only one that stops
// creation, then the interface font and the subpixel choice. Both are set before the pointer is
// handed out and are only read afterwards, so they need no lock.
vara::Result<std::shared_ptr<LinuxTextSystem>> LinuxTextSystem::create() {
  // The constructor is private, which rules out std::make_shared.
  std::shared_ptr<LinuxTextSystem> system(new LinuxTextSystem());
  if (FT_Error error = FT_Init_FreeType(&system->library_); error != 0) {
    // A null library tells the destructor that there is nothing to shut down.
    system->library_ = nullptr;
    return vara::fail("Error creating the text system: FreeType error {}", error);
  }
  // The default filter softens colour fringes of subpixel glyphs.
  FT_Library_SetLcdFilter(system->library_, FT_LCD_FILTER_DEFAULT);
  auto ui_family = system->system_fonts_.ui_font_family();
  if (!ui_family) XLOG_ERROR(kTarget, "No system interface font; using sans-serif");
  // A missing interface font is not fatal, since the generic family still gives ".SystemUIFont"
  // something to resolve to.
  system->ui_font_name_ = ui_family.value_or("sans-serif");
  XLOG_DEBUG(kTarget, "Use {} as UI font.", system->ui_font_name_);
  system->subpixel_ = system->system_fonts_.prefers_subpixel_rendering();
  return system;
}

// Members are destroyed only after this body has run, by which time the library would be gone, so
// the state is emptied by hand first.
LinuxTextSystem::~LinuxTextSystem() {
  // Faces go before the library that made them.
  state_ = {};
  if (library_) FT_Done_FreeType(library_);
}

// Stops at the first face that cannot be read and returns its error; faces recorded before that
// stay usable. Descriptors that already have an id keep it, so newly added files affect only
// descriptors not resolved yet.
vara::Result<void> LinuxTextSystem::add_fonts(std::span<const dore::AssetBytes> fonts) {
  std::unique_lock lock(lock_);
  for (const dore::AssetBytes& file : fonts) {
    std::span<const std::uint8_t> bytes = file.bytes();
    // The key is address and length, not content: the same bytes at another address count as a new
    // file.
    if (state_.added_files.contains({bytes.data(), bytes.size()})) continue;
    // A count of zero still makes one attempt, so that data that is no font ends in an error from
    // from_bytes instead of being skipped silently.
    unsigned count = std::max(FontFace::face_count(bytes), 1u);
    for (unsigned index = 0; index < count; ++index) {
      auto face = TRY(FontFace::from_bytes(library_, file, static_cast<int>(index)));
      // Only names and traits are kept from this face, together with the bytes; resolve_font opens
      // the face again when a descriptor first picks it.
      state_.custom_faces.push_back(
          {file, static_cast<int>(index), face->family_names(), {face->weight(), face->style()}});
    }
    // Recorded only once every face has been read, so a file that failed is tried again the next
    // time.
    state_.added_files.emplace(bytes.data(), bytes.size());
  }
  return {};
}

// Lists the first name of each added face after the system's families. Nothing is merged, so a
// family added as four files appears four times.
std::vector<std::string> LinuxTextSystem::all_font_names() {
  std::vector<std::string> names = system_fonts_.family_names();
  std::shared_lock lock(lock_);
  for (const CustomFace& face : state_.custom_faces) {
    if (!face.families.empty()) names.push_back(face.families.front());
  }
  return names;
}

// Gives equal descriptors the same id. The common case needs only the shared lock; a miss takes
// the exclusive one, because resolving appends to the tables.
vara::Result<dore::FontId> LinuxTextSystem::font_id(const dore::Font& font) {
  {
    std::shared_lock lock(lock_);
    if (auto found = state_.font_ids_by_descriptor.find(font); found != state_.font_ids_by_descriptor.end()) {
      return found->second;
    }
  }
  std::unique_lock lock(lock_);
  // A shared lock cannot be upgraded, so another thread may have resolved the same descriptor
  // between the two locks. Without this second look it would get two ids.
  if (auto found = state_.font_ids_by_descriptor.find(font); found != state_.font_ids_by_descriptor.end()) {
    return found->second;
  }
  std::optional<dore::FontId> id = resolve_font(font);
  // The installed fonts may have changed since they were listed, so a miss gets a second try when
  // refresh reports true.
  if (!id && system_fonts_.refresh()) id = resolve_font(font);
  if (!id) return vara::fail("Failed to select font: {}", font);
  // Only successes are stored; a family that is missing now can still be found by a later call.
  state_.font_ids_by_descriptor.emplace(font, *id);
  return *id;
}

// Looks among the added faces first and turns to installed fonts only if none has the family or
// the chosen one cannot be opened. Needs lock_ held exclusively.
std::optional<dore::FontId> LinuxTextSystem::resolve_font(const dore::Font& font) {
  const std::string family = resolve_alias(font.family.view(), ui_font_name_);
  const float weight = font.weight.value;

  // The two lists run in parallel: best_face answers with a position in traits, and custom maps it
  // back. If added faces 0 and 3 match and the best is position 1, the face is custom[1], which is
  // 3.
  std::vector<std::size_t> custom;
  std::vector<FaceTraits> traits;
  for (std::size_t i = 0; i < state_.custom_faces.size(); ++i) {
    const CustomFace& face = state_.custom_faces[i];
    if (std::any_of(face.families.begin(), face.families.end(),
                    [&](const std::string& name) { return equal_ignoring_case(name, family); })) {
      custom.push_back(i);
      traits.push_back(face.traits);
    }
  }
  if (auto best = best_face(traits, weight, font.style)) {
    const CustomFace& chosen = state_.custom_faces[custom[*best]];
    std::pair<std::string, int> identity{FontFace::memory_source(chosen.bytes.bytes()), chosen.index};
    // The face is already open for another descriptor, so it is shared, but the new descriptor
    // still gets an id of its own. load_font takes the pointer by value, so growing the fonts
    // vector cannot pull it away.
    if (auto known = state_.font_ids_by_face.find(identity); known != state_.font_ids_by_face.end()) {
      return load_font(font, state_.fonts[known->second.value].face);
    }
    auto face = FontFace::from_bytes(library_, chosen.bytes, chosen.index);
    if (face) return load_font(font, std::move(*face));
    XLOG_ERROR(kTarget, "{}", face.error().chain());
  }

  std::optional<SystemFontFile> file = system_face(family, weight, font.style);
  if (!file) return std::nullopt;
  auto face = loaded_face(file->path, file->index);
  if (!face) {
    XLOG_ERROR(kTarget, "{}", face.error().chain());
    return std::nullopt;
  }
  return load_font(font, std::move(*face));
}

std::optional<SystemFontFile> LinuxTextSystem::system_face(const std::string& family, float weight,
                                                           dore::FontStyle style) const {
  // Generic names such as "serif" are no family of any file, so they go to the system's matching.
  // Other names must have files of their own; otherwise the result is empty and the caller can
  // report or try something else.
  if (SystemFonts::is_generic_family(family)) return system_fonts_.match(family, weight, style);
  std::vector<SystemFontFile> files = system_fonts_.faces_of(family);
  std::vector<FaceTraits> traits;
  for (const auto& f : files) traits.push_back({f.weight, f.style});
  if (auto best = best_face(traits, weight, style)) return files[*best];
  return std::nullopt;
}

// Appends a new record on every call, even for a face that is already loaded, because features,
// synthesis and fallback families belong to the descriptor. It always yields an id, and callers
// check the caches beforehand.
std::optional<dore::FontId> LinuxTextSystem::load_font(const dore::Font& font, std::shared_ptr<FontFace> face) {
  LoadedFont loaded;
  loaded.coverage = std::make_unique<GlyphCoverage>(face->hb_font());
  loaded.family_name = resolve_alias(font.family.view(), ui_font_name_);
  loaded.features = features_of(font);
  loaded.weight = font.weight.value;
  loaded.style = font.style;
  // Colour glyphs are drawn as they come, so a colour font's advances stay its own too.
  if (!face->has_color_glyphs()) {
    loaded.synthesis = Synthesis::of({face->weight(), face->style()}, font.weight.value, font.style);
  }
  if (font.fallbacks) {
    for (const auto& family : font.fallbacks->families()) loaded.fallback_families.emplace_back(family.view());
  }
  // Must be taken before the face is moved into the record.
  std::pair<std::string, int> identity{face->source(), face->index()};
  loaded.face = std::move(face);
  // The id is the size before the append: with 5 fonts loaded the new one is id 5. Records are
  // never removed or reordered, so ids stay valid.
  dore::FontId id{state_.fonts.size()};
  state_.fonts.push_back(std::move(loaded));
  // A later id for the same face replaces the earlier one, which does no harm because the table
  // serves only to reach the shared face.
  state_.font_ids_by_face[identity] = id;
  return id;
}

dore::FontId LinuxTextSystem::font_for_face(std::shared_ptr<FontFace> face, float weight, dore::FontStyle style) {
  // By the face's plain descriptor, never by the face alone: an id made for another descriptor
  // of the same face would bring that descriptor's features along. The weight and style asked
  // stay, so that bold or italic text keeps its emphasis in the fallback face.
  FaceAsked identity{face->source(), face->index(), weight, style};
  if (auto known = state_.plain_ids_by_face.find(identity); known != state_.plain_ids_by_face.end()) {
    return known->second;
  }
  dore::Font descriptor;
  descriptor.family = dore::SharedString(face->family_name());
  descriptor.weight = {weight};
  descriptor.style = style;
  dore::FontId id;
  if (auto found = state_.font_ids_by_descriptor.find(descriptor); found != state_.font_ids_by_descriptor.end()) {
    id = found->second;
  } else {
    // load_font never returns empty, so it can be dereferenced directly.
    id = *load_font(descriptor, std::move(face));
    // Registered as an ordinary descriptor too, so that a later font_id call for the plain family,
    // weight and style gets this same id.
    state_.font_ids_by_descriptor.emplace(descriptor, id);
  }
  state_.plain_ids_by_face.emplace(identity, id);
  return id;
}

// Picks the font to draw a character the primary font lacks, or nothing if no candidate has it.
// Needs lock_ held exclusively, since it fills caches and may load fonts.
std::optional<dore::FontId> LinuxTextSystem::fallback_font(dore::FontId primary, char32_t c) {
  auto cached = state_.fallback_fonts.find({primary.value, c});
  if (cached != state_.fallback_fonts.end()) return cached->second;
  auto has_glyph = [&](dore::FontId id) {
    hb_codepoint_t glyph = 0;
    // Glyph 0 is the missing-glyph box, so a mapping to it does not count as coverage.
    return hb_font_get_nominal_glyph(state_.fonts[id.value].face->hb_font(), c, &glyph) && glyph != 0;
  };

  std::optional<dore::FontId> found;
  // The font's own fallback families (system fonts only), in order; then, for characters shown
  // as emoji by default, the system's colour emoji font, which a plain font's coverage of the same
  // character would otherwise shadow.
  std::vector<std::string> families = state_.fonts[primary.value].fallback_families;
  const float weight = state_.fonts[primary.value].weight;
  const dore::FontStyle style = state_.fonts[primary.value].style;
  if (u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_EMOJI_PRESENTATION)) families.emplace_back("emoji");
  for (const std::string& family : families) {
    // An empty result is stored as well, so a family that is not installed is looked up once for
    // each weight and style, not for each character.
    auto known = state_.fallback_families.find({family, weight, style});
    if (known == state_.fallback_families.end()) {
      std::optional<dore::FontId> id;
      if (std::optional<SystemFontFile> file = system_face(family, weight, style)) {
        if (auto face = loaded_face(file->path, file->index)) id = font_for_face(std::move(*face), weight, style);
      }
      known = state_.fallback_families.emplace(std::tuple{family, weight, style}, id).first;
    }
    if (known->second && has_glyph(*known->second)) {
      found = known->second;
      break;
    }
  }

  // Then the system's own order of fonts for this one.
  if (!found) {
    // The chain is built on first need and kept per primary id. References into a std::map survive
    // inserts, so this one stays good while fonts are loaded below.
    auto& chain = state_.fallback_chains[primary.value];
    if (!chain) {
      const FontFace& face = *state_.fonts[primary.value].face;
      chain = system_fonts_.fallback_chain(face.family_name(), weight, style);
    }
    if (auto file = chain->font_for(c)) {
      auto known = state_.plain_ids_by_face.find({file->path, file->index, weight, style});
      if (known != state_.plain_ids_by_face.end()) {
        found = known->second;
      } else if (auto face = loaded_face(file->path, file->index)) {
        found = font_for_face(std::move(*face), weight, style);
      }
      // The chain's answer is checked against the face actually opened; without a glyph there the
      // character counts as not covered.
      if (found && !has_glyph(*found)) found.reset();
    }
  }
  // Failures are remembered too, so repeated text with an uncovered character does not search
  // again.
  state_.fallback_fonts.emplace(std::pair{primary.value, c}, found);
  return found;
}

vara::Result<std::shared_ptr<FontFace>> LinuxTextSystem::loaded_face(const std::string& path, int index) {
  if (auto known = state_.font_ids_by_face.find({path, index}); known != state_.font_ids_by_face.end()) {
    return state_.fonts[known->second.value].face;
  }
  auto face = FontFace::from_file(library_, path, index);
  if (!face) XLOG_ERROR(kTarget, "{}", face.error().chain());
  return face;
}

// An id that was never issued panics. The reference points into a vector that can grow, so it is
// good only while the caller holds lock_.
const LinuxTextSystem::LoadedFont& LinuxTextSystem::loaded(dore::FontId font_id) const {
  if (font_id.value >= state_.fonts.size()) VARA_PANIC("unknown font id {}", font_id.value);
  return state_.fonts[font_id.value];
}

std::shared_ptr<const FontFace> LinuxTextSystem::face(dore::FontId font_id) const {
  std::shared_lock lock(lock_);
  return loaded(font_id).face;
}

// Reads both under one lock and returns copies, so the caller can go on without it.
std::pair<std::shared_ptr<const FontFace>, Synthesis> LinuxTextSystem::face_and_synthesis(dore::FontId font_id) const {
  std::shared_lock lock(lock_);
  const LoadedFont& font = loaded(font_id);
  return {font.face, font.synthesis};
}

// Reports the face's own values; synthesised bold or slant is not included.
dore::FontMetrics LinuxTextSystem::font_metrics(dore::FontId font_id) {
  std::shared_ptr<const FontFace> face = this->face(font_id);
  hb_font_t* font = face->hb_font();
  auto metric = [font](hb_ot_metrics_tag_t tag) {
    hb_position_t value = 0;
    // When the font's tables lack a value, HarfBuzz fills in an estimate, so no metric is left
    // unset.
    hb_ot_metrics_get_position_with_fallback(font, tag, &value);
    return static_cast<float>(value);
  };
  dore::FontMetrics metrics;
  metrics.units_per_em = face->units_per_em();
  metrics.ascent = metric(HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER);
  metrics.descent = metric(HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER);
  metrics.line_gap = metric(HB_OT_METRICS_TAG_HORIZONTAL_LINE_GAP);
  metrics.underline_position = metric(HB_OT_METRICS_TAG_UNDERLINE_OFFSET);
  metrics.underline_thickness = metric(HB_OT_METRICS_TAG_UNDERLINE_SIZE);
  metrics.cap_height = metric(HB_OT_METRICS_TAG_CAP_HEIGHT);
  metrics.x_height = metric(HB_OT_METRICS_TAG_X_HEIGHT);
  const FT_BBox& box = face->ft_face()->bbox;
  metrics.bounding_box = {{static_cast<float>(box.xMin), static_cast<float>(box.yMin)},
                          {static_cast<float>(box.xMax - box.xMin), static_cast<float>(box.yMax - box.yMin)}};
  return metrics;
}

vara::Result<dore::Bounds<float>> LinuxTextSystem::typographic_bounds(dore::FontId font_id, dore::GlyphId glyph_id) {
  auto [face, synthesis] = face_and_synthesis(font_id);
  hb_glyph_extents_t extents{};
  if (!hb_font_get_glyph_extents(face->hb_font(), glyph_id.value, &extents)) {
    return vara::fail("No extents for glyph {} of {}", glyph_id.value, face->family_name());
  }
  // Design units, y up: the origin is the bottom-left corner.
  const float grown = synthesis.bold ? embolden_units(*face) : 0;
  // HarfBuzz measures from the top edge with a negative height. A y_bearing of 700 and height of
  // -710 give a bottom edge at -10 and a size of 710. Synthetic bold adds to width and height.
  return dore::Bounds<float>{
      {static_cast<float>(extents.x_bearing), static_cast<float>(extents.y_bearing + extents.height)},
      {static_cast<float>(extents.width) + grown, static_cast<float>(-extents.height) + grown}};
}

vara::Result<dore::Size<float>> LinuxTextSystem::advance(dore::FontId font_id, dore::GlyphId glyph_id) {
  auto [face, synthesis] = face_and_synthesis(font_id);
  // The advance call has no way to report failure, so the range is checked first.
  if (glyph_id.value >= hb_face_get_glyph_count(face->hb_face())) {
    return vara::fail("Glyph {} is not in {}", glyph_id.value, face->family_name());
  }
  float advance = static_cast<float>(hb_font_get_glyph_h_advance(face->hb_font(), glyph_id.value));
  // Glyphs with no advance, such as combining marks, keep zero, or bold text would push them off
  // their base letter.
  if (synthesis.bold && advance > 0) advance += embolden_units(*face);
  return dore::Size<float>{advance, 0};
}

// Never returns empty: an unmapped character gives glyph 0. Fallback fonts are not consulted here.
std::optional<dore::GlyphId> LinuxTextSystem::glyph_for_char(dore::FontId font_id, char32_t c) {
  std::shared_ptr<const FontFace> face = this->face(font_id);
  hb_codepoint_t glyph = 0;
  if (!hb_font_get_nominal_glyph(face->hb_font(), c, &glyph)) glyph = 0;
  return dore::GlyphId{glyph};
}

dore::TextRenderingMode LinuxTextSystem::rendering_mode(dore::FontId, float) {
  return subpixel_ ? dore::TextRenderingMode::Subpixel : dore::TextRenderingMode::Grayscale;
}

}  // namespace dore_linux
