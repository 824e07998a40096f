/*
 * Words the descriptions that decoding failures are built from. A decoder passes the node and what
 * it expected to invalid_type, which asks describe_node what was found; string nodes are quoted by
 * append_debug_quoted, as string codecs also do for debug text. None of these functions keeps
 * state between calls.
 */
#include "xjson/describe/context.h"

#include <fmt/format.h>

#include "xjson/value/utf8.h"
#include "xjson/write/writer.h"

namespace xjson {

void append_debug_quoted(std::string& out, std::string_view text) {
  out.push_back('"');
  for (char ch : text) {
    // Where char is signed, bytes from 0x80 up would be negative and pass the `< 0x20` test;
    // unsigned, they reach the output unchanged, so UTF-8 text stays readable.
    unsigned char c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\0': out += "\\0"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          fmt::format_to(std::back_inserter(out), "\\u{{{:x}}}", c);
        } else {
          out.push_back(ch);
        }
    }
  }
  out.push_back('"');
}

std::string describe_node(Value value) {
  switch (value.kind()) {
    case Kind::Null: return "null";
    case Kind::Bool: return value.boolean() ? "boolean `true`" : "boolean `false`";
    case Kind::UInt: return fmt::format("integer `{}`", value.u64());
    case Kind::Int: return fmt::format("integer `{}`", value.i64());
    case Kind::Float: return fmt::format("floating point `{}`", float_text(value.f64()));
    case Kind::String: {
      std::string out = "string ";
      append_debug_quoted(out, value.string());
      return out;
    }
    case Kind::Array: return "sequence";
    case Kind::Object: return "map";
  }
  return "";
}

std::string expected_list(const std::vector<std::string>& names) {
  // Three or more names take the comma form below.
  if (names.empty()) return "no variants";
  if (names.size() == 1) return fmt::format("`{}`", names[0]);
  if (names.size() == 2) return fmt::format("`{}` or `{}`", names[0], names[1]);
  std::string out = "one of ";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i) out += ", ";
    fmt::format_to(std::back_inserter(out), "`{}`", names[i]);
  }
  return out;
}

std::string invalid_type(Value value, std::string_view expected) {
  return fmt::format("invalid type: {}, expected {}", describe_node(value), expected);
}

}  // namespace xjson
