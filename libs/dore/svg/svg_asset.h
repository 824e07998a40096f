// SvgAsset: the asset type through which an Svg element reads an SVG file from disk: the whole
// file as shared bytes, or the I/O error's text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dore/shared_string/shared_string.h"
#include "scheduler/task/task.h"
#include "tl/expected.hpp"

namespace dore {

class App;

struct SvgFileError {
  std::shared_ptr<const std::string> message;
  std::string display() const { return *message; }
};

struct SvgAsset {
  using Source = SharedString;
  using Output = tl::expected<std::shared_ptr<const std::vector<std::uint8_t>>, SvgFileError>;
  static std::uint64_t key_hash(const SharedString& path) { return std::hash<SharedString>{}(path); }
  static scheduler::Task<Output> load(SharedString path, App& app);
};

}  // namespace dore
