/*
 * Reads a file in 64 KiB pieces into one growing buffer, so its size need not be known beforehand.
 */
#include "dore/image/file_bytes.h"

#include <cerrno>
#include <cstdio>

namespace dore {

tl::expected<std::vector<std::uint8_t>, int> read_file_bytes(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return tl::unexpected(errno);
  std::vector<std::uint8_t> bytes;
  unsigned char buffer[64 * 1024];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  bool failed = std::ferror(file) != 0;
  // Kept before fclose, which may set errno itself.
  int error = errno;
  std::fclose(file);
  if (failed) return tl::unexpected(error);
  return bytes;
}

}  // namespace dore
