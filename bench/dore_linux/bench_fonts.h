// The text system with the application's embedded fonts, for the platform benchmarks.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "assets/sets/fonts.h"
#include "dore-linux/text/linux_text_system.h"
#include "dore/atlas/platform_atlas.h"

namespace bench_support {

// Loads the embedded fonts whose names start with one prefix into a new Linux text system, looks
// fonts up in it, and puts glyph tiles into an atlas. A benchmark builds the system first, since
// the other two helpers take it as an argument. Creating the system, adding the fonts or finding a
// font ends the process with status 1 on failure, so callers use the results unchecked.
// Rasterising instead returns its error to the caller.
inline std::shared_ptr<dore_linux::LinuxTextSystem> plex_text_system() {
  auto system = dore_linux::LinuxTextSystem::create();
  if (!system) {
    std::fprintf(stderr, "%s\n", system.error().chain().c_str());
    std::exit(1);
  }
  std::vector<dore::AssetBytes> files;
  for (const auto& entry : assets::sets::fonts().with_prefix("fonts/ibm-plex-")) {
    files.push_back(dore::AssetBytes::borrowed(assets::sets::fonts().bytes(entry)));
  }
  if (!(*system)->add_fonts(files)) std::exit(1);
  return *system;
}

inline dore::FontId font_id(dore_linux::LinuxTextSystem& system, const char* family, float weight = 400) {
  dore::Font font;
  font.family = dore::SharedString(family);
  font.weight = {weight};
  auto id = system.font_id(font);
  if (!id) {
    std::fprintf(stderr, "%s\n", id.error().chain().c_str());
    std::exit(1);
  }
  return *id;
}

// The glyph's tile, rasterised into the atlas on first use as the window does it.
inline vara::Result<std::optional<dore::AtlasTile>> rasterize_into(dore::PlatformAtlas& atlas,
                                                                   dore_linux::LinuxTextSystem& system,
                                                                   const dore::GlyphRasterKey& key,
                                                                   const dore::Bounds<dore::PhysicalPixels>& bounds) {
  // Declared outside the lambda so that the bytes outlive the call to build: the atlas receives
  // the upload only after build has returned, when the local glyph is already gone.
  std::vector<std::uint8_t> pixels;
  auto build = [&]() -> dore::AtlasBuildResult {
    dore::GlyphRaster glyph = TRY(system.rasterize_glyph(key, bounds));
    pixels = std::move(glyph.bytes);
    return dore::AtlasUpload{glyph.size, pixels};
  };
  return atlas.get_or_insert_with(key, build);
}

}  // namespace bench_support
