/*
 * Wraps the POSIX file calls so that each failure becomes an error naming the action and the path.
 * A File comes only from one of the three opening functions, which hand it an open descriptor and
 * the path kept for later messages. Reads and writes loop over partial transfers and interrupted
 * calls, so a caller sees a short count only at the end of the file.
 */
#include "xfile/io/io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace xfile::io {

namespace {

// Takes its reason from `errno`, so it must run before another call can change that.
vara::Unexpected system_error(std::string_view what, const std::filesystem::path& path) {
  return vara::Unexpected(vara::Error::from_errno(fmt::format("{} {}", what, path.string())));
}

}  // namespace

vara::Result<File> File::open_read(const std::filesystem::path& path) {
  vara::Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return system_error("Opening", path);
  return File(std::move(fd), path);
}

vara::Result<File> File::create(const std::filesystem::path& path) {
  vara::Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (!fd) return system_error("Creating", path);
  return File(std::move(fd), path);
}

vara::Result<File> File::create_private(const std::filesystem::path& path) {
  // With O_EXCL a link planted at the name is not followed either.
  vara::Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (!fd) return system_error("Creating", path);
  return File(std::move(fd), path);
}

// The whole `size` is allocated first and then cut: asking 36 bytes of a 20-byte file gives a
// string of 20.
vara::Result<std::string> File::read(std::size_t size) {
  std::string out(size, '\0');
  auto filled = TRY(read_some(out));
  out.resize(filled);
  return out;
}

// The buffer keeps its size; bytes past the returned count are whatever the caller had there.
vara::Result<std::size_t> File::read_some(std::string& buffer) {
  std::size_t filled = 0;
  while (filled < buffer.size()) {
    ssize_t n = ::read(fd_.get(), buffer.data() + filled, buffer.size() - filled);
    if (n < 0) {
      // A signal interrupted the call before any byte moved, so the same read is made again.
      if (errno == EINTR) continue;
      return system_error("Reading", path_);
    }
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  return filled;
}

vara::Result<void> File::write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_.get(), bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return system_error("Writing", path_);
    }
    // A zero return sets no `errno`, so the message is written out here; going on would loop
    // without progress.
    if (n == 0) return vara::fail("Writing {}: failed to write whole buffer (write zero)", path_.string());
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

vara::Result<void> File::flush() {
  // EINVAL means the descriptor is of a kind that cannot be synced, such as a pipe, and counts as
  // success.
  if (::fdatasync(fd_.get()) != 0 && errno != EINVAL) return system_error("Flushing", path_);
  return {};
}

// An existing file at `to` is replaced in one step; a move to another file system fails.
vara::Result<void> rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    return vara::Unexpected(vara::Error::from_errno(fmt::format("Renaming {} to {}", from.string(), to.string())));
  }
  return {};
}

}  // namespace xfile::io
