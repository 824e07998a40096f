/*
 * Sorts texts into addresses and assets and computes the hashes that the loaders use as keys.
 */
#include "dore/image/resource.h"

#include "http-client/http_client/uri.h"

namespace dore {

Resource Resource::from_text(std::string_view text) {
  if (http_client::Uri::parse(text)) return uri(text);
  return embedded(text);
}

std::uint64_t Resource::hash() const {
  std::string_view text = std::visit(
      [](const auto& v) -> std::string_view {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, resource::Uri>) {
          return v.uri.view();
        } else {
          return v.path.view();
        }
      },
      value);
  std::uint64_t h = std::hash<std::string_view>{}(text);
  // Adding one keeps the factor above zero for the first kind; the same text as file and asset is
  // mixed with 2 and 3 times the constant.
  return h ^ (0x9e3779b97f4a7c15ull * (value.index() + 1));
}

std::uint64_t hash_bytes(std::span<const std::uint8_t> bytes) {
  return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// `bytes` is declared before `id`, so the member is filled when it is hashed.
EncodedImage::EncodedImage(EncodedFormat format, std::vector<std::uint8_t> bytes)
    : format(format), bytes(std::move(bytes)), id(hash_bytes(this->bytes)) {}

}  // namespace dore
