/*
 * Answers requests for typeset formulas and glyph outlines from two bounded caches, computing a
 * result only when its key is absent. Failures are stored like successes, so a formula or glyph
 * that could not be built is not tried again while its entry lasts. The caches sit behind a shared
 * pointer, which lets the const methods fill them. init has to run before typst_manager is called,
 * since the lookup stops the program when the global is absent.
 */
#include "xtypst/typst_manager/typst_manager.h"

#include <bit>
#include <functional>

#include "vara/panic/panic.h"
#include "xlog/log/log.h"
#include "xtypst/typst_manager/lru_cache.h"
#include "xtypst/xwindow/glyph_path.h"

namespace xtypst {

namespace {

// The result depends on the order of the calls, so exchanging two fields, such as red and green,
// generally changes the hash.
std::size_t mix(std::size_t seed, std::size_t value) {
  return seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}

std::size_t hash_float(float value) { return std::hash<std::uint32_t>{}(std::bit_cast<std::uint32_t>(value)); }

// Whatever changes the typeset result must be a field here and take part in the comparison;
// otherwise a formula could be answered with an entry made for other settings.
struct DocumentKey {
  std::string latex;
  float size = 0;
  dore::Rgba color;
  std::uint64_t fallback = 0;
  friend bool operator==(const DocumentKey& a, const DocumentKey& b) {
    // The strings come last, so they are compared only when the cheaper fields agree.
    return a.size == b.size && a.color == b.color && a.fallback == b.fallback && a.latex == b.latex;
  }
};

struct DocumentKeyHash {
  std::size_t operator()(const DocumentKey& key) const {
    std::size_t seed = std::hash<std::string>{}(key.latex);
    for (float value : {key.size, key.color.r, key.color.g, key.color.b, key.color.a})
      seed = mix(seed, hash_float(value));
    return mix(seed, key.fallback);
  }
};

// The key holds no position, so one entry serves a glyph wherever it is painted. A new size needs
// a new entry.
struct GlyphKey {
  FaceId face = FaceId::Math;
  std::uint32_t glyph = 0;
  float size = 0;
  friend bool operator==(const GlyphKey&, const GlyphKey&) = default;
};

struct GlyphKeyHash {
  std::size_t operator()(const GlyphKey& key) const {
    return mix(mix(static_cast<std::size_t>(key.face), key.glyph), hash_float(key.size));
  }
};

// Whether `outline` moved to `origin` stays more than a pixel away from `visible` on some side.
// The margin keeps every outline that a clip to `visible` in device pixels could still show,
// whatever the rounding of the scale between them.
bool lies_outside(const dore::Bounds<dore::Pixels>& outline, dore::Point<dore::Pixels> origin,
                  const dore::Bounds<dore::Pixels>& visible) {
  constexpr float kMargin = 1.0f;
  float left = outline.origin.x.value + origin.x.value;
  float top = outline.origin.y.value + origin.y.value;
  float right = left + outline.size.width.value;
  float bottom = top + outline.size.height.value;
  // The comparisons are strict: with the visible left edge at 0, an outline ending at -1 is kept
  // and one ending at -1.5 is dropped.
  return right < visible.left().value - kMargin || left > visible.right().value + kMargin ||
         bottom < visible.top().value - kMargin || top > visible.bottom().value + kMargin;
}

}  // namespace

struct TypstManager::Caches {
  LruCache<DocumentKey, std::shared_ptr<const Typeset>, DocumentKeyHash> documents{kDocumentCapacity};
  // Paths at the origin; painting moves a copy to the glyph's place.
  LruCache<GlyphKey, vara::Result<std::optional<dore::Path<dore::Pixels>>>, GlyphKeyHash> glyph_paths{
      kGlyphPathCapacity};
};

TypstManager::TypstManager(std::shared_ptr<const FontSet> fonts)
    : fonts_(std::move(fonts)), caches_(std::make_shared<Caches>()) {}

std::shared_ptr<const Typeset> TypstManager::typeset(std::string_view latex, float size, dore::Rgba color,
                                                     const TextFallback* fallback) const {
  DocumentKey key{std::string(latex), size, color, fallback ? fallback->key() : 0};
  // The caller receives its own share of the Typeset, so the result stays valid after the cache
  // drops the entry.
  if (auto* cached = caches_->documents.find(key)) return *cached;
  auto typeset = std::make_shared<Typeset>();
  auto document = compute_paged_document(*fonts_, latex, TypesetRequest{size, color, Level::Text, fallback});
  if (document) {
    typeset->document = std::make_shared<const PagedDocument>(std::move(*document));
  } else {
    // The document stays null here. The entry is cached all the same, so later calls give this
    // error back without logging it again.
    typeset->error = document.error().chain();
    XLOG_ERROR("xtypst::typst_element", "typst error={}", typeset->error);
  }
  return caches_->documents.insert(std::move(key), std::move(typeset));
}

vara::Result<std::optional<dore::Path<dore::Pixels>>> TypstManager::glyph_path(
    FaceId face, std::uint32_t glyph, float size, dore::Point<dore::Pixels> origin,
    std::optional<dore::Bounds<dore::Pixels>> visible) const {
  GlyphKey key{face, glyph, size};
  auto* cached = caches_->glyph_paths.find(key);
  // The path is built at the origin and stored before the visibility test, so neither the place
  // nor the clip of the first request affects what later ones find.
  if (!cached) cached = &caches_->glyph_paths.insert(key, build_glyph_path(fonts_->face(face), glyph, size, {}));
  // One star reaches the Result, two the optional and three the path, so the error and the blank
  // glyph must be ruled out before the path is read.
  if (!*cached) return vara::fail(cached->error());
  if (!**cached) return std::optional<dore::Path<dore::Pixels>>();
  if (visible && lies_outside((***cached).bounds, origin, *visible)) return std::optional<dore::Path<dore::Pixels>>();
  return std::optional<dore::Path<dore::Pixels>>(translated(***cached, origin));
}

std::size_t TypstManager::cached_documents() const { return caches_->documents.size(); }
std::size_t TypstManager::cached_glyph_paths() const { return caches_->glyph_paths.size(); }

void init(dore::App& app) {
  auto fonts = FontSet::load_embedded();
  if (!fonts) vara::panic(fmt::format("Loading the math fonts: {}", fonts.error().chain()));
  app.insert_global(TypstManager(std::move(*fonts)));
  XLOG_DEBUG("xtypst::xinit", "xtypst is initialized");
}

const TypstManager& typst_manager(const dore::App& app) {
  const TypstManager* manager = app.try_global<TypstManager>();
  if (!manager) vara::panic(fmt::format("no global of type {} exists", dore::type_name_of<TypstManager>()));
  return *manager;
}

}  // namespace xtypst
