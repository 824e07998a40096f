// The atlas of a window without a renderer: it holds no tiles, so nothing is rasterised for a
// window that cannot draw.
#pragma once

#include "dore/atlas/platform_atlas.h"

namespace dore_linux {

class NullAtlas final : public dore::PlatformAtlas {
 public:
  vara::Result<std::optional<dore::AtlasTile>> get_or_insert_with(const dore::AtlasKey&, dore::AtlasBuild) override {
    return std::optional<dore::AtlasTile>();
  }
  void remove(const dore::AtlasKey&) override {}
};

}  // namespace dore_linux
