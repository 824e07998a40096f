// The debug form shared by refinement records: "Name { a: 1, b: 2, .. }" listing only the set
// fields in declaration order, with a closing ".." when at least one field is unset.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace dore {

class RefinementDebug {
 public:
  explicit RefinementDebug(std::string_view name) : text_(name) { text_ += " {"; }

  template <typename T>
  RefinementDebug& field(std::string_view name, const std::optional<T>& value) {
    if (value) {
      set(name, fmt::format("{}", *value));
    } else {
      any_unset_ = true;
    }
    return *this;
  }
  // A composite refinement counts as set when any part of it is.
  RefinementDebug& composite(std::string_view name, bool is_set, const std::string& text) {
    if (is_set) {
      set(name, text);
    } else {
      any_unset_ = true;
    }
    return *this;
  }

  std::string finish() && {
    if (any_unset_) text_ += any_set_ ? ", .." : " ..";
    text_ += (any_set_ || any_unset_) ? " }" : "}";
    return std::move(text_);
  }

 private:
  void set(std::string_view name, const std::string& value) {
    text_ += any_set_ ? ", " : " ";
    any_set_ = true;
    text_ += name;
    text_ += ": ";
    text_ += value;
  }

  std::string text_;
  bool any_set_ = false;
  bool any_unset_ = false;
};

}  // namespace dore
