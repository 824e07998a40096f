/*
 * Translates between file paths and the text/uri-list format. Reading splits the text into lines,
 * and each line passes through `path_from_uri` and then `percent_decode`; either can turn it down
 * without affecting the others. Writing makes each path absolute and escapes it byte by byte, so
 * that reading it back yields the same path.
 */
#include "dore-linux/clipboard/uri_list.h"

#include <optional>

#include <fmt/format.h>

namespace dore_linux {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must be present: "%2" at the end rejects the whole text.
    if (i + 2 >= text.size()) return std::nullopt;
    int high = hex_value(text[i + 1]), low = hex_value(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  // Checked after decoding, so "%00" is caught as well as a raw NUL. File APIs that take C strings
  // would cut the name there.
  if (out.find('\0') != std::string::npos) return std::nullopt;
  return out;
}

std::optional<std::filesystem::path> path_from_uri(std::string_view uri) {
  constexpr std::string_view kScheme = "file://";
  if (uri.size() < kScheme.size()) return std::nullopt;
  for (std::size_t i = 0; i < kScheme.size(); ++i) {
    char c = uri[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (c != kScheme[i]) return std::nullopt;
  }
  std::string_view rest = uri.substr(kScheme.size());
  std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  std::string_view host = rest.substr(0, slash);
  if (!host.empty() && host != "localhost") return std::nullopt;
  std::string_view path = rest.substr(slash);
  // Cut before decoding, so an escaped "%23" or "%3F" remains part of the file name.
  if (std::size_t cut = path.find_first_of("?#"); cut != std::string_view::npos) path = path.substr(0, cut);
  auto decoded = percent_decode(path);
  if (!decoded) return std::nullopt;
  return std::filesystem::path(*decoded);
}

}  // namespace

std::vector<std::filesystem::path> paths_from_uri_list(std::string_view text) {
  std::vector<std::filesystem::path> paths;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    // Moved on before the line is looked at, so the `continue` below cannot repeat it.
    at = end == std::string_view::npos ? text.size() : end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty() || line.front() == '#') continue;
    if (auto path = path_from_uri(line)) paths.push_back(std::move(*path));
  }
  return paths;
}

std::string uri_list_from_paths(const std::vector<std::filesystem::path>& paths) {
  std::string out;
  for (const auto& path : paths) {
    std::error_code error;
    // The overload with an error code does not report failure by throwing; on failure the path is
    // written as given.
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    std::string text = (error ? path : absolute).string();
    out += "file://";
    // Unsigned, so a byte such as 0xC3 formats as two hex digits and not as a negative number.
    for (unsigned char c : text) {
      bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                   c == '_' || c == '~' || c == '/';
      if (plain) {
        out += static_cast<char>(c);
      } else {
        out += fmt::format("%{:02X}", c);
      }
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace dore_linux
