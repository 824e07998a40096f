/*
 * Builds small in-memory samples that carry the signatures the detector looks for, and supplies a
 * named pipe for tests that need a slow or vanishing reader or writer. Apart from the PNG, the
 * samples are leading bytes with filler, meant for detection and not for decoding. The pipe opens
 * its writing end on the first write and keeps it until it is closed or destroyed.
 */
#include "xfile/test_support/sample_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace xfile::test {

std::string png_bytes() {
  static const unsigned char kPng[] = {
      0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
      0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00,
      0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x00, 0x05, 0x00, 0x01, 0xFF,
      0x89, 0x99, 0x3D, 0x1D, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  return std::string(reinterpret_cast<const char*>(kPng), sizeof kPng);
}
std::string jpeg_bytes() { return std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01", 13) + std::string(64, '\x11'); }
// The explicit length keeps the NUL bytes, at the first of which a plain literal would end.
std::string gif_bytes() { return std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13) + std::string(20, '\0'); }
std::string pdf_bytes() { return "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<<>>\nendobj\ntrailer\n<<>>\n%%EOF\n"; }
std::string wav_bytes() { return std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16) + std::string(28, '\0'); }
std::string webp_bytes() { return std::string("RIFF\x1A\x00\x00\x00WEBPVP8L", 16) + std::string(14, '\0'); }
// `brand` must be four bytes: 8 of size and type, 4 of brand and 12 of zeros make the 24 (0x18)
// that the box declares. The literal is split before "ftyp" because 'f' is a hex digit and would
// join the escape "\x18".
std::string iso_media_bytes(std::string_view brand) {
  // A media data box follows the type box; its bytes are binary, as a real video's are.
  std::string type_box = std::string(
                             "\x00\x00\x00\x18"
                             "ftyp",
                             8) +
                         std::string(brand) + std::string(12, '\0');
  return type_box + std::string(
                        "\x00\x00\x00\x10"
                        "mdat\xFF\xD8\x00\x11\xFE\x80\x00\x00",
                        16);
}

std::vector<std::string> file_names(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A failed mkfifo aborts the test program, since a constructor has no result to report it with.
Fifo::Fifo(std::filesystem::path path) : path_(std::move(path)) {
  if (::mkfifo(path_.c_str(), 0600) != 0) std::abort();
  ::signal(SIGPIPE, SIG_IGN);
}

Fifo::~Fifo() {
  // A reader still waiting in its open is let go.
  if (fd_ < 0) fd_ = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
  if (fd_ >= 0) ::close(fd_);
}

bool Fifo::write(std::string_view bytes) {
  // Blocks until a reader has opened the pipe; later writes reuse the descriptor.
  if (fd_ < 0) fd_ = ::open(path_.c_str(), O_WRONLY);
  return ::write(fd_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

// The time limit is looked at between writes, not during one. A write that takes only part of
// `bytes` counts as refused too.
bool Fifo::write_until_refused(std::string_view bytes, std::chrono::milliseconds limit) {
  for (auto give_up = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < give_up;) {
    if (!write(bytes)) return true;
  }
  return false;
}

void Fifo::close() {
  if (fd_ >= 0) ::close(fd_);
  // Marks the end as closed, so the destructor does not close the number twice and a later write
  // opens the pipe anew.
  fd_ = -1;
}

}  // namespace xfile::test
