/*
 * Joins the files' bytes into one buffer and builds the table over path, offset and size entries.
 */
#include "assets/test_support/memory_asset_table.h"

namespace assets::test {

namespace {
std::vector<AssetEntry> entries_of(const std::map<std::string, std::string>& files, std::string& blob) {
  std::vector<AssetEntry> entries;
  for (const auto& [path, bytes] : files) {
    entries.push_back(AssetEntry{path, blob.size(), bytes.size()});
    blob += bytes;
  }
  return entries;
}
}  // namespace

// Members initialise in declaration order: blob_ must precede entries_, whose initialiser fills
// it, and table_ comes last.
MemoryAssetTable::MemoryAssetTable(std::map<std::string, std::string> files)
    : files_(std::move(files)),
      entries_(entries_of(files_, blob_)),
      table_(entries_, reinterpret_cast<const unsigned char*>(blob_.data())) {}

}  // namespace assets::test
