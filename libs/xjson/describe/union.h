// Unions over std::variant (or a type derived from one).
//
// Tagged: every alternative is a described record; the object holds the tag key (anywhere among
// its members) whose string value names the alternative, the other members are the record's.
//
//   struct Item : std::variant<Message, FunctionCall> { using variant::variant; };
//   template <> struct xjson::Describe<Item> {
//     static auto description() { return xjson::tagged_union<Item>("Item", "type", {"message", "function_call"}); }
//   };
//
// The array form puts the tag first and the alternative's fields after it. Inside a record a
// non-negative integer tag picks the alternative by position. An alternative is either the
// variant's inline fields (its record described with `.variant_of(union)`) or one whole record
// that the variant wraps; `.wrapping({"", "Error"})` names the wrapping variants, whose
// diagnostic text is then "Error(Error { ... })".
//
// Untagged: the node is tried against each alternative in order and the first that reads is
// taken; alternatives may be records or scalars. While an alternative is tried, a string
// enumeration given as a one-member object takes only null as the member's value.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "vara/panic/panic.h"
#include "xjson/describe/codec.h"
#include "xjson/describe/record.h"

namespace xjson {

namespace detail {
template <typename... A>
std::variant<A...>& as_variant(std::variant<A...>& v) {
  return v;
}
template <typename... A>
const std::variant<A...>& as_variant(const std::variant<A...>& v) {
  return v;
}
template <typename U>
using VariantOf = std::remove_cvref_t<decltype(as_variant(std::declval<U&>()))>;
}  // namespace detail

template <typename U>
class TaggedUnionDescription {
 public:
  using V = detail::VariantOf<U>;
  static constexpr std::size_t kVariants = std::variant_size_v<V>;

  TaggedUnionDescription(std::string_view name, std::string_view tag_key, std::vector<std::string> tags)
      : name_(name), tag_key_(tag_key), tags_(std::move(tags)) {
    if (tags_.size() != kVariants) VARA_PANIC("tagged union {} must have one tag per variant", name_);
  }

  std::string_view name() const { return name_; }
  const std::vector<std::string>& tags() const { return tags_; }

  // Per variant, in order: the variant's name when it wraps a record, empty when it holds inline
  // fields (or none).
  TaggedUnionDescription wrapping(std::vector<std::string> variant_names) const {
    if (variant_names.size() != kVariants) VARA_PANIC("tagged union {} must name every variant", name_);
    TaggedUnionDescription copy = *this;
    copy.wrapped_ = std::move(variant_names);
    return copy;
  }

  bool decode(Value v, U& out, DecodeContext& cx) const { return decode_union(v, out, cx, false); }

  // The top level of a text: the tag must be a string, and only the errors about the union
  // itself carry the position; its variant's fields are read without.
  bool decode_top_level(Value v, U& out, DecodeContext& cx) const { return decode_union(v, out, cx, true); }

  // Reading straight from the text (see read_value in codec.h): the tag is found first, then the
  // object is read again as the alternative it names. Tags that are no text are left to decode().
  bool read(TextReader& in, U& out) const {
    char c = in.peek();
    if (c == '{') {
      TextReader::Mark start = in.mark();
      if (!in.begin_object()) return false;
      std::string_view key;
      if (in.member(true, key) == TextReader::Step::Item && key == tag_key_) {
        // The tag first, as services write it: the rest is read once, as the alternative's.
        std::string_view tag;
        int index = -1;
        if (!in.string(tag) || (index = find(tag)) < 0) return false;
        return read_alternative(in, Form::Rest, index, out, std::make_index_sequence<kVariants>{});
      }
      in.reset(start);
      in.begin_object();
      int index = -1;
      for (bool first = true;; first = false) {
        std::string_view key;
        TextReader::Step step = in.member(first, key);
        if (step == TextReader::Step::End) break;
        if (step == TextReader::Step::Fail) return false;
        if (key != tag_key_) {
          if (!in.skip()) return false;
          continue;
        }
        if (index >= 0) return false;
        std::string_view tag;
        if (!in.string(tag) || (index = find(tag)) < 0) return false;
      }
      if (index < 0) return false;
      in.reset(start);
      return read_alternative(in, Form::Object, index, out, std::make_index_sequence<kVariants>{});
    }
    if (c == '[') {
      if (!in.begin_array() || in.element(true) != TextReader::Step::Item) return false;
      std::string_view tag;
      int index = -1;
      if (!in.string(tag) || (index = find(tag)) < 0) return false;
      return read_alternative(in, Form::Array, index, out, std::make_index_sequence<kVariants>{});
    }
    return false;
  }

