#include "headless/components/rich_text/xmarkdown/link_labels.h"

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
    std::size_t end = source.find_first_of("\r\n", line);
    if (end == std::string_view::npos) end = source.size();
    std::size_t p = line;
    while (p < end && (source[p] == ' ' || source[p] == '\t' || source[p] == '>')) ++p;
    if (p < end && source[p] == '[') {
      std::size_t close = p + 1;
      while (close < end && source[close] != ']' && source[close] != '[') close += source[close] == '\\' ? 2 : 1;
      if (close + 1 < end && source[close] == ']' && source[close + 1] == ':') {
        labels.insert(normalized_label(source.substr(p + 1, close - p - 1)));
      }
    }
    line = end + 1;
  }
  return labels;
}

}  // namespace headless::rich_text
