#include "xfile/text/text.h"

#include <string>

#include "vara/text/utf8.h"
#include "xlog/log/log.h"

namespace xfile {

bool is_text_file(std::string_view bytes) {
  bool is_text = vara::is_valid_utf8(bytes);
  XLOG_DEBUG("xfile::text::is_text_file", "is_text={}", is_text);
  return is_text;
}

namespace {

// Whether `tail` (one to three bytes) begins a valid multi-byte sequence that needs more bytes:
// completed with the smallest continuation bytes that its lead byte allows, it must be valid.
bool is_cut_sequence(std::string_view tail) {
  auto lead = static_cast<unsigned char>(tail[0]);
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length <= tail.size()) return false;
  std::string completed(tail);
  while (completed.size() < length) {
    unsigned char next = 0x80;
    if (completed.size() == 1 && lead == 0xE0) next = 0xA0;  // the smallest that is not overlong
    if (completed.size() == 1 && lead == 0xF0) next = 0x90;
    completed.push_back(static_cast<char>(next));
  }
  return vara::utf8_sequence_length(completed.data(), completed.data() + completed.size()) == length;
}

}  // namespace

bool is_text_file_head(std::string_view head, bool is_cut) {
  if (head.find('\0') != std::string_view::npos) return false;
  if (vara::is_valid_utf8(head)) return true;
  if (!is_cut) return false;
  // The last lead byte, at most three bytes from the end.
  std::size_t start = head.size();
  for (std::size_t back = 1; back <= 3 && back <= head.size(); ++back) {
    auto byte = static_cast<unsigned char>(head[head.size() - back]);
    if ((byte & 0xC0) != 0x80) {
      start = head.size() - back;
      break;
    }
  }
  if (start == head.size()) return false;
  return is_cut_sequence(head.substr(start)) && vara::is_valid_utf8(head.substr(0, start));
}

}  // namespace xfile
