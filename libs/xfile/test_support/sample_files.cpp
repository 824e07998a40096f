#include "xfile/test_support/sample_files.h"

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
std::string gif_bytes() { return std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13) + std::string(20, '\0'); }
std::string pdf_bytes() { return "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<<>>\nendobj\ntrailer\n<<>>\n%%EOF\n"; }
std::string wav_bytes() { return std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16) + std::string(28, '\0'); }
std::string webp_bytes() { return std::string("RIFF\x1A\x00\x00\x00WEBPVP8L", 16) + std::string(14, '\0'); }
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

}  // namespace xfile::test
