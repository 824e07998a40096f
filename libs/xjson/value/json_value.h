// An owned JSON value of any shape, kept as parsed: integers exact, object members in their
// order; a key an object repeats is kept once, in its first place, with its last value. Records
// use it for fields that carry uninterpreted JSON.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "xjson/value/document.h"
#include "xjson/write/writer.h"

namespace xjson {

struct JsonMember;

struct JsonValue {
  using Array = std::vector<JsonValue>;
  using Object = std::vector<JsonMember>;
  std::variant<std::nullptr_t, bool, std::uint64_t, std::int64_t, double, std::string, Array, Object> value;

  bool operator==(const JsonValue& other) const;
};

struct JsonMember {
  std::string key;
  JsonValue value;
  bool operator==(const JsonMember& other) const = default;
};

inline bool JsonValue::operator==(const JsonValue& other) const { return value == other.value; }

JsonValue to_json_value(Value value);
class TextReader;
// The value read straight from the text (see codec.h), with the same rules as to_json_value.
bool read_json_value(TextReader& in, JsonValue& out);
void write_json_value(const JsonValue& value, Writer& out);

}  // namespace xjson
