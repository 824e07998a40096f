// Records: one declaration per C++ struct, used for reading, writing and diagnostic texts.
//
//   struct Usage { std::uint64_t input_tokens; std::optional<std::uint64_t> cached_tokens; };
//   template <> struct xjson::Describe<Usage> {
//     static auto description() {
//       return xjson::record<Usage>("Usage", xjson::field("input_tokens", &Usage::input_tokens),
//                                   xjson::field("cached_tokens", &Usage::cached_tokens));
//     }
//   };
//
// Reading: an object whose declared keys are matched exactly (undeclared keys are skipped, a
// declared key given twice fails with "duplicate field `k`", the first absent required field in
// declared order fails with "missing field `k`"), or an array holding the fields in declared
// order. A std::optional field is not required, and null counts as absent; a field marked
// `.or_default()` is not required and keeps the record's default value when absent. Names are
// given in snake_case; `.camel_case()` writes the keys of the whole record in camelCase (its
// diagnostic texts keep the snake_case names), and `exact_field` takes a key as it stands; `.shown_as(name)` shows the
// field under another name in diagnostic texts (a member named `type_` for the key "type"). Writing leaves absent
// optional fields out, except those marked `.null_when_absent()`, which are written as null. In diagnostic texts a
// field marked `.redacted()` (a credential) shows as <redacted>, and is written so by a Writer
// that redacts secrets (a body to log); one marked
// `.debug_with(f)` as f writes it. `.variant_of("Union")` names a record that is the inline
// payload of a union's variant: errors then describe it as "struct variant Union::Name".
// `.trailing_optional()` lets the array form stop before optional fields at its end, which are
// then absent.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include <fmt/format.h>

#include "xjson/describe/codec.h"

namespace xjson {

enum class Presence { Required, Optional, Default };

namespace detail {
template <typename M>
struct IsOptional : std::false_type {};
template <typename M>
struct IsOptional<std::optional<M>> : std::true_type {};

std::string camel_case(std::string_view snake);
}  // namespace detail

template <typename T, typename M>
struct Field {
  using Record = T;
  using Member = M;
  std::string key;
  M T::*member;
  Presence presence;
  bool exact = false;
  std::string shown;  // the name in diagnostic texts when it differs from the key
  bool write_null = false;
  bool secret = false;
  void (*debug_fn)(const M&, std::string&) = nullptr;

  // Shown as `name` in diagnostic texts; the JSON key stays.
  Field shown_as(std::string_view name) const {
    Field copy = *this;
    copy.shown = std::string(name);
    return copy;
  }

  // Not required: an absent key leaves the member as the default-constructed record has it.
  Field or_default() const {
    Field copy = *this;
    copy.presence = Presence::Default;
    return copy;
  }
  // An absent optional value is written as null instead of being left out.
  Field null_when_absent() const {
    static_assert(detail::IsOptional<M>::value, "only an optional field can be absent");
    Field copy = *this;
    copy.write_null = true;
    return copy;
  }
  // Diagnostic texts show <redacted> in place of the value (None when an optional is absent).
  Field redacted() const {
    Field copy = *this;
    copy.secret = true;
    return copy;
  }
  // Diagnostic texts show the value as `show` writes it (a long text shortened, say).
  Field debug_with(void (*show)(const M&, std::string&)) const {
    Field copy = *this;
    copy.debug_fn = show;
    return copy;
  }
};

template <typename T, typename M>
Field<T, M> field(std::string_view name, M T::*member) {
  return Field<T, M>{
      std::string(name), member, detail::IsOptional<M>::value ? Presence::Optional : Presence::Required, false, {}};
}
// A field whose JSON key is taken as written, whatever the record's key style.
template <typename T, typename M>
Field<T, M> exact_field(std::string_view key, M T::*member) {
  auto f = field(key, member);
  f.exact = true;
  return f;
}

// A field named after its member, where a member that would clash with a C++ keyword carries a
// trailing "_" (`type_`, `switch_`): the key drops the "_" and diagnostic texts keep the member's
// name.
template <typename T, typename M>
Field<T, M> member_field(std::string_view member_name, M T::*member) {
  if (!member_name.ends_with('_')) return field(member_name, member);
  return field(member_name.substr(0, member_name.size() - 1), member).shown_as(member_name);
}

template <typename T, typename... F>
class RecordDescription {
 public:
  static constexpr std::size_t kFields = sizeof...(F);

  RecordDescription(std::string_view name, F... fields)
      : name_(name), expected_(fmt::format("struct {}", name)), fields_(std::move(fields)...) {}

  // The record is the inline payload of the variant `name` of the union `union_name`.
  RecordDescription variant_of(std::string_view union_name) const {
    RecordDescription copy = *this;
    copy.expected_ = fmt::format("struct variant {}::{}", union_name, name_);
    return copy;
  }

