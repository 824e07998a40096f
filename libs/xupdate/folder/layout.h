// Where the pieces of an update live. The installed folder holds the program's executable, the
// install marker that the install rule writes and the helper in helpers/. The update folder (in
// the user's cache, never beside the executable) holds, for a release v: the archive
// "v.tar.gz", its signature "v.tar.gz.sig", the unpacked tree "v/" and "version.txt" naming v
// once the tree is complete.
#pragma once

#include <filesystem>
#include <string_view>

namespace xupdate {

// Written by the install rule into the installed folder; only a folder that has it is updated.
inline constexpr std::string_view kInstallMarker = "install.marker";
// The helper, relative to the installed folder.
inline constexpr std::string_view kHelperPath = "helpers/update-helper";
// In the update folder: the version whose tree is ready.
inline constexpr std::string_view kVersionFile = "version.txt";

// The archive of an unpacked tree `staged` ("update/v" → "update/v.tar.gz") and its signature.
inline std::filesystem::path archive_path_of(const std::filesystem::path& staged) {
  return std::filesystem::path(staged.string() + ".tar.gz");
}
inline std::filesystem::path signature_path_of(const std::filesystem::path& archive) {
  return std::filesystem::path(archive.string() + ".sig");
}

}  // namespace xupdate
