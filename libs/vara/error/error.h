// Errors as values. `Error` holds a message and the chain of causes that led to it, outermost
// first; `Result<T>` carries either a value or an `Error`. Fallible operations return a Result,
// and TRY propagates a failure to the caller:
//
//   Result<Config> load() {
//     auto text = TRY(read_file(path));          // returns the error on failure
//     return parse(text).map_error(context("Parsing configuration"));
//   }
//
// Nothing here throws; broken invariants go through vara::panic instead.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <tl/expected.hpp>

namespace vara {

class Error {
 public:
  Error() = default;
  explicit Error(std::string message) : message_(std::move(message)) {}

  // "<what>: <the system's text for errnum>", errnum being errno at the call by default.
  static Error from_errno(std::string_view what);
  static Error from_errno(std::string_view what, int errnum);

  // The outermost message.
  const std::string& message() const { return message_; }
  // The causes below the outermost message, the nearest first.
  const std::vector<std::string>& causes() const { return causes_; }

  // Wraps this error in a new outer message; the old message becomes the first cause.
  Error context(std::string outer) &&;
  Error context(std::string outer) const&;

  // "message: cause: cause ..."
  std::string chain() const;

  bool operator==(const Error&) const = default;

 private:
  std::string message_;
  std::vector<std::string> causes_;
};

template <typename T>
using Result = tl::expected<T, Error>;

using Unexpected = tl::unexpected<Error>;

// A failed result with a formatted message: `return vara::fail("no such file: {}", path);`
template <typename... Args>
Unexpected fail(fmt::format_string<Args...> format, Args&&... args) {
  return Unexpected(Error(fmt::format(format, std::forward<Args>(args)...)));
}
inline Unexpected fail(Error error) { return Unexpected(std::move(error)); }

// For Result::map_error: `result.map_error(vara::context("Opening database"))`.
inline auto context(std::string outer) {
  return [outer = std::move(outer)](Error error) { return std::move(error).context(outer); };
}

namespace detail {
template <typename T>
T take_value(Result<T>&& result) {
  return std::move(*result);
}
inline void take_value(Result<void>&&) {}
}  // namespace detail

}  // namespace vara

template <>
struct fmt::formatter<vara::Error> : fmt::formatter<std::string> {
  auto format(const vara::Error& error, fmt::format_context& ctx) const {
    return fmt::formatter<std::string>::format(error.chain(), ctx);
  }
};

// Evaluates a Result; on failure returns its error from the enclosing function, otherwise yields
// the value. CO_TRY does the same inside a coroutine.
#define TRY(...)                                                                           \
  ({                                                                                       \
    auto vara_try_result_ = (__VA_ARGS__);                                                 \
    if (!vara_try_result_) return ::vara::Unexpected(std::move(vara_try_result_).error()); \
    ::vara::detail::take_value(std::move(vara_try_result_));                               \
  })

#define CO_TRY(...)                                                                           \
  ({                                                                                          \
    auto vara_try_result_ = (__VA_ARGS__);                                                    \
    if (!vara_try_result_) co_return ::vara::Unexpected(std::move(vara_try_result_).error()); \
    ::vara::detail::take_value(std::move(vara_try_result_));                                  \
  })
