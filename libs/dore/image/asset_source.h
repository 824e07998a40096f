// AssetSource: where the application's embedded assets come from (icons, fonts, images). A load
// answers the bytes, nothing when the source has no such path, or a failure. Implementations are
// shared between threads and must be safe to call from any of them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "assets/table/asset_table.h"
#include "vara/error/error.h"

namespace dore {

// Asset bytes: borrowed from static storage, or an owned copy kept alive by the handle.
class AssetBytes {
 public:
  static AssetBytes borrowed(std::span<const std::uint8_t> bytes) { return AssetBytes(bytes, nullptr); }
  static AssetBytes owned(std::vector<std::uint8_t> bytes) {
    auto shared = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    return AssetBytes(*shared, shared);
  }
  std::span<const std::uint8_t> bytes() const { return bytes_; }

 private:
  AssetBytes(std::span<const std::uint8_t> bytes, std::shared_ptr<const std::vector<std::uint8_t>> owner)
      : bytes_(bytes), owner_(std::move(owner)) {}
  std::span<const std::uint8_t> bytes_;
  std::shared_ptr<const std::vector<std::uint8_t>> owner_;
};

class AssetSource {
 public:
  virtual ~AssetSource() = default;
  virtual vara::Result<std::optional<AssetBytes>> load(std::string_view path) const = 0;
};

// The source an application starts with: it has no assets.
class NoAssets final : public AssetSource {
 public:
  vara::Result<std::optional<AssetBytes>> load(std::string_view) const override { return std::nullopt; }
};

// The assets packed into the program image.
class EmbeddedAssets final : public AssetSource {
 public:
  explicit EmbeddedAssets(const assets::AssetTable& table) : table_(table) {}
  vara::Result<std::optional<AssetBytes>> load(std::string_view path) const override {
    if (auto bytes = table_.find(path)) return AssetBytes::borrowed(*bytes);
    return std::nullopt;
  }

 private:
  const assets::AssetTable& table_;
};

}  // namespace dore
