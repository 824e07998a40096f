/*
 * Works out where downloads go and empties that folder. The archive's path is derived from the
 * unpack folder's, so both follow the version's text.
 */
#include "xupdate/update_dir/update_dir.h"

#include <system_error>

#include <fmt/format.h>

#include "xupdate/folder/folder.h"
#include "xupdate/folder/layout.h"

namespace xupdate {

std::optional<std::filesystem::path> default_update_dir(const xdirs::Environment& environment) {
  auto cache = xdirs::cache_dir_in("vantrel-ai-chat", environment);
  if (!cache) return std::nullopt;
  return *cache / "update";
}

vara::Result<std::filesystem::path> update_dir(const std::filesystem::path& folder) {
  // A failed removal ends the call before anything is created, so a folder that is answered holds
  // nothing of an earlier release.
  TRY(remove_tree(folder));
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return vara::fail("Creating {}: {}", folder.string(), error.message());
  return folder;
}

std::filesystem::path xupdate_file_path(const std::filesystem::path& folder, const SemanticVersion& version) {
  return archive_path_of(staged_dir(folder, version));
}

std::filesystem::path staged_dir(const std::filesystem::path& folder, const SemanticVersion& version) {
  return folder / version.text();
}

}  // namespace xupdate
