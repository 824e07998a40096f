// The blocking file calls of the store operations, each failing with the system's error text
// ("Opening /path: No such file or directory"). A File closes its descriptor when it goes.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "vara/error/error.h"
#include "vara/fd/fd.h"

namespace xfile::io {

class File {
 public:
  static vara::Result<File> open_read(const std::filesystem::path& path);
  // Creates the file, or truncates an existing one.
  static vara::Result<File> create(const std::filesystem::path& path);
  // Creates a new file that only its owner may read or write; fails when the name exists, so a
  // file in a folder other users share (the temporary folder) is never one they put there.
  static vara::Result<File> create_private(const std::filesystem::path& path);

  // Up to `size` bytes; fewer only at the end of the file.
  vara::Result<std::string> read(std::size_t size);
  // Fills `buffer` as far as the file goes; answers the count (less only at the end).
  vara::Result<std::size_t> read_some(std::string& buffer);
  // All of `bytes`; a write that accepts no byte fails as "write zero".
  vara::Result<void> write_all(std::string_view bytes);
  // Flushes the file's data to its storage.
  vara::Result<void> flush();
  int fd() const { return fd_.get(); }

 private:
  File(vara::Fd fd, std::filesystem::path path) : fd_(std::move(fd)), path_(std::move(path)) {}
  vara::Fd fd_;
  std::filesystem::path path_;
};

vara::Result<void> rename(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace xfile::io
