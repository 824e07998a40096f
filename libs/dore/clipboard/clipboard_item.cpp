/*
 * Turns a clipboard item into plain text, string entries taking precedence over file paths.
 */
#include "dore/clipboard/clipboard_item.h"

namespace dore {

std::optional<std::string> ClipboardItem::text() const {
  std::optional<std::string> joined;
  for (const ClipboardEntry& entry : entries) {
    if (const auto* string = std::get_if<ClipboardString>(&entry)) joined = joined.value_or("") + string->text;
  }
  // Even an empty string entry sets `joined`, so the paths are then left out.
  if (joined) return joined;
  for (const ClipboardEntry& entry : entries) {
    const auto* paths = std::get_if<ExternalPaths>(&entry);
    if (!paths) continue;
    for (const auto& path : paths->paths) {
      if (joined) {
        joined->push_back('\n');
      } else {
        joined.emplace();
      }
      joined->append(path.string());
    }
  }
  return joined;
}

}  // namespace dore
