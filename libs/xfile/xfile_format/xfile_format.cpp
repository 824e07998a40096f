/*
 * Decides a file's kind from its leading bytes and turns the kind into a stored name and type.
 * Detection in memory is a chain of signature tests where the first match wins. Detection on disk
 * runs that chain on a prefix and, only when nothing matches, reads a shorter prefix again for the
 * text rule. The naming step then takes the kind and lets through only those the chat stores.
 * Names and extensions come from one table indexed by the enum.
 */
#include "xfile/xfile_format/xfile_format.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "xfile/io/io.h"
#include "xfile/text/text.h"
#include "xlog/log/log.h"

namespace xfile {

namespace {

constexpr std::string_view kTarget = "xfile::xfile_format";

struct FormatInfo {
  std::string_view name;
  std::string_view extension;
};

// Rows stand in the order of DetectedFormat, whose value is the index: Pdf is 3 and finds {"Pdf",
// "pdf"}. A new enum value needs its row at the same place and a larger array size, or the lookups
// answer a wrong row or read past the end.
constexpr std::array<FormatInfo, 28> kFormats = {{
    {"Empty", "empty"},   {"ArbitraryBinaryData", "bin"},
    {"PlainText", "txt"}, {"Pdf", "pdf"},
    {"Jpeg", "jpg"},      {"Wav", "wav"},
    {"Mp4", "mp4"},       {"Png", "png"},
    {"WebP", "webp"},     {"Apng", "apng"},
    {"Gif", "gif"},       {"Bmp", "bmp"},
    {"Tiff", "tiff"},     {"Ico", "ico"},
    {"Avif", "avif"},     {"Heic", "heic"},
    {"QuickTime", "mov"}, {"Avi", "avi"},
    {"Matroska", "mkv"},  {"Mp3", "mp3"},
    {"Ogg", "ogg"},       {"Flac", "flac"},
    {"Zip", "zip"},       {"Gzip", "gz"},
    {"SevenZip", "7z"},   {"Rar", "rar"},
    {"Elf", "elf"},       {"Sqlite", "sqlite"},
}};

// The length is checked before the compare, so a short input is simply no match and no byte past
// its end is read.
bool at(std::span<const std::uint8_t> bytes, std::size_t offset, std::string_view expected) {
  return bytes.size() >= offset + expected.size() &&
         std::memcmp(bytes.data() + offset, expected.data(), expected.size()) == 0;
}

// The major brands of ISO media files that are MPEG-4 video.
constexpr std::array<std::string_view, 29> kMp4Brands = {"ARRI", "mp21", "mp41", "mp71", "avc1", "mp42", "iso2", "iso3",
                                                         "iso4", "mmp4", "iso5", "iso6", "NDSC", "XAVC", "NDXC", "NDSH",
                                                         "NDXH", "NDSM", "NDXM", "NDSP", "NDXP", "NDAS", "NDSS", "NDXS",
                                                         "MSNV", "dash", "mobi", "isom", "mp4v"};

// Called once "ftyp" is found at offset 4. The brand is bytes 8 to 11, hence the minimum of 12; an
// unlisted brand is left as unrecognised data.
DetectedFormat iso_media(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12) return DetectedFormat::ArbitraryBinaryData;
  std::string_view brand(reinterpret_cast<const char*>(bytes.data() + 8), 4);
  if (std::find(kMp4Brands.begin(), kMp4Brands.end(), brand) != kMp4Brands.end()) return DetectedFormat::Mp4;
  if (brand == "qt  ") return DetectedFormat::QuickTime;
  if (brand == "avif" || brand == "avis") return DetectedFormat::Avif;
  if (brand == "heic" || brand == "heix" || brand == "mif1") return DetectedFormat::Heic;
  return DetectedFormat::ArbitraryBinaryData;
}

}  // namespace

std::string_view format_name(DetectedFormat format) { return kFormats[static_cast<std::size_t>(format)].name; }
std::string_view format_extension(DetectedFormat format) {
  return kFormats[static_cast<std::size_t>(format)].extension;
}

