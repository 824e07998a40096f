#include "assets/table/asset_table.h"

#include <algorithm>

namespace assets {

std::optional<std::span<const std::uint8_t>> AssetTable::find(std::string_view path) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), path,
                             [](const AssetEntry& entry, std::string_view key) {
                               return entry.path < key;
                             });
  if (it == entries_.end() || it->path != path) return std::nullopt;
  return bytes(*it);
}

std::span<const AssetEntry> AssetTable::with_prefix(std::string_view prefix) const {
  // Every path with the prefix sorts at or after the prefix itself and before the first later
  // path that lacks it.
  auto first = std::lower_bound(entries_.begin(), entries_.end(), prefix,
                                [](const AssetEntry& entry, std::string_view key) {
                                  return entry.path < key;
                                });
  auto last = std::partition_point(first, entries_.end(), [prefix](const AssetEntry& entry) {
    return entry.path.starts_with(prefix);
  });
  return {first, last};
}

}  // namespace assets
