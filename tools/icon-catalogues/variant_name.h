// The rule that turns an icon's file name into the name of its enumerator: every hyphen-separated
// word gets a capital first letter, a letter right after a digit is capitalised as well, and the
// words are joined ("layout-sidebar-right" LayoutSidebarRight, "badge-3d" Badge3D, "crop-1-1"
// Crop11). Only names of lower-case ASCII letters, digits and single hyphens that start with a
// letter are accepted; anything else has no variant name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace icon_names {

inline std::optional<std::string> variant_name(std::string_view file_name) {
  auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (file_name.empty() || !lower(file_name.front()) || file_name.back() == '-') return std::nullopt;
  std::string name;
  name.reserve(file_name.size());
  bool word_start = true;
  char previous = '-';
  for (char c : file_name) {
    if (c == '-') {
      if (previous == '-') return std::nullopt;  // an empty word
      word_start = true;
    } else if (lower(c)) {
      name.push_back(word_start || digit(previous) ? static_cast<char>(c - 'a' + 'A') : c);
      word_start = false;
    } else if (digit(c)) {
      name.push_back(c);
      word_start = false;
    } else {
      return std::nullopt;
    }
    previous = c;
  }
  return name;
}

}  // namespace icon_names
