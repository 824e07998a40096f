#include "vara/error/error.h"

#include <cerrno>
#include <cstring>

namespace vara {

Error Error::from_errno(std::string_view what) { return from_errno(what, errno); }

Error Error::from_errno(std::string_view what, int errnum) {
  char buffer[256];
  // The GNU strerror_r answers a text that may or may not be the buffer; thread-safe either way.
  const char* text = ::strerror_r(errnum, buffer, sizeof buffer);
  return Error(fmt::format("{}: {}", what, text));
}

Error Error::context(std::string outer) && {
  Error wrapped(std::move(outer));
  wrapped.causes_.reserve(causes_.size() + 1);
  wrapped.causes_.push_back(std::move(message_));
  for (auto& cause : causes_) wrapped.causes_.push_back(std::move(cause));
  return wrapped;
}

Error Error::context(std::string outer) const& { return Error(*this).context(std::move(outer)); }

std::string Error::chain() const {
  std::string text = message_;
  for (const auto& cause : causes_) {
    text += ": ";
    text += cause;
  }
  return text;
}

}  // namespace vara
