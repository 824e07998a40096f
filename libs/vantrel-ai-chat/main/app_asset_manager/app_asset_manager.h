// AppAssetManager: the application's asset source. It serves the files compiled into the program:
// the fonts ("fonts/ibm-plex-sans/IBMPlexSans-Regular.ttf") and the four icon catalogues
// ("radix-icons/", "lucide-icons/", "ai-icons/", "tabler-icons/" followed by a file name and
// ".svg"). Nothing is read from disk, and the bytes handed out are the program image's own.
//
// `load` takes "\" for "/" (a "fonts/" path in the rest of it, any other path throughout) and
// otherwise compares paths byte for byte; a path no table holds is an error, "could not find asset
// at path" and the path in double quotes. `list` gives the paths under a byte-wise prefix, the
// font table first, then Radix, Lucide, AI and Tabler, each in path order. Both read only static
// tables, so any thread may call them.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "dore/image/asset_source.h"
#include "vara/shared_string/shared_string.h"

namespace vantrel_ai_chat {

class AppAssetManager final : public dore::AssetSource {
 public:
  vara::Result<std::optional<dore::AssetBytes>> load(std::string_view path) const override;
  std::vector<vara::SharedString> list(std::string_view prefix) const;
};

}  // namespace vantrel_ai_chat
