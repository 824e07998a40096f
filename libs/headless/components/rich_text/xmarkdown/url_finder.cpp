#include "headless/components/rich_text/xmarkdown/url_finder.h"

#include <algorithm>
#include <optional>

#include "vara/text/text.h"

namespace headless::rich_text {
namespace {

bool is_ascii_alnum(unsigned char c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }

// Whether the character at `i` may be part of a web address after its scheme.
bool is_url_char(std::string_view text, std::size_t i) {
  auto c = static_cast<unsigned char>(text[i]);
  if (c < 0x80) {
    if (c <= ' ' || c == 0x7F) return false;
    return c != '<' && c != '>' && c != '"' && c != '`' && c != '\\' && c != '^' && c != '{' && c != '}' &&
           c != '|';
  }
  return !vara::is_white_space(vara::decode_utf8_at(text, i).value);
}

std::size_t char_len(std::string_view text, std::size_t i) { return vara::decode_utf8_at(text, i).len; }

bool is_trailing_punctuation(char c) {
  return c == '.' || c == ',' || c == ':' || c == ';' || c == '!' || c == '?' || c == '\'';
}

// Cuts sentence punctuation and unbalanced closing brackets off the end of [start, end).
std::size_t trim_end(std::string_view text, std::size_t start, std::size_t end) {
  while (end > start) {
    char c = text[end - 1];
    if (is_trailing_punctuation(c)) {
      --end;
      continue;
    }
    char open = c == ')' ? '(' : c == ']' ? '[' : 0;
    if (open) {
      std::string_view url = text.substr(start, end - start);
      if (std::count(url.begin(), url.end(), open) < std::count(url.begin(), url.end(), c)) {
        --end;
        continue;
      }
    }
    break;
  }
  return end;
}

// A web address whose "://" is at `colon`; none when there is no scheme or nothing after it.
std::optional<FoundLink> url_at(std::string_view text, std::size_t colon) {
  std::size_t start = colon;
  while (start > 0) {
    auto c = static_cast<unsigned char>(text[start - 1]);
    if (!is_ascii_alnum(c) && c != '+' && c != '-' && c != '.') break;
    --start;
  }
  // The scheme starts with a letter.
  while (start < colon && !((text[start] | 0x20) >= 'a' && (text[start] | 0x20) <= 'z')) ++start;
  if (start == colon) return std::nullopt;
  std::size_t host = colon + 3;
  if (host >= text.size() || !is_url_char(text, host)) return std::nullopt;
  std::size_t end = host;
  while (end < text.size() && is_url_char(text, end)) end += char_len(text, end);
  end = trim_end(text, host, std::min(end, text.size()));
  if (end <= host) return std::nullopt;
  return FoundLink{start, end, false};
}

bool is_local_char(std::string_view text, std::size_t i) {
  auto c = static_cast<unsigned char>(text[i]);
  if (c >= 0x80) return !vara::is_white_space(vara::decode_utf8_at(text, i).value);
  if (is_ascii_alnum(c)) return true;
  static constexpr std::string_view kSpecials = ".!#$%&'*+/=?^_`{|}~-";
  return kSpecials.find(static_cast<char>(c)) != std::string_view::npos;
}

bool is_domain_char(std::string_view text, std::size_t i) {
  auto c = static_cast<unsigned char>(text[i]);
  if (c >= 0x80) {
    char32_t ch = vara::decode_utf8_at(text, i).value;
    return !vara::is_white_space(ch) && ch != U'\uFFFD';
  }
  return is_ascii_alnum(c) || c == '-' || c == '.';
}

// An e-mail address around the "@" at `at`, not starting before `floor`.
std::optional<FoundLink> email_at(std::string_view text, std::size_t at, std::size_t floor) {
  std::size_t start = at;
  while (start > floor) {
    // Step back one whole character.
    std::size_t prev = start - 1;
    while (prev > floor && (static_cast<unsigned char>(text[prev]) & 0xC0) == 0x80) --prev;
    if (!is_local_char(text, prev)) break;
    start = prev;
  }
  while (start < at && text[start] == '.') ++start;
  if (start == at) return std::nullopt;
  std::size_t end = at + 1;
  while (end < text.size() && is_domain_char(text, end)) end += char_len(text, end);
  end = std::min(end, text.size());
  while (end > at + 1 && (text[end - 1] == '.' || text[end - 1] == '-')) --end;
  std::string_view domain = text.substr(at + 1, end - at - 1);
  if (domain.empty() || domain.front() == '.' || domain.front() == '-' ||
      domain.find('.') == std::string_view::npos || domain.find("..") != std::string_view::npos) {
    return std::nullopt;
  }
  return FoundLink{start, end, true};
}

}  // namespace

std::vector<FoundLink> find_links(std::string_view text) {
  std::vector<FoundLink> found;
  // Addresses turn on their ':' or '@', which a long text holds few of: the next of each is
  // looked for with a byte search, not by testing every byte.
  auto next = [text](char c, std::size_t from) { return std::min(text.find(c, from), text.size()); };
  std::size_t colon = next(':', 0);
  std::size_t at_sign = next('@', 0);
  std::size_t from = 0;  // nothing before it may start a new address
  for (std::size_t i = std::min(colon, at_sign); i < text.size(); i = std::min(colon, at_sign)) {
    std::optional<FoundLink> link;
    if (i == colon) {
      if (text.substr(i, 3) == "://") link = url_at(text, i);
    } else {
      link = email_at(text, i, from);
    }
    std::size_t resume = i + 1;
    if (link && link->start >= from) {
      found.push_back(*link);
      from = link->end;
      resume = link->end;
    }
    if (colon < resume) colon = next(':', resume);
    if (at_sign < resume) at_sign = next('@', resume);
  }
  return found;
}

}  // namespace headless::rich_text