  void write(const U& value, Writer& out) const {
    const V& variant = detail::as_variant(value);
    out.begin_object();
    out.key(tag_key_);
    out.string(tags_[variant.index()]);
    std::visit([&](const auto& alt) { description_of<std::remove_cvref_t<decltype(alt)>>().write_members(alt, out); },
               variant);
    out.end_object();
  }

  void debug(const U& value, std::string& out) const {
    const V& variant = detail::as_variant(value);
    const std::string* wrapper =
        wrapped_.empty() || wrapped_[variant.index()].empty() ? nullptr : &wrapped_[variant.index()];
    if (wrapper) {
      out += *wrapper;
      out += "(";
    }
    std::visit([&](const auto& alt) { Codec<std::remove_cvref_t<decltype(alt)>>::debug(alt, out); }, variant);
    if (wrapper) out += ")";
  }

 private:
  bool union_fail(DecodeContext& cx, bool top, Value at, std::string message) const {
    return top ? cx.fail_positioned(at, std::move(message)) : cx.fail(at, std::move(message));
  }

  // The alternative named by a tag node, or -1 after reporting.
  int select(Value tag, DecodeContext& cx, bool top, Value at) const {
    if (tag.kind() == Kind::String) {
      for (std::size_t i = 0; i < tags_.size(); ++i)
        if (tags_[i] == tag.string()) return static_cast<int>(i);
      union_fail(cx, top, at, fmt::format("unknown variant `{}`, expected {}", tag.string(), expected_list(tags_)));
      return -1;
    }
    if (!top && tag.kind() == Kind::UInt) {
      if (tag.u64() < kVariants) return static_cast<int>(tag.u64());
      union_fail(cx, top, at,
                 fmt::format("invalid value: integer `{}`, expected variant index 0 <= i < {}", tag.u64(), kVariants));
      return -1;
    }
    union_fail(cx, top, at, invalid_type(tag, "variant identifier"));
    return -1;
  }

  bool decode_union(Value v, U& out, DecodeContext& cx, bool top) const {
    bool was_positioned = cx.position_all();
    if (v.kind() == Kind::Object) {
      std::optional<Value> tag;
      for (Value member : v.children()) {
        if (member.key() != tag_key_) continue;
        if (tag) return union_fail(cx, top, member, fmt::format("duplicate field `{}`", tag_key_));
        tag = member;
      }
      if (!tag) return union_fail(cx, top, v, fmt::format("missing field `{}`", tag_key_));
      int index = select(*tag, cx, top, *tag);
      if (index < 0) return false;
      if (top) cx.set_position_all(false);
      bool ok = decode_alternative(v, nullptr, 0, index, out, cx, std::make_index_sequence<kVariants>{});
      cx.set_position_all(was_positioned);
      return ok;
    }
    if (v.kind() == Kind::Array) {
      if (v.size() == 0) return union_fail(cx, top, v, fmt::format("missing field `{}`", tag_key_));
      auto first = v.children().begin();
      Value tag = *first;
      int index = select(tag, cx, top, tag);
      if (index < 0) return false;
      ++first;
      Value::Iterator rest = first;
      if (top) cx.set_position_all(false);
      bool ok = decode_alternative(v, &rest, v.size() - 1, index, out, cx, std::make_index_sequence<kVariants>{});
      cx.set_position_all(was_positioned);
      return ok;
    }
    return union_fail(cx, top, v, invalid_type(v, fmt::format("internally tagged enum {}", name_)));
  }

  int find(std::string_view tag) const {
    for (std::size_t i = 0; i < tags_.size(); ++i)
      if (tags_[i] == tag) return static_cast<int>(i);
    return -1;
  }

