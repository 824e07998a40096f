/*
 * Turns the given text into a URL, and a URL into the address and protocols for the decoder.
 * Normalizing tests the accepted prefixes first, then refuses other schemes, and takes what is
 * left as an absolute path. For such a path the second step undoes the encoding of the first, so
 * it comes back byte for byte.
 */
#include "video/source/media_source.h"

#include <cstdint>

#include <fmt/format.h>

namespace video {
namespace {

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool is_ascii_alnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Unreserved characters and the sub-delimiters a path segment may carry as they are.
bool keeps_in_segment(char c) {
  if (is_ascii_alnum(c)) return true;
  return std::string_view("-._~!$&'()*+,;=:@").find(c) != std::string_view::npos;
}

// A percent sign is not among the kept characters and becomes %25, so decoding cannot take a
// path's own text for an escape.
std::string file_url(std::string_view path) {
  std::string url = "file://";
  for (char c : path) {
    if (c == '/' || keeps_in_segment(c)) {
      url += c;
    } else {
      // The cast keeps bytes above 0x7F from being formatted as negative numbers; a UTF-8 é
      // becomes %C3%A9.
      url += fmt::format("%{:02X}", static_cast<std::uint8_t>(c));
    }
  }
  return url;
}

vara::Result<std::string> normalize(std::string_view source) {
  if (starts_with(source, "http://") || starts_with(source, "https://") || starts_with(source, "file:")) {
    return std::string(source);
  }
  // A colon at index 1, as after a drive letter, is left to the path check. In /tmp/a:b.mp4 the
  // text before the colon contains slashes, so it is no scheme and the path goes through.
  if (std::size_t colon = source.find(':'); colon != std::string_view::npos && colon >= 2) {
    std::string_view scheme = source.substr(0, colon);
    bool is_scheme = true;
    for (char c : scheme) is_scheme = is_scheme && is_ascii_alnum(c);
    if (is_scheme) return vara::fail("unsupported media scheme: {}", scheme);
  }
  // Only absolute paths convert; a NUL would cut the path short where the decoder reads it.
  if (!starts_with(source, "/") || source.find('\0') != std::string_view::npos) {
    return vara::fail("invalid file path: {}", source);
  }
  return file_url(source);
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

vara::Result<std::string> percent_decode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must lie inside the text: a final %20 passes, a final %2 fails. For %20 the
    // digits give 2 * 16 + 0 = 32, a space.
    int high = i + 2 < text.size() ? hex_value(text[i + 1]) : -1;
    int low = i + 2 < text.size() ? hex_value(text[i + 2]) : -1;
    if (high < 0 || low < 0) return vara::fail("invalid percent-encoding in file URL: {}", text);
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

}  // namespace

vara::Result<std::string> normalize_media_source(std::string_view source) {
  return normalize(source).map_error(vara::context("failed to normalize media source URL"));
}

vara::Result<DecoderInput> decoder_input(std::string_view url) {
  if (starts_with(url, "http://") || starts_with(url, "https://")) {
    return DecoderInput{std::string(url), "http,https,tcp,tls"};
  }
  if (!starts_with(url, "file:")) return vara::fail("unsupported media URL: {}", url);
  std::string_view rest = url.substr(5);
  std::string path;
  if (starts_with(rest, "//")) {
    rest.remove_prefix(2);
    std::size_t slash = rest.find('/');
    std::string_view host = rest.substr(0, slash);
    if (slash == std::string_view::npos || !(host.empty() || host == "localhost")) {
      return vara::fail("file URL does not name a local file: {}", url);
    }
    path = TRY(percent_decode(rest.substr(slash)));
  } else {
    // Without the two slashes the rest is taken as it stands, with no percent-decoding.
    path = std::string(rest);
  }
  // Checked after decoding, since %00 becomes a NUL only there.
  if (path.empty() || path.find('\0') != std::string::npos) return vara::fail("invalid file path: {}", path);
  // The prefix keeps a colon inside the path from reading as a protocol.
  return DecoderInput{"file:" + path, "file"};
}

}  // namespace video
