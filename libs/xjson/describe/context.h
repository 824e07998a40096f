// The state of one decoding: the first failure's text and, where the caller wants it, the place
// in the text where it arose. Also the fixed descriptions that the error texts use.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xjson/value/document.h"

namespace xjson {

class DecodeContext {
 public:
  // Records the failure at `at` and returns false, so decoders can `return cx.fail(...)`.
  bool fail(Value at, std::string message) {
    message_ = std::move(message);
    if (position_all_) position_ = at.end_offset();
    return false;
  }
  // A failure that carries its position whatever the mode.
  bool fail_positioned(Value at, std::string message) {
    message_ = std::move(message);
    position_ = at.end_offset();
    return false;
  }
  void set_position_all(bool on) { position_all_ = on; }
  bool position_all() const { return position_all_; }
  // Inside a try of an untagged union's alternative.
  void set_untagged(bool on) { untagged_ = on; }
  bool untagged() const { return untagged_; }

  const std::string& message() const { return message_; }
  const std::optional<std::uint32_t>& position() const { return position_; }

 private:
  std::string message_;
  std::optional<std::uint32_t> position_;
  bool position_all_ = false;
  bool untagged_ = false;
};

// "null", "boolean `true`", "integer `5`", "floating point `1.5`", "string \"a\"", "sequence", "map".
std::string describe_node(Value value);
// "`a`", "`a` or `b`", "one of `a`, `b`, `c`".
std::string expected_list(const std::vector<std::string>& names);
// Quoted and escaped for diagnostic texts: "a\"b\n".
void append_debug_quoted(std::string& out, std::string_view text);
// "invalid type: {description}, expected {expected}".
std::string invalid_type(Value value, std::string_view expected);

}  // namespace xjson
