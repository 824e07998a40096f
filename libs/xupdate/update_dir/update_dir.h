// The update folder: "update" in the user's cache folder for the program
// ($XDG_CACHE_HOME/vantrel-ai-chat/update), emptied before each download, and the paths of a
// release's files in it (layout.h).
#pragma once

#include <filesystem>
#include <optional>

#include "vara/error/error.h"
#include "xdirs/dirs/dirs.h"
#include "xupdate/update_state/update_state.h"

namespace xupdate {

// The folder for the environment; none when it names no cache folder.
std::optional<std::filesystem::path> default_update_dir(const xdirs::Environment& environment);

// Removes whatever is at `folder` (links are removed, never followed) and creates it empty, with
// its parents. Answers the folder.
vara::Result<std::filesystem::path> update_dir(const std::filesystem::path& folder);

// The archive of `version` in the update folder: "<version>.tar.gz".
std::filesystem::path xupdate_file_path(const std::filesystem::path& folder, const SemanticVersion& version);
// Where the archive of `version` is unpacked: "<version>/".
std::filesystem::path staged_dir(const std::filesystem::path& folder, const SemanticVersion& version);

}  // namespace xupdate
