// ImageLoadError: why an image could not be loaded. Every payload is shared, so one failed load
// is handed cheaply to every user of the cached result. `display()` gives the text users and the
// asset log see.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>

#include "dore/shared_string/shared_string.h"
#include "vara/error/error.h"

namespace dore {

namespace image_load_error {
// A generic error with its chain of causes.
struct Other {
  std::shared_ptr<const vara::Error> error;
};
// Reading a file or a body failed.
struct Io {
  SharedString message;
};
struct HttpStatus {
  SharedString uri;
  std::uint16_t status = 0;
  std::string body;
};
// The asset source failed or had no such asset.
struct Asset {
  SharedString message;
};
// The image decoder refused the bytes.
struct Decode {
  SharedString message;
};
// The SVG parser or rasteriser failed.
struct Svg {
  SharedString message;
};
}  // namespace image_load_error

class ImageLoadError {
 public:
  using Kind = std::variant<image_load_error::Other, image_load_error::Io, image_load_error::HttpStatus,
                            image_load_error::Asset, image_load_error::Decode, image_load_error::Svg>;

  template <typename K>
  requires std::is_constructible_v<Kind, K> ImageLoadError(K kind)
      : kind_(std::make_shared<const Kind>(std::move(kind))) {}

  static ImageLoadError other(vara::Error error) {
    return image_load_error::Other{std::make_shared<const vara::Error>(std::move(error))};
  }
  static ImageLoadError io(std::string_view message) { return image_load_error::Io{SharedString(message)}; }
  static ImageLoadError asset(std::string_view message) { return image_load_error::Asset{SharedString(message)}; }
  static ImageLoadError decode(std::string_view message) { return image_load_error::Decode{SharedString(message)}; }
  static ImageLoadError svg(std::string_view message) { return image_load_error::Svg{SharedString(message)}; }

  const Kind& kind() const { return *kind_; }
  template <typename K>
  const K* get_if() const {
    return std::get_if<K>(kind_.get());
  }
  // "IO error: ...", "unexpected http status for URI: STATUS, body: BODY", "asset error: ...",
  // "image error: ...", "svg error: ...", "error: ...".
  std::string display() const;

 private:
  std::shared_ptr<const Kind> kind_;
};

}  // namespace dore
