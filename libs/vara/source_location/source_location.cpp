/*
 * Formats a call site for messages, such as "a.cpp:12:0".
 */
#include "vara/source_location/source_location.h"

#include <fmt/format.h>

namespace vara {

std::string SourceLocation::to_string() const { return fmt::format("{}:{}:{}", file, line, column); }

}  // namespace vara
