#include "vara/error/error.h"

namespace vara {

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
