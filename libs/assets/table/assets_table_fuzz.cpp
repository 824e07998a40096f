// Fuzzes lookups in a table built from the input: lines are paths, the rest is looked up.
// Every answer is checked against a linear scan.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "assets/table/asset_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> paths;
  for (std::size_t start = 0; start <= input.size();) {
    auto end = std::min(input.find('\n', start), input.size());
    paths.push_back(input.substr(start, end - start));
    start = end + 1;
  }
  std::vector<std::string_view> keys = paths;
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  // Each file's bytes are its own path, taken from the input buffer.
  std::vector<assets::AssetEntry> entries;
  for (auto path : paths) {
    entries.push_back({path, static_cast<std::uint64_t>(path.data() - input.data()), path.size()});
  }
  const assets::AssetTable table(entries, data);

  for (auto key : keys) {
    for (auto probe : {key, key.substr(0, key.size() / 2), key.substr(key.size() / 2)}) {
      auto found = table.find(probe);
      bool present = std::binary_search(paths.begin(), paths.end(), probe);
      if (found.has_value() != present) std::abort();
      if (found && std::string_view(reinterpret_cast<const char*>(found->data()), found->size()) != probe) {
        std::abort();
      }
      auto run = table.with_prefix(probe);
      auto expected =
          std::count_if(paths.begin(), paths.end(), [probe](std::string_view p) { return p.starts_with(probe); });
      if (static_cast<std::ptrdiff_t>(run.size()) != expected) std::abort();
      for (const auto& entry : run) {
        if (!entry.path.starts_with(probe)) std::abort();
      }
    }
  }
  return 0;
}
