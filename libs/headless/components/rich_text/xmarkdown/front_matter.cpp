/*
 * Finds a fenced metadata block by reading the source line by line from offset 0. The opening
 * fence picks the style and the closing fences accepted, and the result holds offsets into the
 * source; a block that is never closed yields nothing.
 */
#include "headless/components/rich_text/xmarkdown/front_matter.h"

namespace headless::rich_text {
namespace {

// The line at `start` without its line feed, and the offset past it.
std::pair<std::string_view, std::size_t> line_at(std::string_view source, std::size_t start) {
  std::size_t feed = source.find('\n', start);
  if (feed == std::string_view::npos) return {source.substr(start), source.size()};
  return {source.substr(start, feed - start), feed + 1};
}

bool is_fence(std::string_view line, std::string_view fence) {
  if (!line.starts_with(fence)) return false;
  // Trailing blanks and the carriage return of a CRLF line are allowed, but "----" or "--- x" is
  // no fence.
  for (char c : line.substr(fence.size())) {
    if (c != ' ' && c != '\t' && c != '\r') return false;
  }
  return true;
}

bool is_blank(std::string_view line) { return is_fence(line, ""); }

}  // namespace

std::optional<FrontMatter> find_front_matter(std::string_view source) {
  auto [first, content_start] = line_at(source, 0);
  FrontMatter found;
  std::string_view close_a;
  std::string_view close_b;
  if (is_fence(first, "---")) {
    found.style = MetadataStyle::YamlStyle;
    close_a = "---";
    close_b = "...";
  } else if (is_fence(first, "+++")) {
    found.style = MetadataStyle::PlusesStyle;
    close_a = close_b = "+++";
  } else {
    return std::nullopt;
  }
  if (content_start >= source.size() || source[content_start - 1] != '\n') return std::nullopt;
  if (is_blank(line_at(source, content_start).first)) return std::nullopt;
  for (std::size_t at = content_start; at < source.size();) {
    auto [line, next] = line_at(source, at);
    if (is_fence(line, close_a) || is_fence(line, close_b)) {
      // For "---\na: 1\n---\nHi" the content runs from 4 to 9, its last line feed included, and
      // `end` is 13, where "Hi" starts.
      found.content_start = content_start;
      found.content_end = at;
      found.end = next;
      return found;
    }
    at = next;
  }
  return std::nullopt;
}

}  // namespace headless::rich_text
