// HTTP headers: an ordered multi-map whose names compare without regard to ASCII case. One name
// may carry several values; insertion order is kept for sending.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace http_client {

bool header_name_equals(std::string_view a, std::string_view b);

class HeaderMap {
 public:
  using Entry = std::pair<std::string, std::string>;

  // Adds a value, keeping any earlier values of the name.
  void append(std::string name, std::string value) { entries_.emplace_back(std::move(name), std::move(value)); }
  // Replaces every value of the name with this one.
  void insert(std::string name, std::string value);
  void remove(std::string_view name);

  // The first value of the name, or null.
  const std::string* get(std::string_view name) const;
  std::vector<std::string_view> get_all(std::string_view name) const;
  bool contains(std::string_view name) const { return get(name) != nullptr; }

  const std::vector<Entry>& entries() const { return entries_; }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace http_client
