// One log record as the line layout receives it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace xlog {

enum class Level : std::uint8_t { Trace, Debug, Info, Warn, Error, Fatal };

// "TRACE", "DEBUG", "INFO", "WARN", "ERROR", "FATAL"
std::string_view level_name(Level level);

struct Record {
  Level level = Level::Error;
  std::string_view target;  // the module path of the writing code, such as "xdb::migration"
  std::string_view message;
  std::optional<std::string_view> file;
  std::optional<std::uint32_t> line;
  std::vector<std::pair<std::string, std::string>> key_values;
};

}  // namespace xlog
