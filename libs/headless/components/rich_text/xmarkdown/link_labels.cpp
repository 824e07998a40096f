/*
 * Works on link labels in raw Markdown without parsing it. Two scans walk the source by line:
 * definition_labels collects the defined labels in the normalised form used for comparing, while
 * may_define_link only answers yes or no. The second is the looser test, as it also passes list
 * item markers and lets a label run over a line break.
 */
#include "headless/components/rich_text/xmarkdown/link_labels.h"

#include <algorithm>

#include "headless/components/rich_text/xmarkdown/markdown_events.h"

namespace headless::rich_text {
namespace {

bool is_white(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::string normalized_label(std::string_view label) {
  std::string out;
  out.reserve(label.size());
  bool pending_space = false;
  for (char c : label) {
    if (is_white(c)) {
      // A space is owed only once text has been written and is paid only before more text, so both
      // ends lose theirs: "  Foo \n BAR " becomes "foo bar".
      pending_space = !out.empty();
      continue;
    }
    if (pending_space) out += ' ';
    pending_space = false;
    out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

std::unordered_set<std::string> definition_labels(std::string_view source) {
  std::unordered_set<std::string> labels;
  std::size_t line = 0;
  while (line < source.size()) {
    std::size_t end = find_line_break(source, line);
    if (end == std::string_view::npos) end = source.size();
    std::size_t p = line;
    while (p < end && (source[p] == ' ' || source[p] == '\t' || source[p] == '>')) ++p;
    if (p < end && source[p] == '[') {
      std::size_t close = p + 1;
      while (close < end && source[close] != ']' && source[close] != '[') close += source[close] == '\\' ? 2 : 1;
      // Passing an escaped character takes two bytes at once and can carry `close` past `end`, so
      // the bound is tested before either byte is read.
      if (close + 1 < end && source[close] == ']' && source[close + 1] == ':') {
        labels.insert(normalized_label(source.substr(p + 1, close - p - 1)));
      }
    }
    line = end + 1;
  }
  return labels;
}

namespace {

constexpr std::size_t kMaxLabelBytes = 999;

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Past the blanks, quote markers and list item markers that open the line at `p`.
std::size_t past_line_markers(std::string_view source, std::size_t p, std::size_t end) {
  for (;;) {
    while (p < end && (is_blank(source[p]) || source[p] == '>')) ++p;
    std::size_t q = p;
    if (q < end && (source[q] == '-' || source[q] == '+' || source[q] == '*')) {
      ++q;
    } else {
      while (q < end && source[q] >= '0' && source[q] <= '9') ++q;
      if (q == p || q >= end || (source[q] != '.' && source[q] != ')')) return p;
      ++q;
    }
    // A marker counts only with a blank or the line's end behind it: "-[a]" stops at the "-",
    // while "- > 1. [a]" is followed to the "[".
    if (q < end && !is_blank(source[q])) return p;
    p = q;
  }
}

// Whether "]:" follows `open` before a blank line, within a label's length.
bool closes_as_definition(std::string_view source, std::size_t open) {
  // A label of 999 bytes has its "]" at `open` + 1000, still inside the limit, which bounds the
  // work done for each line.
  std::size_t limit = std::min(source.size(), open + kMaxLabelBytes + 3);
  // The "[" itself is text on this line, so the first line break is passed and "[a\nb]:" is still
  // found.
  bool line_has_text = true;
  for (std::size_t i = open + 1; i < limit; ++i) {
    char c = source[i];
    if (c == ']' && i + 1 < source.size() && source[i + 1] == ':') return true;
    if (c == '\n' || c == '\r') {
      if (!line_has_text) return false;
      line_has_text = false;
    } else if (!is_blank(c)) {
      line_has_text = true;
    }
  }
  return false;
}

}  // namespace

bool may_define_link(std::string_view source) {
  std::size_t line = 0;
  while (line < source.size()) {
    std::size_t end = find_line_break(source, line);
    if (end == std::string_view::npos) end = source.size();
    std::size_t p = past_line_markers(source, line, end);
    if (p < end && source[p] == '[' && closes_as_definition(source, p)) return true;
    line = end + 1;
  }
  return false;
}

}  // namespace headless::rich_text
