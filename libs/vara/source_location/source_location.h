// The source file, line and column of a call site, taken implicitly through default arguments:
//
//   void spawn(Work w, vara::SourceLocation at = vara::SourceLocation::current());
//
// Used in place of std::source_location, which clang 14 cannot build against libstdc++ 12.
#pragma once

#include <cstdint>
#include <string>

namespace vara {

struct SourceLocation {
  const char* file = "";
  std::uint32_t line = 0;
  std::uint32_t column = 0;

  // g++ 12 has no column builtin: the column is 0 there.
#if defined(__clang__)
  static constexpr SourceLocation current(const char* file = __builtin_FILE(), std::uint32_t line = __builtin_LINE(),
                                          std::uint32_t column = __builtin_COLUMN()) {
    return SourceLocation{file, line, column};
  }
#else
  static constexpr SourceLocation current(const char* file = __builtin_FILE(), std::uint32_t line = __builtin_LINE()) {
    return SourceLocation{file, line, 0};
  }
#endif

  // "file:line:column"
  std::string to_string() const;
};

}  // namespace vara
