#include "ai/xmessage_content/find_links.h"

#include <algorithm>
#include <optional>

namespace ai::xmessage_content {
namespace {

bool is_ascii_alnum(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_ascii_alpha(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_non_ascii(unsigned char c) { return c >= 0x80; }

// Where a candidate ends: white space and the characters that cannot stand in an address.
bool is_break(unsigned char c) {
  return c <= 0x20 || c == 0x7F || c == '<' || c == '>' || c == '"' || c == '`' || c == '\\' || c == '^' || c == '{' ||
         c == '}' || c == '|';
}

bool starts_with_ci(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// The scheme link inside a token, from its "http://" or "https://" on.
std::optional<std::size_t> scheme_start(std::string_view token) {
  for (std::size_t i = 0; i < token.size(); ++i) {
    if (i > 0 && is_ascii_alpha(static_cast<unsigned char>(token[i - 1]))) continue;  // "xhttp://" is no scheme
    auto rest = token.substr(i);
    if (starts_with_ci(rest, "http://") || starts_with_ci(rest, "https://")) return i;
  }
  return std::nullopt;
}

// Drops the sentence's punctuation after an address: trailing marks, and closing brackets that
// the address did not open.
std::string_view trim_trailing(std::string_view link) {
  for (;;) {
    if (link.empty()) return link;
    char last = link.back();
    if (std::string_view(".,:;!?'*").find(last) != std::string_view::npos) {
      link.remove_suffix(1);
      continue;
    }
    auto closer = std::string_view(")]").find(last);
    if (closer != std::string_view::npos) {
      char opener = "(["[closer];
      if (std::count(link.begin(), link.end(), opener) < std::count(link.begin(), link.end(), last)) {
        link.remove_suffix(1);
        continue;
      }
    }
    return link;
  }
}

bool is_label(std::string_view label) {
  if (label.empty() || label.front() == '-' || label.back() == '-') return false;
  return std::all_of(label.begin(), label.end(), [](char ch) {
    auto c = static_cast<unsigned char>(ch);
    return is_ascii_alnum(c) || is_non_ascii(c) || c == '-';
  });
}

// A dotted domain name: two labels at least, the last one (the top-level domain) two letters or
// more, or non-ASCII.
bool is_domain(std::string_view host) {
  std::size_t labels = 0;
  std::string_view last;
  std::size_t at = 0;
  for (;;) {
    std::size_t dot = host.find('.', at);
    std::string_view label = host.substr(at, dot == std::string_view::npos ? std::string_view::npos : dot - at);
    if (!is_label(label)) return false;
    ++labels;
    last = label;
    if (dot == std::string_view::npos) break;
    at = dot + 1;
  }
  if (labels < 2 || last.size() < 2) return false;
  return std::all_of(last.begin(), last.end(), [](char ch) {
    auto c = static_cast<unsigned char>(ch);
    return is_ascii_alpha(c) || is_non_ascii(c);
  });
}

// A bare name alone ("main.cpp", "README.md", "node.js") reads as a file name as often as a
// host, and fetching it as a page fails or leaks the name to a stranger's server. Without a path
// it counts as a host only behind "www." or with a top-level domain that no file kind uses.
bool is_bare_host(std::string_view host) {
  if (starts_with_ci(host, "www.")) return true;
  std::string_view tld = host.substr(host.rfind('.') + 1);
  if (is_non_ascii(static_cast<unsigned char>(tld.front()))) return true;
  for (std::string_view known : {"com", "org", "net", "edu", "gov", "mil", "int", "info", "biz"}) {
    if (tld.size() == known.size() && starts_with_ci(tld, known)) return true;
  }
  return false;
}

// The link inside one candidate token, if it holds one.
std::optional<std::string_view> link_in(std::string_view token) {
  if (auto start = scheme_start(token)) {
    std::string_view link = trim_trailing(token.substr(*start));
    std::size_t host = link.find("//") + 2;
    if (host >= link.size()) return std::nullopt;
    auto c = static_cast<unsigned char>(link[host]);
    if (!is_ascii_alnum(c) && !is_non_ascii(c) && c != '[') return std::nullopt;
    return link;
  }
  // A bare domain name; the token's opening punctuation is not part of it.
  std::size_t first = 0;
  while (first < token.size()) {
    auto c = static_cast<unsigned char>(token[first]);
    if (is_ascii_alnum(c) || is_non_ascii(c)) break;
    ++first;
  }
  std::string_view link = trim_trailing(token.substr(first));
  std::size_t host_end = link.find_first_of("/?#:");
  std::string_view host = link.substr(0, host_end);
  if (link.find('@') != std::string_view::npos &&
      link.find('@') < (host_end == std::string_view::npos ? link.size() : host_end))
    return std::nullopt;  // an e-mail address
  if (!is_domain(host)) return std::nullopt;
  bool has_path = host_end != std::string_view::npos && link[host_end] == '/';
  if (!has_path && !is_bare_host(host)) return std::nullopt;
  return link;
}

}  // namespace

std::vector<vara::SharedString> find_links(std::string_view text) {
  std::vector<vara::SharedString> links;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && is_break(static_cast<unsigned char>(text[at]))) ++at;
    std::size_t end = at;
    while (end < text.size() && !is_break(static_cast<unsigned char>(text[end]))) ++end;
    if (end > at) {
      if (auto link = link_in(text.substr(at, end - at))) links.emplace_back(*link);
    }
    at = end;
  }
  return links;
}

}  // namespace ai::xmessage_content
