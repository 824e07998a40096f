// The key context of a dispatch node: what an element that takes keyboard input is
// ("TextInput", "MenuContent"), as entries of a key and an optional value ("mode=insert").
// A key appears at most once; adding a key that is present keeps the first entry.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "dore/shared_string/shared_string.h"

namespace dore {

class KeyContext {
 public:
  struct Entry {
    SharedString key;
    std::optional<SharedString> value;
    bool operator==(const Entry&) const = default;
  };

  KeyContext() = default;

  // Reads space-separated entries, each a key or key=value, keys and values being runs of
  // identifier characters (Unicode alphanumerics, "_" and "-"). Other characters separate entries.
  static KeyContext parse(std::string_view text);
  // Adds the entries of `text` to this context, keeping existing keys.
  void parse_into(std::string_view text);

  // Adds the entry unless the key is present already.
  void add(SharedString key, std::optional<SharedString> value = std::nullopt);
  bool contains(std::string_view key) const;
  // The value of the key; none when the key is absent or has no value.
  std::optional<SharedString> get(std::string_view key) const;

  const std::vector<Entry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }
  bool operator==(const KeyContext&) const = default;

 private:
  std::vector<Entry> entries_;
};

}  // namespace dore
