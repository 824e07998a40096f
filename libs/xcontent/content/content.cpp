/*
 * Converts file types to and from their stored text and reduces message content to its plain text.
 */
#include "xcontent/content/content.h"

#include <array>
#include <utility>

namespace xcontent {

namespace {
// Serves both directions, so a type added here can be written and parsed alike.
constexpr std::array<std::pair<FileType, std::string_view>, 8> kFileTypes{{
    {FileType::PDF, "PDF"},
    {FileType::JPG, "JPG"},
    {FileType::WAV, "WAV"},
    {FileType::MP4, "MP4"},
    {FileType::PNG, "PNG"},
    {FileType::TXT, "TXT"},
    {FileType::WEBP, "WEBP"},
    {FileType::UNKNOWN, "UNKNOWN"},
}};
}  // namespace

std::string_view file_type_text(FileType type) {
  for (auto& [value, text] : kFileTypes) {
    if (value == type) return text;
  }
  return "UNKNOWN";
}

std::optional<FileType> parse_file_type(std::string_view text) {
  // The match is exact: "pdf" gives nullopt, while "UNKNOWN" parses to a real value.
  for (auto& [value, name] : kFileTypes) {
    if (name == text) return value;
  }
  return std::nullopt;
}

std::string content_text(const Content& content) {
  if (const auto* text = content.as_text()) return std::string(text->text.view());
  std::string joined;
  bool first = true;
  for (const auto& part : *content.as_parts()) {
    const auto* text = std::get_if<Part::Text>(&part.kind);
    if (!text) continue;
    // Tests a flag rather than whether `joined` is empty, so an empty first text still counts: ""
    // and "a" give "\n\na".
    if (!first) joined += "\n\n";
    first = false;
    joined += text->text.view();
  }
  return joined;
}

}  // namespace xcontent
