// The decompressed bytes of a gzip file, read in pieces (members written one after another are
// read as one stream).
#pragma once

#include <zlib.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

#include "vara/error/error.h"
#include "vara/fd/fd.h"

namespace xupdate {

class GzipSource {
 public:
  // zlib keeps pointers into the value, so it stays where it was made.
  static vara::Result<std::unique_ptr<GzipSource>> open(const std::filesystem::path& path);
  GzipSource(const GzipSource&) = delete;
  GzipSource& operator=(const GzipSource&) = delete;
  ~GzipSource();

  // Up to `size` bytes into `out`; 0 only at the end of the data.
  vara::Result<std::size_t> read(char* out, std::size_t size);

 private:
  GzipSource(vara::Fd fd, std::filesystem::path path);
  vara::Result<void> refill();

  vara::Fd fd_;
  std::filesystem::path path_;
  std::vector<unsigned char> input_;
  z_stream stream_{};
  bool file_ended_ = false;
  bool data_ended_ = false;
};

}  // namespace xupdate
