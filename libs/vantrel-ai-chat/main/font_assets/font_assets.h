// FontAssets: the application's asset source while it embeds only its fonts: the files of the
// font set under "fonts/" (IBM Plex Sans, Serif and Mono), loaded by exact path and listed by
// prefix. The bytes are the program image's own and are never copied. The application's asset
// manager, which adds the icon sets, takes its place.
#pragma once

#include <string_view>
#include <vector>

#include "dore/image/asset_source.h"
#include "vara/shared_string/shared_string.h"

namespace vantrel_ai_chat {

class FontAssets final : public dore::AssetSource {
 public:
  // Nothing when no embedded file has the path.
  vara::Result<std::optional<dore::AssetBytes>> load(std::string_view path) const override;
  // The paths beginning with `prefix`, in path order.
  std::vector<vara::SharedString> list(std::string_view prefix) const;
};

}  // namespace vantrel_ai_chat
