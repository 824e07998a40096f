/*
 * File operations that look at what a path really is before acting on it. Removal works from open
 * directories downward and takes links away as links, the two tests check type and access rights
 * without changing anything, and small files are replaced by renaming a finished copy over them.
 * Failing system calls come back as errors naming the step and the path, except in the tests and
 * in read_small_file, which only answer no or none.
 */
#include "xupdate/folder/folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include <fmt/format.h>

#include "vara/fd/fd.h"
#include "vara/process/spawn.h"
#include "xupdate/folder/layout.h"

namespace xupdate {

namespace {

vara::Unexpected system_error(std::string_view what, const std::filesystem::path& path) {
  return vara::fail(vara::Error::from_errno(fmt::format("{} {}", what, path.string())));
}

// Empties the directory open as `dir` (`path` names it in errors), descending only into real
// directories opened without following links.
vara::Result<void> remove_contents(int dir, const std::filesystem::path& path) {
  std::vector<std::string> names;
  {
    // closedir closes the descriptor it was given, while dir is still needed for the calls below,
    // so the listing works on a duplicate.
    int listed = ::dup(dir);
    if (listed < 0) return system_error("Reading", path);
    DIR* stream = ::fdopendir(listed);
    if (!stream) {
      ::close(listed);
      return system_error("Reading", path);
    }
    while (dirent* entry = ::readdir(stream)) {
      std::string_view name = entry->d_name;
      if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(stream);
  }
  // The names are collected first, so nothing is removed during the listing and the stream is
  // closed before descending.
  for (const std::string& name : names) {
    struct stat st {};
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      // An entry that has disappeared since the listing is already what this wants.
      if (errno == ENOENT) continue;
      return system_error("Reading", path / name);
    }
    if (S_ISDIR(st.st_mode)) {
      // Opened relative to dir and without following links: if the folder was swapped for a link
      // after the check above, this fails and does not enter the link's target.
      vara::Fd child(::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      if (!child) return system_error("Opening", path / name);
      TRY(remove_contents(child.get(), path / name));
      if (::unlinkat(dir, name.c_str(), AT_REMOVEDIR) != 0) return system_error("Removing", path / name);
    } else if (::unlinkat(dir, name.c_str(), 0) != 0 && errno != ENOENT) {
      return system_error("Removing", path / name);
    }
  }
  return {};
}

}  // namespace

vara::Result<void> remove_tree(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return {};
    return system_error("Reading", path);
  }
  // A link to a folder ends up here too, since lstat describes the link, and only the link is
  // unlinked.
  if (!S_ISDIR(st.st_mode)) {
    if (::unlink(path.c_str()) != 0) return system_error("Removing", path);
    return {};
  }
  vara::Fd dir(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!dir) return system_error("Opening", path);
  TRY(remove_contents(dir.get(), path));
  if (::rmdir(path.c_str()) != 0) return system_error("Removing", path);
  return {};
}

bool is_updatable_install(const std::filesystem::path& installed) {
  struct stat st {};
  if (installed.empty() || ::lstat((installed / kInstallMarker).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    return false;
  }
  auto parent = installed.parent_path();
  // Renaming the folder changes entries of its parent, so write and search rights are needed there
  // as well. A bare relative name such as "app" has an empty parent path and gives false.
  return ::access(installed.c_str(), W_OK | X_OK) == 0 && !parent.empty() && ::access(parent.c_str(), W_OK | X_OK) == 0;
}

bool is_runnable_file(const std::filesystem::path& program) {
  struct stat st {};
  return ::lstat(program.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(program.c_str(), X_OK) == 0;
}

vara::Result<void> write_file_atomically(const std::filesystem::path& path, std::string_view bytes) {
  // Placed in the same folder, so the rename stays within one file system: "version.txt" is
  // written as "version.txt.partial". A leftover from an earlier failure is truncated and used
  // again.
  auto temporary = std::filesystem::path(path.string() + ".partial");
  {
    vara::Fd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!fd) return system_error("Creating", temporary);
    for (std::size_t written = 0; written < bytes.size();) {
      ssize_t n = ::write(fd.get(), bytes.data() + written, bytes.size() - written);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return system_error("Writing", temporary);
      written += static_cast<std::size_t>(n);
    }
  }
  // Reached only after all bytes were written and the file was closed, so a failed write leaves
  // the old content at path.
  if (::rename(temporary.c_str(), path.c_str()) != 0) return system_error("Renaming", temporary);
  return {};
}

std::optional<std::string> read_small_file(const std::filesystem::path& path) {
  vara::Fd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd) return std::nullopt;
  std::string out;
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return out;
    out.append(buffer, static_cast<std::size_t>(n));
    // Up to 65536 bytes are returned, and one more gives none. Checking after each piece also
    // bounds the memory used for a huge file. An empty file gives an empty string, not none.
    if (out.size() > (1 << 16)) return std::nullopt;
  }
}

vara::Result<pid_t> spawn_detached(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  // Its own session: a terminal hang-up or a signal to this program's group does not reach it.
  return vara::spawn_process(program.string(), arguments, {.search_path = false, .new_session = true});
}

}  // namespace xupdate
