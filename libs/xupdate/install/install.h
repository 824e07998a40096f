// The install step of a check: the downloaded archive's signature is checked against the public
// key built into the program, and only then is the archive unpacked into the update folder and
// "version.txt" written to name the version whose tree is ready. The installed folder itself is
// changed only by the helper, after the program has quit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "vara/error/error.h"
#include "xupdate/update_state/update_state.h"
#include "xupdate/xrequest_update_file/xrequest_update_file.h"

namespace xupdate {

struct InstallRequest {
  DownloadedArchive archive;
  SemanticVersion version;
  std::filesystem::path update_folder;
  std::vector<std::uint8_t> public_key;
  // The executable's file name, which the unpacked tree must hold.
  std::string program;
};

// Answers the unpacked tree. A bad signature fails with an error naming the archive, and nothing
// is unpacked; a tree without the program fails too, and no "version.txt" is written.
vara::Result<std::filesystem::path> install(const InstallRequest& request);

}  // namespace xupdate
