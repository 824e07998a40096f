#include "http-client/http_client/header_map.h"

#include <algorithm>

namespace http_client {

bool header_name_equals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

void HeaderMap::insert(std::string name, std::string value) {
  remove(name);
  entries_.emplace_back(std::move(name), std::move(value));
}

void HeaderMap::remove(std::string_view name) {
  std::erase_if(entries_, [&](const Entry& entry) { return header_name_equals(entry.first, name); });
}

const std::string* HeaderMap::get(std::string_view name) const {
  for (const auto& entry : entries_) {
    if (header_name_equals(entry.first, name)) return &entry.second;
  }
  return nullptr;
}

std::vector<std::string_view> HeaderMap::get_all(std::string_view name) const {
  std::vector<std::string_view> values;
  for (const auto& entry : entries_) {
    if (header_name_equals(entry.first, name)) values.push_back(entry.second);
  }
  return values;
}

}  // namespace http_client
