// TypstManager: the application global of the math typesetter. It holds the fonts, parsed once
// at start-up, and two caches: typeset formulas by (source, size, colour, text fallback) and tessellated glyph
// outlines by (face, glyph, size), so that a formula on screen is neither typeset nor
// tessellated again at every frame. Both caches are bounded and drop their least recently used
// entries. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "dore/app/app.h"
#include "dore/color/color.h"
#include "dore/geometry/geometry.h"
#include "dore/scene/primitives.h"
#include "vara/error/error.h"
#include "xtypst/document/paged_document.h"
#include "xtypst/font/font_set.h"

namespace xtypst {

// A formula typeset once: its document, or the error that stopped it.
struct Typeset {
  std::shared_ptr<const PagedDocument> document;
  std::string error;
};

class TypstManager {
 public:
  static constexpr std::size_t kDocumentCapacity = 256;
  static constexpr std::size_t kGlyphPathCapacity = 2048;

  explicit TypstManager(std::shared_ptr<const FontSet> fonts);

  const FontSet& fonts() const { return *fonts_; }

  // The formula typeset in text style, text the math fonts lack shaped by `fallback` (when
  // given); an error is logged when the formula is first typeset.
  std::shared_ptr<const Typeset> typeset(std::string_view latex, float size, dore::Rgba color,
                                         const TextFallback* fallback = nullptr) const;
  // The glyph's filled outline at `size` pixels per em with its origin at `origin`; nothing for a
  // blank glyph, or the error of building its path. With `visible`, nothing also for an outline
  // that lies more than a pixel outside it, which no painting clipped to it would show.
  vara::Result<std::optional<dore::Path<dore::Pixels>>> glyph_path(
      FaceId face, std::uint32_t glyph, float size, dore::Point<dore::Pixels> origin,
      std::optional<dore::Bounds<dore::Pixels>> visible = std::nullopt) const;

  // How many formulas and glyph paths the caches hold (for tests and benchmarks).
  std::size_t cached_documents() const;
  std::size_t cached_glyph_paths() const;

 private:
  struct Caches;
  std::shared_ptr<const FontSet> fonts_;
  // Shared by copies of the manager; filling a cache does not change what the manager gives.
  std::shared_ptr<Caches> caches_;
};

// Parses the fonts and installs the TypstManager global; a font missing from the program stops it.
void init(dore::App& app);

// The installed TypstManager; a missing one stops the program.
const TypstManager& typst_manager(const dore::App& app);

}  // namespace xtypst