  RecordDescription camel_case() const {
    RecordDescription copy = *this;
    auto one = [](auto& f) {
      if (f.exact) return;
      if (f.shown.empty()) f.shown = f.key;
      f.key = detail::camel_case(f.key);
    };
    std::apply([&](auto&... f) { (one(f), ...); }, copy.fields_);
    return copy;
  }

  RecordDescription trailing_optional() const {
    RecordDescription copy = *this;
    copy.trailing_optional_ = true;
    return copy;
  }

  std::string_view name() const { return name_; }

  bool decode(Value v, T& out, DecodeContext& cx) const { return decode_skipping(v, out, cx, nullptr); }

  // Object form without the member keyed `skip` (a union's tag), or the array form.
  bool decode_skipping(Value v, T& out, DecodeContext& cx, const std::string* skip) const {
    if (v.kind() == Kind::Object) return decode_object(v, out, cx, skip);
    if (v.kind() == Kind::Array) return decode_elements(v, v.children().begin(), v.size(), out, cx);
    return cx.fail(v, invalid_type(v, expected_));
  }

  // The array form over `count` elements starting at `first`; `at` is the array node.
  bool decode_elements(Value at, Value::Iterator first, std::uint32_t count, T& out, DecodeContext& cx) const {
    std::uint32_t read = 0;
    bool ok = true;
    auto one = [&](auto& f) {
      if (!ok || read == count) return;
      ok = Codec<typename std::remove_reference_t<decltype(f)>::Member>::decode(*first, out.*(f.member), cx);
      ++first;
      ++read;
    };
    std::apply([&](auto&... f) { (one(f), ...); }, fields_);
    if (!ok) return false;
    if (count < kFields && !(trailing_optional_ && none_required_from(count)))
      return cx.fail(at, fmt::format("invalid length {}, expected {} with {} element{}", count, expected_, kFields,
                                     kFields == 1 ? "" : "s"));
    if (count > kFields)
      return cx.fail(at, fmt::format("invalid length {}, expected {} element{} in sequence", count, kFields,
                                     kFields == 1 ? "" : "s"));
    return true;
  }

  // Reading straight from the text (see read_value in codec.h).
  bool read(TextReader& in, T& out) const { return read_skipping(in, out, nullptr); }
  bool read_skipping(TextReader& in, T& out, const std::string* skip) const {
    char c = in.peek();
    if (c == '{') return read_object(in, out, skip);
    if (c == '[') return in.begin_array() && read_elements(in, out, true);
    return false;
  }
  // The fields from the elements of an array begun, after those before them unless `first`.
  bool read_elements(TextReader& in, T& out, bool first) const {
    std::uint32_t read = 0;
    bool ok = true;
    bool ended = false;
    auto one = [&](auto& f) {
      if (!ok || ended) return;
      TextReader::Step step = in.element(first);
      first = false;
      if (step != TextReader::Step::Item) {
        ok = step == TextReader::Step::End;
        ended = true;
        return;
      }
      ok = read_value(in, out.*(f.member));
      ++read;
    };
    std::apply([&](auto&... f) { (one(f), ...); }, fields_);
    if (!ok) return false;
    if (!ended && in.element(first) != TextReader::Step::End) return false;  // more elements than fields
    return read == kFields || (trailing_optional_ && none_required_from(read));
  }

  void write(const T& value, Writer& out) const {
    out.begin_object();
    write_members(value, out);
    out.end_object();
  }

  void write_members(const T& value, Writer& out) const {
    std::apply([&](const auto&... f) { (write_field(f, value, out), ...); }, fields_);
  }

  void debug(const T& value, std::string& out) const {
    out += name_;
    if constexpr (kFields > 0) {
      out += " { ";
      bool first = true;
      auto one = [&](const auto& f) {
        if (!first) out += ", ";
        first = false;
        out += f.shown.empty() ? f.key : f.shown;
        out += ": ";
        debug_field(f, value, out);
      };
      std::apply([&](const auto&... f) { (one(f), ...); }, fields_);
      out += " }";
    }
  }

 private:
  template <typename Fd>
  static void write_field(const Fd& f, const T& value, Writer& out) {
    const auto& member = value.*(f.member);
    if constexpr (detail::IsOptional<typename Fd::Member>::value) {
      if (!member && !f.write_null) return;
    }
    out.key(f.key);
    if (f.secret && out.redacts_secrets()) return out.string("<redacted>");
    Codec<typename Fd::Member>::write(member, out);
  }

  template <typename Fd>
  static void debug_field(const Fd& f, const T& value, std::string& out) {
    const auto& member = value.*(f.member);
    if (f.debug_fn) return f.debug_fn(member, out);
    if (!f.secret) return Codec<typename Fd::Member>::debug(member, out);
    if constexpr (detail::IsOptional<typename Fd::Member>::value) {
      if (!member) {
        out += "None";
        return;
      }
    }
    out += "<redacted>";
  }

