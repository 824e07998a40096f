/*
 * Turns a downloaded archive into an unpacked tree that is ready for the helper. The digest
 * arrives with the request and is not computed again here, so it must have been taken from the
 * same file that is unpacked.
 */
#include "xupdate/install/install.h"

#include <fmt/format.h>

#include "xupdate/archive/archive.h"
#include "xupdate/folder/folder.h"
#include "xupdate/folder/layout.h"
#include "xupdate/signature/signature.h"
#include "xupdate/update_dir/update_dir.h"

namespace xupdate {

vara::Result<std::filesystem::path> install(const InstallRequest& request) {
  const auto& archive = request.archive.path;
  TRY(verify_digest(request.archive.digest, request.archive.signature, request.public_key)
          .map_error(vara::context(
              fmt::format("the update archive is not signed by the publisher, path=\"{}\"", archive.string()))));
  const auto staged = staged_dir(request.update_folder, request.version);
  // Removed before the tree is touched, so that a run that stops halfway leaves no version file
  // naming an incomplete tree.
  TRY(remove_tree(request.update_folder / kVersionFile));
  TRY(remove_tree(staged));
  if (auto unpacked = unpack_archive(archive, staged); !unpacked) {
    (void)remove_tree(staged);
    return vara::fail(std::move(unpacked).error());
  }
  if (!is_runnable_file(staged / request.program)) {
    (void)remove_tree(staged);
    return vara::fail("the update archive has no program {}, path=\"{}\"", request.program, archive.string());
  }
  // Written last, because its presence is what declares the tree complete.
  TRY(write_file_atomically(request.update_folder / kVersionFile, request.version.text()));
  return staged;
}

}  // namespace xupdate
