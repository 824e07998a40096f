// Fuzzes kind detection and file-URL parsing over arbitrary bytes: detection never reads past its
// prefix and always names a kind; a supported kind's final name ends in its extension; a parsed
// file URL is an absolute path without NUL bytes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "xfile/image/image.h"
#include "xfile/xfile_format/xfile_format.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  auto format = xfile::detect_bytes(input);
  check(!xfile::format_name(format).empty() && !xfile::format_extension(format).empty());
  check((format == xfile::DetectedFormat::Empty) == input.empty());
  if (auto named = xfile::file_path_with_type(format, "/files/target")) {
    check(named->first.extension().string() == "." + std::string(xfile::format_extension(format)));
  }
  if (auto path = xfile::file_url_to_path(input)) {
    check(path->is_absolute());
    check(path->native().find('\0') == std::string::npos);
  }
  return 0;
}
