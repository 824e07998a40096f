#include "vantrel-ai-chat/xdb/content/delete_content_files.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "xlog/log/log.h"

namespace vantrel_ai_chat::xdb {

namespace {

// Whether `path` names an entry directly or indirectly below the canonical folder `resolved_root`,
// after resolving symbolic links and ".." in its folder (the entry itself may be a link; removing it
// removes only the link). Nothing is inside a folder that could not be resolved.
bool inside(const std::filesystem::path& path, const std::optional<std::filesystem::path>& resolved_root) {
  if (!resolved_root) return false;
  std::error_code error;
  auto parent = std::filesystem::canonical(std::filesystem::absolute(path, error).parent_path(), error);
  if (error) return false;
  auto name = path.filename();
  if (name.empty() || name == "." || name == "..") return false;
  auto mismatch = std::mismatch(resolved_root->begin(), resolved_root->end(), parent.begin(), parent.end());
  return mismatch.first == resolved_root->end();
}

}  // namespace

int delete_content_files(const Content& content, const std::filesystem::path& files_dir) {
  const auto* parts = content.as_parts();
  if (parts == nullptr) return 0;
  std::optional<std::filesystem::path> resolved_root;
  std::error_code root_error;
  if (auto root = std::filesystem::canonical(files_dir, root_error); !root_error) resolved_root = std::move(root);
  int removed = 0;
  for (const auto& part : *parts) {
    const auto* file = std::get_if<File>(&part.kind);
    if (file == nullptr) continue;
    XLOG_DEBUG("vantrel_ai_chat::xmodels::content::delete_content_files", "delete_file={}", file->path.view());
    std::filesystem::path path(file->path.view());
    if (!inside(path, resolved_root)) {
      XLOG_WARN("vantrel_ai_chat::xmodels::content::delete_content_files",
                "file outside the files folder is not removed: path={}", file->path.view());
      continue;
    }
    std::error_code error;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(path, error))) continue;
    if (std::filesystem::remove(path, error)) ++removed;
  }
  return removed;
}

}  // namespace vantrel_ai_chat::xdb
