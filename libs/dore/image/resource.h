// Resource: where an image's bytes come from: a URI fetched over HTTP, a file on disk, or a path
// in the application's asset source. EncodedImage: bytes the caller already holds, with their
// declared format and an id hashed from the bytes, so that equal bytes share one decode.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <variant>
#include <vector>

#include "dore/image/image_format.h"
#include "dore/shared_string/shared_string.h"

namespace dore {

namespace resource {
struct Uri {
  SharedString uri;
  bool operator==(const Uri&) const = default;
};
struct File {
  SharedString path;
  bool operator==(const File&) const = default;
};
struct Embedded {
  SharedString path;
  bool operator==(const Embedded&) const = default;
};
}  // namespace resource

struct Resource {
  std::variant<resource::Uri, resource::File, resource::Embedded> value;

  static Resource uri(std::string_view uri) { return {resource::Uri{SharedString(uri)}}; }
  static Resource file(std::string_view path) { return {resource::File{SharedString(path)}}; }
  static Resource embedded(std::string_view path) { return {resource::Embedded{SharedString(path)}}; }
  // A text the HTTP client's URI grammar accepts names an address; any other an embedded asset.
  static Resource from_text(std::string_view text);

  std::uint64_t hash() const;
  bool operator==(const Resource&) const = default;
};

struct EncodedImage {
  EncodedImage(EncodedFormat format, std::vector<std::uint8_t> bytes);

  EncodedFormat format;
  std::vector<std::uint8_t> bytes;
  std::uint64_t id;
};

// The framework's hash of a byte slice.
std::uint64_t hash_bytes(std::span<const std::uint8_t> bytes);

}  // namespace dore

template <>
struct std::hash<dore::Resource> {
  std::size_t operator()(const dore::Resource& resource) const noexcept { return resource.hash(); }
};
