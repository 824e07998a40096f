/*
 * Walks an absolute path component by component and percent-encodes each one byte by byte; other
 * input only gets the prefix.
 */
#include "ai/xmessage_content/file_path_to_url.h"

#include <string>
#include <string_view>

namespace ai::xmessage_content {
namespace {

bool needs_encoding(unsigned char c) {
  // `%` is in the set, so a name containing "%20" becomes "%2520" and decodes back to itself.
  return c < 0x20 || c >= 0x7F || std::string_view(" \"#%/<>?`{}").find(static_cast<char>(c)) != std::string_view::npos;
}

void append_component(std::string& out, std::string_view component) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '/';
  for (char ch : component) {
    // Where char is signed, bytes from 0x80 up would otherwise give negative table indexes; 0xC3
    // becomes "%C3".
    auto c = static_cast<unsigned char>(ch);
    if (needs_encoding(c)) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += ch;
    }
  }
}

}  // namespace

vara::SharedString file_path_to_url(const vara::SharedString& path) {
  std::string_view text = path.view();
  std::string out = "file://";
  if (text.empty() || text.front() != '/') {
    out += text;
    return vara::SharedString(out);
  }
  bool any = false;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t slash = text.find('/', at);
    if (slash == std::string_view::npos) slash = text.size();
    if (slash > at) {
      append_component(out, text.substr(at, slash - at));
      any = true;
    }
    at = slash + 1;
  }
  if (!any) out += '/';
  return vara::SharedString(out);
}

}  // namespace ai::xmessage_content
