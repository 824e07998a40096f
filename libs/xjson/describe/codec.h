// How one C++ type is read from a node, written, and shown in diagnostic texts. Scalars,
// strings (std::string and any type made explicitly from a string_view that converts back to
// one), std::optional, std::vector, std::map with string keys and JsonValue are built in; records,
// unions and enumerations get theirs from a Describe<T> specialisation (record.h, union.h,
// enumeration.h); a type with a text form of its own may specialise Codec<T> directly. Every
// decoder stops at the first failure and reports it through the context.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "xjson/describe/context.h"
#include "xjson/value/json_value.h"
#include "xjson/value/text_reader.h"
#include "xjson/write/writer.h"

namespace xjson {

// Specialise with `static auto description()` returning record<T>(...), tagged_union<T>(...),
// untagged_union<T>(...) or enumeration<T>(...), or declare beside the type, in its own
// namespace, a function found by argument-dependent lookup:
//
//   inline auto xjson_description(const Usage*) { return xjson::record<Usage>("Usage", ...); }
template <typename T>
struct Describe {
  static auto description() requires requires(const T* tag) { xjson_description(tag); }
  { return xjson_description(static_cast<const T*>(nullptr)); }
};

template <typename T>
concept Described = requires {
  Describe<T>::description();
};

// The description of T, built once.
template <Described T>
const auto& description_of() {
  static const auto description = Describe<T>::description();
  return description;
}

template <typename T, typename = void>
struct Codec;

// Reading a value straight from the text (the fast path of from_str): true when it read the value
// that decoding the parsed text gives; false for anything else, including texts it does not
// handle itself, which from_str then reads the tree way. A type whose codec or description has
// no read of its own is read by parsing the text of its value and decoding that.
template <typename T>
bool read_value(TextReader& in, T& out);

namespace detail {
template <typename D, typename T>
concept ReadsText = requires(const D& description, TextReader& in, T& out) {
  { description.read(in, out) } -> std::same_as<bool>;
};

// The value parsed on its own and decoded.
template <typename Decode>
bool read_through_tree(TextReader& in, Decode decode) {
  std::string_view text;
  if (!in.raw(text)) return false;
  auto doc = parse(text);
  if (!doc) return false;
  DecodeContext cx;
  cx.set_untagged(in.untagged());
  return decode(doc->root(), cx);
}
}  // namespace detail

template <Described T>
struct Codec<T> {
  static bool decode(Value v, T& out, DecodeContext& cx) { return description_of<T>().decode(v, out, cx); }
  static bool read(TextReader& in, T& out) {
    const auto& description = description_of<T>();
    if constexpr (detail::ReadsText<std::remove_cvref_t<decltype(description)>, T>) {
      return description.read(in, out);
    } else {
      return detail::read_through_tree(in, [&](Value v, DecodeContext& cx) { return description.decode(v, out, cx); });
    }
  }
  static void write(const T& value, Writer& out) { description_of<T>().write(value, out); }
  static void debug(const T& value, std::string& out) { description_of<T>().debug(value, out); }
};

template <>
struct Codec<bool> {
  static bool decode(Value v, bool& out, DecodeContext& cx) {
    if (v.kind() != Kind::Bool) return cx.fail(v, invalid_type(v, "a boolean"));
    out = v.boolean();
    return true;
  }
  static bool read(TextReader& in, bool& out) { return in.boolean(out); }
  static void write(bool value, Writer& out) { out.boolean(value); }
  static void debug(bool value, std::string& out) { out += value ? "true" : "false"; }
};

namespace detail {
template <typename T>
constexpr std::string_view integer_name() {
  constexpr bool s = std::is_signed_v<T>;
  switch (sizeof(T)) {
    case 1: return s ? "i8" : "u8";
    case 2: return s ? "i16" : "u16";
    case 4: return s ? "i32" : "u32";
    default: return s ? "i64" : "u64";
  }
}
}  // namespace detail

template <typename T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>>> {
  static bool decode(Value v, T& out, DecodeContext& cx) {
    constexpr auto name = detail::integer_name<T>();
    switch (v.kind()) {
      case Kind::UInt:
        if (v.u64() > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
          return cx.fail(v, fmt::format("invalid value: integer `{}`, expected {}", v.u64(), name));
        out = static_cast<T>(v.u64());
        return true;
      case Kind::Int:
        if (!std::is_signed_v<T> || v.i64() < static_cast<std::int64_t>(std::numeric_limits<T>::min()))
          return cx.fail(v, fmt::format("invalid value: integer `{}`, expected {}", v.i64(), name));
        out = static_cast<T>(v.i64());
        return true;
      default: return cx.fail(v, invalid_type(v, name));
    }
  }
  static bool read(TextReader& in, T& out) {
    detail::Number number;
    if (!in.number(number)) return false;
    switch (number.kind) {
      case Kind::UInt:
        if (number.value.u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(number.value.u);
        return true;
      case Kind::Int:
        if (!std::is_signed_v<T> || number.value.i < static_cast<std::int64_t>(std::numeric_limits<T>::min()))
          return false;
        out = static_cast<T>(number.value.i);
        return true;
      default: return false;
    }
  }
  static void write(T value, Writer& out) {
    if constexpr (std::is_signed_v<T>) {
      out.i64(value);
    } else {
      out.u64(value);
    }
  }
  static void debug(T value, std::string& out) { fmt::format_to(std::back_inserter(out), "{}", value); }
};

template <typename T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static bool decode(Value v, T& out, DecodeContext& cx) {
    switch (v.kind()) {
      case Kind::UInt: out = static_cast<T>(v.u64()); return true;
      case Kind::Int: out = static_cast<T>(v.i64()); return true;
      case Kind::Float: out = static_cast<T>(v.f64()); return true;
      default: return cx.fail(v, invalid_type(v, sizeof(T) == 4 ? "f32" : "f64"));
    }
  }
  static bool read(TextReader& in, T& out) {
    detail::Number number;
    if (!in.number(number)) return false;
    switch (number.kind) {
      case Kind::UInt: out = static_cast<T>(number.value.u); return true;
      case Kind::Int: out = static_cast<T>(number.value.i); return true;
      default: out = static_cast<T>(number.value.f); return true;
    }
  }
  static void write(T value, Writer& out) {
    if constexpr (sizeof(T) == 4) {
      out.f32(value);
    } else {
      out.f64(value);
    }
  }
  static void debug(T value, std::string& out) {
    if constexpr (sizeof(T) == 4) {
      std::string text = fmt::format("{}", value);
      if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
      out += text;
    } else {
      out += float_text(value);
    }
  }
};

// std::string and string types of the program (such as the shared string of records).
template <typename T>
concept StringLike = !Described<T> && requires(const T& t, std::string_view v) {
  T(v);
  {static_cast<std::string_view>(t)};
};

template <StringLike T>
struct Codec<T> {
  static bool decode(Value v, T& out, DecodeContext& cx) {
    if (v.kind() != Kind::String) return cx.fail(v, invalid_type(v, "a string"));
    out = T(v.string());
    return true;
  }
  static bool read(TextReader& in, T& out) {
    std::string_view text;
    if (!in.string(text)) return false;
    out = T(text);
    return true;
  }
  static void write(const T& value, Writer& out) { out.string(static_cast<std::string_view>(value)); }
  static void debug(const T& value, std::string& out) {
    append_debug_quoted(out, static_cast<std::string_view>(value));
  }
};

template <typename T>
struct Codec<std::optional<T>> {
  static bool decode(Value v, std::optional<T>& out, DecodeContext& cx) {
    if (v.is_null()) {
      out.reset();
      return true;
    }
    return Codec<T>::decode(v, out.emplace(), cx);
  }
  static bool read(TextReader& in, std::optional<T>& out) {
    if (in.peek() == 'n') {
      if (!in.null()) return false;
      out.reset();
      return true;
    }
    return read_value(in, out.emplace());
  }
  static void write(const std::optional<T>& value, Writer& out) {
    if (value) {
      Codec<T>::write(*value, out);
    } else {
      out.null();
    }
  }
  static void debug(const std::optional<T>& value, std::string& out) {
    if (!value) {
      out += "None";
      return;
    }
    out += "Some(";
    Codec<T>::debug(*value, out);
    out += ")";
  }
};

template <typename T>
struct Codec<std::vector<T>> {
  static bool decode(Value v, std::vector<T>& out, DecodeContext& cx) {
    if (v.kind() != Kind::Array) return cx.fail(v, invalid_type(v, "a sequence"));
    out.clear();
    out.reserve(v.size());
    for (Value element : v.children()) {
      if (!Codec<T>::decode(element, out.emplace_back(), cx)) return false;
    }
    return true;
  }
  static bool read(TextReader& in, std::vector<T>& out) {
    if (!in.begin_array()) return false;
    out.clear();
    for (bool first = true;; first = false) {
      TextReader::Step step = in.element(first);
      if (step != TextReader::Step::Item) return step == TextReader::Step::End;
      if (!read_value(in, out.emplace_back())) return false;
    }
  }
  static void write(const std::vector<T>& value, Writer& out) {
    out.begin_array();
    for (const auto& element : value) Codec<T>::write(element, out);
    out.end_array();
  }
  static void debug(const std::vector<T>& value, std::string& out) {
    out += "[";
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (i) out += ", ";
      Codec<T>::debug(value[i], out);
    }
    out += "]";
  }
};

template <StringLike K, typename T>
struct Codec<std::map<K, T>> {
  static bool decode(Value v, std::map<K, T>& out, DecodeContext& cx) {
    if (v.kind() != Kind::Object) return cx.fail(v, invalid_type(v, "a map"));
    out.clear();
    for (Value member : v.children()) {
      T value{};
      if (!Codec<T>::decode(member, value, cx)) return false;
      out.insert_or_assign(K(member.key()), std::move(value));  // a repeated key keeps the later value
    }
    return true;
  }
  static bool read(TextReader& in, std::map<K, T>& out) {
    if (!in.begin_object()) return false;
    out.clear();
    for (bool first = true;; first = false) {
      std::string_view key;
      TextReader::Step step = in.member(first, key);
      if (step != TextReader::Step::Item) return step == TextReader::Step::End;
      K name(key);
      T value{};
      if (!read_value(in, value)) return false;
      out.insert_or_assign(std::move(name), std::move(value));
    }
  }
  static void write(const std::map<K, T>& value, Writer& out) {
    out.begin_object();
    for (const auto& [key, element] : value) {
      out.key(static_cast<std::string_view>(key));
      Codec<T>::write(element, out);
    }
    out.end_object();
  }
  static void debug(const std::map<K, T>& value, std::string& out) {
    out += "{";
    bool first = true;
    for (const auto& [key, element] : value) {
      if (!first) out += ", ";
      first = false;
      append_debug_quoted(out, static_cast<std::string_view>(key));
      out += ": ";
      Codec<T>::debug(element, out);
    }
    out += "}";
  }
};

template <>
struct Codec<JsonValue> {
  static bool decode(Value v, JsonValue& out, DecodeContext&) {
    out = to_json_value(v);
    return true;
  }
  static bool read(TextReader& in, JsonValue& out) { return read_json_value(in, out); }
  static void write(const JsonValue& value, Writer& out) { write_json_value(value, out); }
  static void debug(const JsonValue& value, std::string& out) {
    Writer w;
    write_json_value(value, w);
    out += w.text();
  }
};

template <typename T>
bool read_value(TextReader& in, T& out) {
  if constexpr (requires { Codec<T>::read(in, out); }) {
    return Codec<T>::read(in, out);
  } else {
    return detail::read_through_tree(in, [&](Value v, DecodeContext& cx) { return Codec<T>::decode(v, out, cx); });
  }
}

}  // namespace xjson
