// MemoryAssetTable: an asset table over files given in memory, for tests of code that reads an
// embedded folder. Files are kept in path order, as the packer keeps them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "assets/table/asset_table.h"

namespace assets::test {

class MemoryAssetTable {
 public:
  explicit MemoryAssetTable(std::map<std::string, std::string> files);
  MemoryAssetTable(const MemoryAssetTable&) = delete;
  MemoryAssetTable& operator=(const MemoryAssetTable&) = delete;

  const AssetTable& table() const { return table_; }

 private:
  std::map<std::string, std::string> files_;
  std::string blob_;
  std::vector<AssetEntry> entries_;
  AssetTable table_;
};

}  // namespace assets::test
