/*
 * Answers questions about fonts and glyphs from the platform and remembers the answers for font
 * ids, metrics and raster bounds. Each of these tables has its own reader-writer lock: a lookup
 * tries the shared lock first and takes the exclusive one only to add an entry. Resolving a font
 * builds on the id table and walks the fallback list in order. Rendering modes and rasters go
 * straight to the platform.
 */
#include "dore/text/text_system.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>

#include "vara/panic/panic.h"

namespace dore {

namespace {

Font generic_font() {
  Font font;
  font.family = SharedString::from_static(kGenericFontFamily);
  return font;
}

}  // namespace

// Needs a table that is not empty and whose size is a power of two, since the mask replaces a
// modulo. Growth from 64 by doubling keeps it so.
std::size_t RasterBoundsTable::home(const GlyphRasterKey& key) const {
  // The key's hash takes its low bits from the low bits of the fields alone: the high bits of a
  // Fibonacci product pick the slot.
  std::uint64_t mixed = static_cast<std::uint64_t>(std::hash<GlyphRasterKey>{}(key)) * 0x9e3779b97f4a7c15ull;
  return static_cast<std::size_t>(mixed >> 32) & (slots_.size() - 1);
}

// Probes from the home slot to the first free one. The search ends because at most half the slots
// are used, and entries are never removed, so no gap cuts a chain. The pointer is good only until
// the table grows, so callers copy the bounds while holding the lock.
const Bounds<PhysicalPixels>* RasterBoundsTable::find(const GlyphRasterKey& key) const {
  if (slots_.empty()) return nullptr;
  std::size_t mask = slots_.size() - 1;
  for (std::size_t i = home(key); slots_[i].used; i = (i + 1) & mask) {
    if (slots_[i].key == key) return &slots_[i].bounds;
  }
  return nullptr;
}

// The key must not be in the table yet, as nothing here looks for an equal one.
void RasterBoundsTable::insert(const GlyphRasterKey& key, Bounds<PhysicalPixels> bounds) {
  // Growing comes before placing: 64 slots hold 32 entries, and the 33rd makes it 128. Every entry
  // is placed anew because its home depends on the size.
  if ((count_ + 1) * 2 > slots_.size()) {
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(std::max<std::size_t>(64, slots_.size() * 2)));
    for (const Slot& slot : old) {
      if (slot.used) place(slot.key, slot.bounds);
    }
  }
  place(key, bounds);
  ++count_;
}

void RasterBoundsTable::place(const GlyphRasterKey& key, Bounds<PhysicalPixels> bounds) {
  std::size_t mask = slots_.size() - 1;
  std::size_t i = home(key);
  while (slots_[i].used) i = (i + 1) & mask;
  slots_[i] = {key, bounds, true};
}

TextSystem::TextSystem(std::shared_ptr<PlatformTextSystem> platform)
    : platform_(std::move(platform)), fallback_fonts_{generic_font()} {}

// Taking the generic font out first leaves it in the list once and last: A, generic, B becomes A,
// B, generic.
void TextSystem::set_fallback_fonts(std::vector<Font> fonts) {
  // Without a family that always resolves, a font missing on this machine would stop the program.
  std::erase(fonts, generic_font());
  fonts.push_back(generic_font());
  fallback_fonts_ = std::move(fonts);
}

// Failures are cached as well, so a missing font is not looked up again. The platform is asked
// with no lock held; two threads may both ask, and the later answer stays.
vara::Result<FontId> TextSystem::font_id(const Font& font) {
  {
    std::shared_lock lock(font_ids_lock_);
    auto found = font_ids_.find(font);
    if (found != font_ids_.end()) {
      if (found->second) return *found->second;
      return vara::fail(vara::Error(found->second.error().message()));
    }
  }
  auto answer = platform_->font_id(font);
  std::unique_lock lock(font_ids_lock_);
  font_ids_.insert_or_assign(font, answer);
  return answer;
}

FontId TextSystem::resolve_font_id(const Font& font) {
  {
    // Once the font and the fallbacks before the first that resolves have all been asked of the
    // platform, their cached answers settle it under one lock and without building an error per
    // missing family.
    std::shared_lock lock(font_ids_lock_);
    auto found = font_ids_.find(font);
    if (found != font_ids_.end()) {
      if (found->second) return *found->second;
      for (const auto& fallback : fallback_fonts_) {
        auto known = font_ids_.find(fallback);
        // A fallback not yet asked for could still resolve, and it ranks before those after it, so
        // the slower path has to decide.
        if (known == font_ids_.end()) break;
        if (known->second) return *known->second;
      }
    }
  }
  // The shared lock must be released by now, because `font_id` takes the same lock, exclusively
  // when it stores an answer.
  if (auto id = font_id(font)) return *id;
  for (const auto& fallback : fallback_fonts_) {
    if (auto id = font_id(fallback)) return *id;
  }
  std::string families;
  for (const auto& fallback : fallback_fonts_) {
    if (!families.empty()) families += ", ";
    families += fallback.family.view();
  }
  VARA_PANIC("failed to resolve font '{}' or any of the fallbacks: {}", font.family.view(), families);
}

FontMetrics TextSystem::font_metrics(FontId font_id) {
  {
    std::shared_lock lock(metrics_lock_);
    auto found = metrics_.find(font_id);
    if (found != metrics_.end()) return found->second;
  }
  std::unique_lock lock(metrics_lock_);
  // Another thread may have added the entry between the two locks. Asking the platform under the
  // exclusive lock means one request per font.
  auto found = metrics_.find(font_id);
  if (found != metrics_.end()) return found->second;
  return metrics_.emplace(font_id, platform_->font_metrics(font_id)).first->second;
}

vara::Result<Bounds<PhysicalPixels>> TextSystem::glyph_raster_bounds(const GlyphRasterKey& key) {
  {
    std::shared_lock lock(raster_bounds_lock_);
    if (const Bounds<PhysicalPixels>* found = raster_bounds_.find(key)) return *found;
  }
  std::unique_lock lock(raster_bounds_lock_);
  // This second look also keeps duplicates out of the table, which `insert` does not check for.
  if (const Bounds<PhysicalPixels>* found = raster_bounds_.find(key)) return *found;
  // A failure returns here before anything is stored, so the next call asks the platform again.
  Bounds<PhysicalPixels> bounds = TRY(platform_->glyph_raster_bounds(key));
  raster_bounds_.insert(key, bounds);
  return bounds;
}

TextRenderingMode TextSystem::rendering_mode(std::uint64_t font_id, float font_size) {
  return platform_->rendering_mode(FontId{font_id}, font_size);
}

vara::Result<GlyphRaster> TextSystem::rasterize_glyph(const GlyphRasterKey& key,
                                                      const Bounds<PhysicalPixels>& raster_bounds) {
  return platform_->rasterize_glyph(key, raster_bounds);
}

}  // namespace dore
