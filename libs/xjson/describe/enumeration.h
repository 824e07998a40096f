// String enumerations: a C++ enum whose values are written as fixed strings.
//
//   enum class Status { Completed, InProgress };
//   template <> struct xjson::Describe<Status> {
//     static auto description() {
//       return xjson::enumeration<Status>("Status", {{Status::Completed, "completed"}, {Status::InProgress,
//       "in_progress"}});
//     }
//   };
//
// Read from a string naming a value, or from an object whose only key names it and whose value is
// null or an empty object (only null inside an untagged union's alternative). The diagnostic
// text of a value is its name in PascalCase, or the name given with `.shown_as(...)`.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "xjson/describe/codec.h"

namespace xjson {

namespace detail {
std::string pascal_case(std::string_view name);
}

template <typename E>
class EnumDescription {
 public:
  EnumDescription(std::string_view name, std::vector<std::pair<E, std::string>> values)
      : name_(name), values_(std::move(values)) {
    for (const auto& [value, text] : values_) names_.push_back(text);
  }

  bool decode(Value v, E& out, DecodeContext& cx) const {
    if (v.kind() == Kind::String) return named(v, v.string(), out, cx);
    if (v.kind() == Kind::Object) {
      if (v.size() != 1) return cx.fail(v, "invalid value: map, expected map with a single key");
      // The key names the value: it is read first, so that an unknown one says so whatever the
      // member holds.
      Value member = *v.children().begin();
      if (!named(v, member.key(), out, cx)) return false;
      bool unit = member.is_null() || (!cx.untagged() && member.kind() == Kind::Object && member.size() == 0);
      if (!unit) return cx.fail(member, invalid_type(member, "unit"));
      return true;
    }
    return cx.fail(v, invalid_type(v, "string or map"));
  }

  // Reading straight from the text (see read_value in codec.h).
  bool read(TextReader& in, E& out) const {
    char c = in.peek();
    if (c == '"') {
      std::string_view name;
      return in.string(name) && find(name, out);
    }
    if (c != '{' || !in.begin_object()) return false;
    std::string_view key;
    if (in.member(true, key) != TextReader::Step::Item || !find(key, out)) return false;
    char member = in.peek();
    if (member == 'n') {
      if (!in.null()) return false;
    } else if (member == '{' && !in.untagged()) {
      if (!in.begin_object() || in.member(true, key) != TextReader::Step::End) return false;
    } else {
      return false;
    }
    return in.member(false, key) == TextReader::Step::End;
  }

  void write(E value, Writer& out) const { out.string(text(value)); }
  void debug(E value, std::string& out) const {
    for (const auto& [v, shown] : shown_)
      if (v == value) {
        out += shown;
        return;
      }
    out += detail::pascal_case(text(value));
  }

  // Names for diagnostic texts, in place of the PascalCase of the texts ("LIGHT" shown as Light).
  EnumDescription shown_as(std::initializer_list<std::pair<E, std::string_view>> names) const {
    EnumDescription copy = *this;
    for (const auto& [value, name] : names) copy.shown_.emplace_back(value, std::string(name));
    return copy;
  }

  std::string_view text(E value) const {
    for (const auto& [v, t] : values_)
      if (v == value) return t;
    return "";
  }

 private:
  bool named(Value at, std::string_view name, E& out, DecodeContext& cx) const {
    for (const auto& [value, text] : values_) {
      if (text == name) {
        out = value;
        return true;
      }
    }
    return cx.fail(at, fmt::format("unknown variant `{}`, expected {}", name, expected_list(names_)));
  }

  bool find(std::string_view name, E& out) const {
    for (const auto& [value, text] : values_) {
      if (text == name) {
        out = value;
        return true;
      }
    }
    return false;
  }

  std::string_view name_;
  std::vector<std::pair<E, std::string>> values_;
  std::vector<std::string> names_;
  std::vector<std::pair<E, std::string>> shown_;
};

template <typename E>
EnumDescription<E> enumeration(std::string_view name, std::initializer_list<std::pair<E, std::string_view>> values) {
  std::vector<std::pair<E, std::string>> list;
  for (const auto& [value, text] : values) list.emplace_back(value, std::string(text));
  return EnumDescription<E>(name, std::move(list));
}

}  // namespace xjson
