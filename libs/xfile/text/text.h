// The plain-text rules. `is_text_file`: bytes are text when the whole slice is valid UTF-8 (NUL
// and control characters included; a sequence cut off at the end makes it invalid).
// `is_text_file_head`: the first bytes of a file, as the attachment check reads them, are text
// when they hold no NUL byte (UTF-16 and padded binaries hold many) and are valid UTF-8; when
// the read stopped before the file's end (`is_cut`), a character that the cut splits is allowed
// as the last one.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace xfile {

bool is_text_file(std::string_view bytes);
inline bool is_text_file(std::span<const std::uint8_t> bytes) {
  return is_text_file(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool is_text_file_head(std::string_view head, bool is_cut);

}  // namespace xfile
