/*
 * Filters the given paths, gathers the font bytes in list order and hands them over once, even
 * when nothing was gathered.
 */
#include "vantrel-ai-chat/main/embedded_fonts/embedded_fonts.h"

#include <vector>

#include "vara/panic/panic.h"

namespace vantrel_ai_chat {

void register_embedded_fonts(dore::App& app, std::span<const vara::SharedString> paths,
                             const dore::AssetSource& source) {
  std::vector<dore::AssetBytes> loaded;
  for (const vara::SharedString& path : paths) {
    // The suffix test is case-sensitive, so "A.TTF" would be skipped like any other file.
    if (!path.view().ends_with(".ttf")) continue;
    auto bytes = source.load(path.view());
    if (!bytes) vara::panic("Fonts should be initialized");
    if (*bytes) loaded.push_back(std::move(**bytes));
  }
  if (!app.platform().text_system()->add_fonts(loaded)) vara::panic("Fonts should be initialized");
}

}  // namespace vantrel_ai_chat
