// Unpacking an update archive: a gzip-compressed tar (ustar, with the GNU and pax long-name
// records) written into a new folder. Only what stays inside that folder is accepted: an entry
// with an absolute name or a ".." part, an entry below a symbolic link of the archive, a link
// whose target leaves the folder (or could, through another link), a device or a fifo fails the
// whole unpacking. Regular files, folders and links keep their permission bits, without the
// set-id and sticky bits.
//
// Unpack only an archive whose signature has been checked: the archive decides how much is
// written.
#pragma once

#include <filesystem>

#include "vara/error/error.h"

namespace xupdate {

// Unpacks the archive into `destination`, which is created and must not exist yet. On failure
// the partly written folder stays for the caller to remove.
vara::Result<void> unpack_archive(const std::filesystem::path& archive, const std::filesystem::path& destination);

}  // namespace xupdate