DetectedFormat detect_bytes(std::span<const std::uint8_t> bytes) {
  // From here on the signatures see only the prefix, however long the input is.
  bytes = bytes.first(std::min(bytes.size(), kSignatureBytes));
  if (bytes.empty()) return DetectedFormat::Empty;
  if (at(bytes, 0, "%PDF-")) return DetectedFormat::Pdf;
  if (at(bytes, 0, "\xFF\xD8\xFF")) return DetectedFormat::Jpeg;
  // RIFF is a container: bytes 4 to 7 hold its size and the kind stands at offset 8. An unknown
  // kind falls through to the later tests.
  if (at(bytes, 0, "RIFF")) {
    if (at(bytes, 8, "WAVE")) return DetectedFormat::Wav;
    if (at(bytes, 8, "WEBP")) return DetectedFormat::WebP;
    if (at(bytes, 8, "AVI ")) return DetectedFormat::Avi;
  }
  if (at(bytes, 4, "ftyp")) return iso_media(bytes);
  // An animation control chunk right after the header chunk makes an animated PNG.
  if (at(bytes, 0, "\x89PNG\r\n\x1A\n")) return at(bytes, 37, "acTL") ? DetectedFormat::Apng : DetectedFormat::Png;
  if (at(bytes, 0, "GIF87a") || at(bytes, 0, "GIF89a")) return DetectedFormat::Gif;
  if (at(bytes, 0, "BM")) return DetectedFormat::Bmp;
  // Signatures that contain NUL are given a length, as a view made from the bare literal would end
  // at the first NUL. The two orders are the little-endian and big-endian forms.
  if (at(bytes, 0, std::string_view("II*\0", 4)) || at(bytes, 0, std::string_view("MM\0*", 4))) {
    return DetectedFormat::Tiff;
  }
  // Without the length this view would be empty and `at` would match every input.
  if (at(bytes, 0, std::string_view("\0\0\1\0", 4))) return DetectedFormat::Ico;
  if (at(bytes, 0, "\x1A\x45\xDF\xA3")) return DetectedFormat::Matroska;
  if (at(bytes, 0, "ID3")) return DetectedFormat::Mp3;
  if (at(bytes, 0, "OggS")) return DetectedFormat::Ogg;
  if (at(bytes, 0, "fLaC")) return DetectedFormat::Flac;
  // The second form is the end record, with which an archive without entries begins.
  if (at(bytes, 0, "PK\x03\x04") || at(bytes, 0, "PK\x05\x06")) return DetectedFormat::Zip;
  if (at(bytes, 0, "\x1F\x8B")) return DetectedFormat::Gzip;
  if (at(bytes, 0, "7z\xBC\xAF\x27\x1C")) return DetectedFormat::SevenZip;
  if (at(bytes, 0, "Rar!\x1A\x07")) return DetectedFormat::Rar;
  // The literal is in two parts because 'E' is a hex digit and would be taken into the escape
  // "\x7F".
  if (at(bytes, 0,
         "\x7F"
         "ELF"))
    return DetectedFormat::Elf;
  if (at(bytes, 0, std::string_view("SQLite format 3\0", 16))) return DetectedFormat::Sqlite;
  return DetectedFormat::ArbitraryBinaryData;
}

vara::Result<DetectedFormat> detect_file_format(const std::filesystem::path& path) {
  auto file = TRY(io::File::open_read(path));
  auto head = TRY(file.read(kSignatureBytes));
  DetectedFormat format = detect_bytes(head);
  XLOG_DEBUG(kTarget, "file_format={}", format_name(format));
  // Any signature match, and Empty too, is final; the text rule is asked only about unrecognised
  // data.
  if (format != DetectedFormat::ArbitraryBinaryData) return format;
  // The text check reads the file a second time, only its first bytes.
  auto again = TRY(io::File::open_read(path));
  // A fresh open starts at offset 0 again, where the first File has already moved on. The check is
  // strict at byte 36: a character split there makes the file ArbitraryBinaryData.
  auto text_bytes = TRY(again.read(kTextCheckBytes));
  XLOG_DEBUG(kTarget, "text_bytes.len={}", text_bytes.size());
  // An empty file has already returned Empty above, so this happens only when the file lost its
  // content between the two reads.
  if (text_bytes.empty()) return vara::fail("empty_file={}", path.string());
  return is_text_file(text_bytes) ? DetectedFormat::PlainText : DetectedFormat::ArbitraryBinaryData;
}

// `path` is taken by value so that the coroutine holds its own copy for as long as it runs.
scheduler::Task<vara::Result<DetectedFormat>> read_file_format(std::filesystem::path path) {
  co_return detect_file_format(path);
}

vara::Result<std::pair<std::filesystem::path, FileType>> file_path_with_type(DetectedFormat format,
                                                                             const std::filesystem::path& target) {
  // Set by every case that does not return; a kind added to the stored ones needs a case here.
  FileType type;
  switch (format) {
    case DetectedFormat::Pdf: type = FileType::PDF; break;
    case DetectedFormat::Jpeg: type = FileType::JPG; break;
    case DetectedFormat::Wav: type = FileType::WAV; break;
    case DetectedFormat::Mp4: type = FileType::MP4; break;
    case DetectedFormat::Png: type = FileType::PNG; break;
    case DetectedFormat::PlainText: type = FileType::TXT; break;
    case DetectedFormat::WebP: type = FileType::WEBP; break;
    default: return vara::fail("unsupported file_format={}", format_extension(format));
  }
  std::filesystem::path final_path = target;
  // Replaces the last extension or adds one: for Pdf, both "target" and "target.txt" become
  // "target.pdf".
  final_path.replace_extension(format_extension(format));
  return std::pair(std::move(final_path), type);
}

}  // namespace xfile
