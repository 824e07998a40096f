// Test files of each kind the chat stores (and a few it rejects), as the bytes their formats
// begin with, and a temporary folder removed with its contents.
#pragma once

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

}  // namespace xfile::test
