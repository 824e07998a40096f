// Unions written as an object of exactly one member, whose key names the alternative and whose
// value is the alternative's payload ({"text": "hi"}, {"googleSearch": {}}). Alternatives are
// told apart by position, so two of them may hold the same payload type.
//
//   struct Tool : std::variant<std::map<SharedString, SharedString>, std::vector<Function>> {
//     using variant::variant;
//   };
//   inline auto xjson_description(const Tool*) {
//     return xjson::keyed_union<Tool>("Tool", {{"googleSearch", "GoogleSearch"}, {"functions", "Functions"}});
//   }
//
// Written only: the records that use it are request bodies. The diagnostic text of a value is
// the variant's name and its payload in parentheses: GoogleSearch({}).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vara/panic/panic.h"
#include "xjson/describe/codec.h"
#include "xjson/describe/union.h"

namespace xjson {

template <typename U>
class KeyedUnionDescription {
 public:
  using V = detail::VariantOf<U>;
  static constexpr std::size_t kVariants = std::variant_size_v<V>;

  struct Variant {
    std::string key;
    std::string name;
  };

  KeyedUnionDescription(std::string_view name, std::vector<Variant> variants)
      : name_(name), variants_(std::move(variants)) {
    if (variants_.size() != kVariants) VARA_PANIC("keyed union {} must have one key per variant", name_);
  }

  void write(const U& value, Writer& out) const {
    const V& variant = detail::as_variant(value);
    out.begin_object();
    out.key(variants_[variant.index()].key);
    std::visit([&](const auto& payload) { Codec<std::remove_cvref_t<decltype(payload)>>::write(payload, out); },
               variant);
    out.end_object();
  }

  void debug(const U& value, std::string& out) const {
    const V& variant = detail::as_variant(value);
    out += variants_[variant.index()].name;
    out += "(";
    std::visit([&](const auto& payload) { Codec<std::remove_cvref_t<decltype(payload)>>::debug(payload, out); },
               variant);
    out += ")";
  }

 private:
  std::string_view name_;
  std::vector<Variant> variants_;
};

template <typename U>
KeyedUnionDescription<U> keyed_union(std::string_view name,
                                     std::initializer_list<typename KeyedUnionDescription<U>::Variant> variants) {
  return KeyedUnionDescription<U>(name, std::vector<typename KeyedUnionDescription<U>::Variant>(variants));
}

}  // namespace xjson