  bool none_required_from(std::uint32_t first) const {
    std::size_t index = 0;
    bool none = true;
    auto check = [&](const auto& f) {
      if (index++ >= first && f.presence == Presence::Required) none = false;
    };
    std::apply([&](const auto&... f) { (check(f), ...); }, fields_);
    return none;
  }

  bool decode_object(Value v, T& out, DecodeContext& cx, const std::string* skip) const {
    std::array<bool, kFields == 0 ? 1 : kFields> seen{};
    for (Value member : v.children()) {
      std::string_view key = member.key();
      if (skip && key == *skip) continue;
      int result = match(key, member, out, seen, cx, std::index_sequence_for<F...>{});
      if (result < 0) return false;
    }
    bool ok = true;
    std::size_t index = 0;
    auto check = [&](const auto& f) {
      if (ok && f.presence == Presence::Required && !seen[index])
        ok = cx.fail(v, fmt::format("missing field `{}`", f.key));
      ++index;
    };
    std::apply([&](const auto&... f) { (check(f), ...); }, fields_);
    return ok;
  }

  bool read_object(TextReader& in, T& out, const std::string* skip) const {
    return in.begin_object() && read_members(in, out, true, skip, false);
  }

 public:
  // The members of an object begun, after those before them unless `first`. The member keyed
  // `skip` (a union's tag) is passed over, or fails the read when `skip_fails` (the tag was read
  // already).
  bool read_members(TextReader& in, T& out, bool first, const std::string* skip, bool skip_fails) const {
    std::array<bool, kFields == 0 ? 1 : kFields> seen{};
    for (;; first = false) {
      std::string_view key;
      TextReader::Step step = in.member(first, key);
      if (step == TextReader::Step::End) break;
      if (step == TextReader::Step::Fail) return false;
      if (skip && key == *skip) {
        if (skip_fails || !in.skip()) return false;
        continue;
      }
      int result = read_match(key, in, out, seen, std::index_sequence_for<F...>{});
      if (result < 0 || (result == 0 && !in.skip())) return false;
    }
    bool ok = true;
    std::size_t index = 0;
    auto check = [&](const auto& f) {
      if (f.presence == Presence::Required && !seen[index]) ok = false;
      ++index;
    };
    std::apply([&](const auto&... f) { (check(f), ...); }, fields_);
    return ok;
  }

 private:
  // 1 read, 0 undeclared key, -1 failed (a repeated key among them).
  template <std::size_t... I>
  int read_match([[maybe_unused]] std::string_view key, [[maybe_unused]] TextReader& in, [[maybe_unused]] T& out,
                 [[maybe_unused]] std::array<bool, kFields == 0 ? 1 : kFields>& seen, std::index_sequence<I...>) const {
    int result = 0;
    (void)((std::get<I>(fields_).key == key ? (result = read_field<I>(in, out, seen), true) : false) || ...);
    return result;
  }
  template <std::size_t I>
  int read_field(TextReader& in, T& out, std::array<bool, kFields == 0 ? 1 : kFields>& seen) const {
    if (seen[I]) return -1;
    seen[I] = true;
    return read_value(in, out.*(std::get<I>(fields_).member)) ? 1 : -1;
  }

  // 1 decoded, 0 undeclared key, -1 failed.
  template <std::size_t... I>
  int match([[maybe_unused]] std::string_view key, [[maybe_unused]] Value member, [[maybe_unused]] T& out,
            std::array<bool, kFields == 0 ? 1 : kFields>& seen, [[maybe_unused]] DecodeContext& cx,
            std::index_sequence<I...>) const {
    int result = 0;
    (void)((std::get<I>(fields_).key == key ? (result = decode_field<I>(member, out, seen, cx), true) : false) || ...);
    return result;
  }

  template <std::size_t I>
  int decode_field(Value member, T& out, std::array<bool, kFields == 0 ? 1 : kFields>& seen, DecodeContext& cx) const {
    const auto& f = std::get<I>(fields_);
    if (seen[I]) return cx.fail(member, fmt::format("duplicate field `{}`", f.key)) ? 1 : -1;
    seen[I] = true;
    using M = typename std::remove_cvref_t<decltype(f)>::Member;
    return Codec<M>::decode(member, out.*(f.member), cx) ? 1 : -1;
  }

  std::string_view name_;
  std::string expected_;  // "struct Name" or "struct variant Union::Name"
  std::tuple<F...> fields_;
  bool trailing_optional_ = false;
};

template <typename T, typename... F>
RecordDescription<T, F...> record(std::string_view name, F... fields) {
  static_assert((std::is_same_v<typename F::Record, T> && ...), "every field must belong to the record");
  return RecordDescription<T, F...>(name, std::move(fields)...);
}

}  // namespace xjson
