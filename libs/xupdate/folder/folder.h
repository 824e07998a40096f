// The file operations of an update that must not be led astray by what is in the folders:
// removing a tree without following its symbolic links, the test of whether an installed folder
// may be replaced, and starting a program detached from this process.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vara/error/error.h"

namespace xupdate {

// Removes `path` and everything below it. A symbolic link is removed itself, never what it names,
// also when `path` is one; nothing at `path` is success.
vara::Result<void> remove_tree(const std::filesystem::path& path);

// Whether the folder carries the install marker and both it and its parent (where it is renamed
// aside) may be written by this user.
bool is_updatable_install(const std::filesystem::path& installed);

// Whether `program` is a regular file (not a link) that this user may run.
bool is_runnable_file(const std::filesystem::path& program);

// Writes `bytes` to `path` through a temporary file beside it, so that a reader sees the old or
// the new content and never a part (not flushed to storage: after a crash the file may be empty,
// which its readers take as no content).
vara::Result<void> write_file_atomically(const std::filesystem::path& path, std::string_view bytes);
// The file's content, none when it cannot be read.
std::optional<std::string> read_small_file(const std::filesystem::path& path);

// Starts `program` with `arguments` (argv[0] is the program) in a session of its own, with this
// process's standard streams and environment, and does not wait for it.
vara::Result<pid_t> spawn_detached(const std::filesystem::path& program, const std::vector<std::string>& arguments);

}  // namespace xupdate
