// A table of files packed into the program image at build time (see vantrel_asset_set in
// tools/asset-packer). Entries are sorted by path in byte order, so a lookup is a bisection and
// the paths under a prefix form one contiguous run. The bytes live in read-only static storage:
// the spans returned here stay valid for the life of the program and are never copied.
//
// Paths are compared byte for byte: no case folding, no separator normalisation, no trimming.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace assets {

struct AssetEntry {
  std::string_view path;
  std::uint64_t offset = 0;  // from the start of the set's blob
  std::uint64_t size = 0;
};

class AssetTable {
 public:
  // `entries` must be sorted by path and free of duplicates (the packer guarantees both).
  constexpr AssetTable(std::span<const AssetEntry> entries, const unsigned char* blob) noexcept
      : entries_(entries), blob_(blob) {}

  // The bytes stored under exactly `path`, or nothing when the set has no such file.
  std::optional<std::span<const std::uint8_t>> find(std::string_view path) const;

  // The entries whose path begins with `prefix`, in path order; all of them for "".
  std::span<const AssetEntry> with_prefix(std::string_view prefix) const;

  std::span<const AssetEntry> entries() const { return entries_; }

  std::span<const std::uint8_t> bytes(const AssetEntry& entry) const {
    return {blob_ + entry.offset, static_cast<std::size_t>(entry.size)};
  }
  // The same bytes as text; whether they are valid UTF-8 is the caller's to check.
  std::string_view text(const AssetEntry& entry) const {
    return {reinterpret_cast<const char*>(blob_ + entry.offset), static_cast<std::size_t>(entry.size)};
  }

 private:
  std::span<const AssetEntry> entries_;
  const unsigned char* blob_;
};

}  // namespace assets
