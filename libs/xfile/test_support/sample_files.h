// Test files of each kind the chat stores (and a few it rejects), as the bytes their formats
// begin with, and a temporary folder removed with its contents.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "vara/test_support/temp_dir.h"

namespace xfile::test {

// A valid 1x1 PNG.
std::string png_bytes();
std::string jpeg_bytes();
std::string gif_bytes();
std::string pdf_bytes();
std::string wav_bytes();
std::string webp_bytes();
// An ISO media file with the given major brand ("isom" is MP4, "qt  " QuickTime).
std::string iso_media_bytes(std::string_view brand);

using vara::test::TempDir;

// The files directly in `dir`, by name, sorted.
std::vector<std::string> file_names(const std::filesystem::path& dir);

// A FIFO made at `path` (removed with its folder) and its writing end, opened by the first write,
// which waits until a reader has opened the other end. SIGPIPE is ignored from then on, so that a
// write after the reader has gone fails with EPIPE.
class Fifo {
 public:
  explicit Fifo(std::filesystem::path path);
  ~Fifo();
  Fifo(const Fifo&) = delete;
  Fifo& operator=(const Fifo&) = delete;
  const std::filesystem::path& path() const { return path_; }
  bool write(std::string_view bytes);
  // Writes `bytes` until a write fails; false when none did within `limit`.
  bool write_until_refused(std::string_view bytes, std::chrono::milliseconds limit = std::chrono::seconds(20));
  void close();

 private:
  std::filesystem::path path_;
  int fd_ = -1;
};

}  // namespace xfile::test
