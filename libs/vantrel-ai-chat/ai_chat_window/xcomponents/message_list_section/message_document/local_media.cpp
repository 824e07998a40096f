#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/message_document/local_media.h"

#include <system_error>

#include "xfile/image/image.h"

namespace vantrel_ai_chat::ai_chat_window {

std::optional<std::filesystem::path> local_media_path(std::string_view url, const std::filesystem::path& files_dir) {
  if (!url.starts_with("file://")) return std::nullopt;
  auto path = xfile::file_url_to_path(url);
  if (!path) return std::nullopt;
  std::error_code error;
  // Links are followed before the check, so a link inside the folder cannot point out of it.
  std::filesystem::path resolved = std::filesystem::weakly_canonical(*path, error);
  if (error) return std::nullopt;
  // The folder is resolved too, or one reached through a link would not match.
  std::filesystem::path folder = std::filesystem::weakly_canonical(files_dir, error);
  if (error) return std::nullopt;
  // Compares whole path components: with folder /d/files, /d/files2/a.png differs at files2, and
  // /d/files itself has nothing left after the match.
  auto [folder_end, resolved_at] = std::mismatch(folder.begin(), folder.end(), resolved.begin(), resolved.end());
  if (folder_end != folder.end() || resolved_at == resolved.end()) return std::nullopt;
  return resolved;
}

}  // namespace vantrel_ai_chat::ai_chat_window
