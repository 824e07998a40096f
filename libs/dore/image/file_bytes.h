// Reading a whole file into memory, for the loaders that take their bytes from disk. Blocking:
// call it off the main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tl/expected.hpp"

namespace dore {

// The file's bytes, or the errno of the open or read that failed.
tl::expected<std::vector<std::uint8_t>, int> read_file_bytes(const std::string& path);

}  // namespace dore
