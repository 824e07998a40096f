#include "xfile/image/image.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "dore/image/image_format.h"
#include "xfile/io/io.h"
#include "xfile/xfile_format/xfile_format.h"
#include "xlog/log/log.h"

namespace xfile {

namespace {

constexpr std::string_view kTarget = "xfile::image::read_image_source";
constexpr std::string_view kFileScheme = "file://";

// Returns -1 for a character that is not a hex digit; file_url_to_path tests for it before
// combining two digits.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Opens without blocking (a FIFO would wait for a writer) and refuses anything but a regular
// file of at most the limit, then reads it whole.
vara::Result<std::vector<std::uint8_t>> read_regular_file(const std::filesystem::path& path) {
  vara::Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd) return vara::Unexpected(vara::Error::from_errno(fmt::format("Opening {}", path.string())));
  struct stat info {};
  // Type and size are taken from the open descriptor, so they describe the file read below even if
  // the path is replaced meanwhile. A size equal to the limit is accepted.
  if (::fstat(fd.get(), &info) != 0) {
    return vara::Unexpected(vara::Error::from_errno(fmt::format("Reading {}", path.string())));
  }
  if (!S_ISREG(info.st_mode)) return vara::fail("not a regular file: {}", path.string());
  if (static_cast<std::size_t>(info.st_size) > kMaxImageFileBytes) {
    return vara::fail("image file too large: {} ({} bytes)", path.string(), info.st_size);
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[8192];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return vara::Unexpected(vara::Error::from_errno(fmt::format("Reading {}", path.string())));
    }
    if (n == 0) break;
    // The file may have grown since it was measured.
    if (bytes.size() + static_cast<std::size_t>(n) > kMaxImageFileBytes) {
      return vara::fail("image file too large: {}", path.string());
    }
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  return bytes;
}

scheduler::Task<vara::Result<dore::ImageOrigin>> read_local_image(std::filesystem::path path) {
  auto bytes = CO_TRY(read_regular_file(path));
  auto detected = dore::sniff_format(bytes);
  if (!detected) co_return vara::fail("The image format could not be determined");
  auto format = CO_TRY(dore::encoded_format_from_detected(*detected));
  XLOG_DEBUG(kTarget, "image_format={}", dore::encoded_format_name(format));
  co_return dore::ImageOrigin::encoded(std::make_shared<const dore::EncodedImage>(format, std::move(bytes)));
}

}  // namespace

bool is_image_file(std::string_view bytes) {
  DetectedFormat format = detect_bytes(bytes);
  XLOG_DEBUG("xfile::image::is_image_file", "file_format={}", format_name(format));
  // Other detected formats, GIF among them, give false.
  return format == DetectedFormat::Jpeg || format == DetectedFormat::Png || format == DetectedFormat::WebP;
}

vara::Result<std::filesystem::path> file_url_to_path(std::string_view url) {
  auto failed = [&] { return vara::fail("failed to convert url to file path: {}", url); };
  if (url.substr(0, kFileScheme.size()) != kFileScheme) return failed();
  std::string_view rest = url.substr(kFileScheme.size());
  std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return failed();
  std::string_view host = rest.substr(0, slash);
  if (!host.empty() && host != "localhost") return failed();
  std::string_view encoded = rest.substr(slash);
  // Cut before decoding, so an encoded "%3F" stays in the path as a question mark.
  encoded = encoded.substr(0, encoded.find_first_of("?#"));
  std::string path;
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    char c = encoded[i];
    if (c == '%') {
      if (i + 2 >= encoded.size() || hex_value(encoded[i + 1]) < 0 || hex_value(encoded[i + 2]) < 0) return failed();
      // "%2F" gives 2 * 16 + 15 = 47, a slash. Characters of several bytes are rebuilt one byte at
      // a time.
      c = static_cast<char>(hex_value(encoded[i + 1]) * 16 + hex_value(encoded[i + 2]));
      i += 2;
    }
    // Catches "%00" as well as a raw NUL; open() takes a C string and would stop at it.
    if (c == '\0') return failed();
    path.push_back(c);
  }
  return std::filesystem::path(path);
}

scheduler::Task<vara::Result<dore::ImageOrigin>> read_image_source(const scheduler::BackgroundExecutor& background,
                                                                   std::string_view source) {
  XLOG_DEBUG(kTarget, "url={}", source);
  if (source.substr(0, kFileScheme.size()) != kFileScheme) {
    return scheduler::Task<vara::Result<dore::ImageOrigin>>::ready(
        dore::ImageOrigin::resource(dore::Resource::from_text(source)));
  }
  // This function is not a coroutine, so the URL is parsed before it returns, and the spawned task
  // owns its path instead of holding the caller's view.
  auto path = file_url_to_path(source);
  if (!path) return scheduler::Task<vara::Result<dore::ImageOrigin>>::ready(vara::Unexpected(path.error()));
  XLOG_DEBUG(kTarget, "file_path={}", path->string());
  return background.spawn(read_local_image(std::move(*path)));
}

dore::ImageOrigin empty_png_image() {
  // Built once, on the first call, and shared by later calls. The header length of 13 covers 4
  // bytes of width, 4 of height and the 5 after them.
  static const auto image = [] {
    std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',  // signature
                                       0,    0,   0,   13,                           // header length
                                       'I',  'H', 'D', 'R',                          // header type
                                       0,    0,   0,   0,   0,    0,    0,    0,     // width and height 0
                                       8,    2,   0,   0,   0};                      // 8 bits, truecolour
    return std::make_shared<const dore::EncodedImage>(dore::EncodedFormat::Png, std::move(bytes));
  }();
  return dore::ImageOrigin::encoded(image);
}

}  // namespace xfile
