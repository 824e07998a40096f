// Start-up's registration of the embedded fonts: every listed path that ends in ".ttf" is loaded
// from the asset source, a path whose asset is absent is skipped, and the loaded files go to the
// platform text system in one call. A failed load, or a font file the text system refuses, stops
// the program with "Fonts should be initialized".
#pragma once

#include <span>

#include "dore/app/app.h"
#include "dore/image/asset_source.h"
#include "vara/shared_string/shared_string.h"

namespace vantrel_ai_chat {

void register_embedded_fonts(dore::App& app, std::span<const vara::SharedString> paths,
                             const dore::AssetSource& source);

}  // namespace vantrel_ai_chat
