#include "xjson/value/json_value.h"

#include <string_view>
#include <unordered_map>

namespace xjson {

JsonValue to_json_value(Value value) {
  switch (value.kind()) {
    case Kind::Null: return {nullptr};
    case Kind::Bool: return {value.boolean()};
    case Kind::UInt: return {value.u64()};
    case Kind::Int: return {value.i64()};
    case Kind::Float: return {value.f64()};
    case Kind::String: return {std::string(value.string())};
    case Kind::Array: {
      JsonValue::Array items;
      items.reserve(value.size());
      for (Value element : value.children()) items.push_back(to_json_value(element));
      return {std::move(items)};
    }
    case Kind::Object: {
      // A repeated key keeps one member, in the first one's place, with the later value: what is
      // written back never names a key twice.
      // Small objects are searched in place; larger ones through an index, so that no object costs
      // more than its size.
      constexpr std::uint32_t kSearched = 16;
      JsonValue::Object members;
      members.reserve(value.size());
      std::unordered_map<std::string_view, std::size_t> place;
      for (Value member : value.children()) {
        std::size_t at = members.size();
        if (value.size() <= kSearched) {
          for (std::size_t i = 0; i < members.size(); ++i)
            if (members[i].key == member.key()) at = i;
        } else {
          at = place.try_emplace(member.key(), members.size()).first->second;
        }
        if (at == members.size()) {
          members.push_back(JsonMember{std::string(member.key()), to_json_value(member)});
        } else {
          members[at].value = to_json_value(member);
        }
      }
      return {std::move(members)};
    }
  }
  return {nullptr};
}

void write_json_value(const JsonValue& value, Writer& out) {
  struct Visit {
    Writer& out;
    void operator()(std::nullptr_t) { out.null(); }
    void operator()(bool b) { out.boolean(b); }
    void operator()(std::uint64_t u) { out.u64(u); }
    void operator()(std::int64_t i) { out.i64(i); }
    void operator()(double f) { out.f64(f); }
    void operator()(const std::string& s) { out.string(s); }
    void operator()(const JsonValue::Array& items) {
      out.begin_array();
      for (const auto& item : items) write_json_value(item, out);
      out.end_array();
    }
    void operator()(const JsonValue::Object& members) {
      out.begin_object();
      for (const auto& member : members) {
        out.key(member.key);
        write_json_value(member.value, out);
      }
      out.end_object();
    }
  };
  std::visit(Visit{out}, value.value);
}

}  // namespace xjson