  // Where the alternative's fields are: the object at the cursor, the rest of an object whose tag
  // was its first member, or the rest of an array begun with the tag.
  enum class Form { Object, Rest, Array };
  template <std::size_t... I>
  bool read_alternative(TextReader& in, Form form, int index, U& out, std::index_sequence<I...>) const {
    bool ok = false;
    (void)((static_cast<int>(I) == index ? (ok = read_one<I>(in, form, out), true) : false) || ...);
    return ok;
  }
  template <std::size_t I>
  bool read_one(TextReader& in, Form form, U& out) const {
    using A = std::variant_alternative_t<I, V>;
    auto& alt = detail::as_variant(out).template emplace<I>();
    const auto& record = description_of<A>();
    switch (form) {
      case Form::Array: return record.read_elements(in, alt, false);
      case Form::Rest: return record.read_members(in, alt, false, &tag_key_, true);
      case Form::Object: return record.read_skipping(in, alt, &tag_key_);
    }
    return false;
  }

  template <std::size_t... I>
  bool decode_alternative(Value v, Value::Iterator* rest, std::uint32_t count, int index, U& out, DecodeContext& cx,
                          std::index_sequence<I...>) const {
    bool ok = false;
    (void)((static_cast<int>(I) == index ? (ok = decode_one<I>(v, rest, count, out, cx), true) : false) || ...);
    return ok;
  }

  template <std::size_t I>
  bool decode_one(Value v, Value::Iterator* rest, std::uint32_t count, U& out, DecodeContext& cx) const {
    using A = std::variant_alternative_t<I, V>;
    auto& alt = detail::as_variant(out).template emplace<I>();
    const auto& record = description_of<A>();
    if (rest) return record.decode_elements(v, *rest, count, alt, cx);
    return record.decode_skipping(v, alt, cx, &tag_key_);
  }

  std::string_view name_;
  std::string tag_key_;
  std::vector<std::string> tags_;
  std::vector<std::string> wrapped_;
};

template <typename U>
TaggedUnionDescription<U> tagged_union(std::string_view name, std::string_view tag_key,
                                       std::initializer_list<std::string_view> tags) {
  return TaggedUnionDescription<U>(name, tag_key, std::vector<std::string>(tags.begin(), tags.end()));
}

template <typename U>
class UntaggedUnionDescription {
 public:
  using V = detail::VariantOf<U>;
  static constexpr std::size_t kVariants = std::variant_size_v<V>;

  explicit UntaggedUnionDescription(std::string_view name) : name_(name) {}

  bool decode(Value v, U& out, DecodeContext& cx) const {
    if (try_each(v, out, std::make_index_sequence<kVariants>{})) return true;
    return cx.fail(v, fmt::format("data did not match any variant of untagged enum {}", name_));
  }
  // Reading straight from the text: each alternative is tried from the same place.
  bool read(TextReader& in, U& out) const { return read_each(in, out, std::make_index_sequence<kVariants>{}); }
  void write(const U& value, Writer& out) const {
    std::visit([&](const auto& alt) { Codec<std::remove_cvref_t<decltype(alt)>>::write(alt, out); },
               detail::as_variant(value));
  }
  void debug(const U& value, std::string& out) const {
    std::visit([&](const auto& alt) { Codec<std::remove_cvref_t<decltype(alt)>>::debug(alt, out); },
               detail::as_variant(value));
  }

 private:
  template <std::size_t... I>
  bool try_each(Value v, U& out, std::index_sequence<I...>) const {
    return (try_one<I>(v, out) || ...);
  }
  template <std::size_t... I>
  bool read_each(TextReader& in, U& out, std::index_sequence<I...>) const {
    return (read_one<I>(in, out) || ...);
  }
  template <std::size_t I>
  bool read_one(TextReader& in, U& out) const {
    TextReader::Mark start = in.mark();
    bool was_untagged = in.untagged();
    in.set_untagged(true);
    std::variant_alternative_t<I, V> candidate{};
    bool ok = read_value(in, candidate);
    in.set_untagged(was_untagged);
    if (!ok) {
      in.reset(start);
      return false;
    }
    detail::as_variant(out).template emplace<I>(std::move(candidate));
    return true;
  }
  template <std::size_t I>
  bool try_one(Value v, U& out) const {
    std::variant_alternative_t<I, V> candidate{};
    DecodeContext scratch;  // errors of failed tries are dropped
    scratch.set_untagged(true);
    if (!Codec<decltype(candidate)>::decode(v, candidate, scratch)) return false;
    detail::as_variant(out).template emplace<I>(std::move(candidate));
    return true;
  }
  std::string_view name_;
};

template <typename U>
UntaggedUnionDescription<U> untagged_union(std::string_view name) {
  return UntaggedUnionDescription<U>(name);
}

}  // namespace xjson
