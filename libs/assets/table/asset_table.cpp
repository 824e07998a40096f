#include "assets/table/asset_table.h"

#include <algorithm>

namespace assets {

namespace {

using EntryIt = std::span<const AssetEntry>::iterator;

// The first entry whose path does not sort before `key`.
EntryIt first_not_before(std::span<const AssetEntry> entries, std::string_view key) {
  return std::lower_bound(entries.begin(), entries.end(), key,
                          [](const AssetEntry& entry, std::string_view k) { return entry.path < k; });
}

}  // namespace

std::optional<std::span<const std::uint8_t>> AssetTable::find(std::string_view path) const {
  auto it = first_not_before(entries_, path);
  if (it == entries_.end() || it->path != path) return std::nullopt;
  return bytes(*it);
}

std::span<const AssetEntry> AssetTable::with_prefix(std::string_view prefix) const {
  // Every path with the prefix sorts at or after the prefix itself and before the first later
  // path that lacks it.
  auto first = first_not_before(entries_, prefix);
  auto last = std::partition_point(first, entries_.end(),
                                   [prefix](const AssetEntry& entry) { return entry.path.starts_with(prefix); });
  return {first, last};
}

}  // namespace assets
