/*
 * Converts between JSON and an owned tree of JsonValue nodes. The tree is built either from an
 * already parsed Document or straight from a TextReader, and is written out through a Writer. All
 * three directions recurse once per nesting level. Both builders settle repeated keys alike: the
 * first position stays and the last value wins, so {"a":1,"b":2,"a":3} becomes {"a":3,"b":2}.
 * Writing relies on this, since it emits members as stored and checks nothing.
 */
#include "xjson/value/json_value.h"

#include "xjson/value/text_reader.h"

#include <string_view>
#include <unordered_map>

namespace xjson {

// Strings and keys are copied, so the result does not depend on the Document or its text
// afterwards.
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
      // Its keys view the Document's strings, not those in `members`, so they stay valid while
      // `members` grows.
      std::unordered_map<std::string_view, std::size_t> place;
      for (Value member : value.children()) {
        std::size_t at = members.size();
        // The choice rests on the full member count, repeats included, so it is the same for the
        // whole object and the index never has to catch up.
        if (value.size() <= kSearched) {
          for (std::size_t i = 0; i < members.size(); ++i)
            if (members[i].key == member.key()) at = i;
        } else {
          // try_emplace leaves an existing entry alone: a new key yields members.size(), a
          // repeated one its first position.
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

namespace {

// Where `key` already stands among `members`, or members.size(); small objects are searched in
// place, larger ones through `place`, which is filled as they grow past the searched size.
std::size_t place_of(std::string_view key, const JsonValue::Object& members,
                     std::unordered_map<std::string, std::size_t>& place) {
  constexpr std::size_t kSearched = 16;
  if (members.size() <= kSearched) {
    for (std::size_t i = 0; i < members.size(); ++i)
      if (members[i].key == key) return i;
    return members.size();
  }
  // Filled once, at the first lookup that finds 17 members; from then on the caller must add each
  // new key, or its repeats would be missed.
  if (place.empty())
    for (std::size_t i = 0; i < members.size(); ++i) place.emplace(members[i].key, i);
  auto found = place.find(std::string(key));
  return found == place.end() ? members.size() : found->second;
}

}  // namespace

// Arrays and objects are built aside and moved into `out` only when complete, so a failure inside
// one leaves `out` as it was. A failed null has already overwritten it.
bool read_json_value(TextReader& in, JsonValue& out) {
  switch (in.peek()) {
    case 'n': out.value = nullptr; return in.null();
    case 't':
    case 'f': {
      bool value = false;
      if (!in.boolean(value)) return false;
      out.value = value;
      return true;
    }
    case '"': {
      std::string_view text;
      if (!in.string(text)) return false;
      out.value = std::string(text);
      return true;
    }
    case '[': {
      if (!in.begin_array()) return false;
      JsonValue::Array items;
      for (bool first = true;; first = false) {
        TextReader::Step step = in.element(first);
        if (step == TextReader::Step::Fail) return false;
        if (step == TextReader::Step::End) break;
        if (!read_json_value(in, items.emplace_back())) return false;
      }
      out.value = std::move(items);
      return true;
    }
    case '{': {
      if (!in.begin_object()) return false;
      JsonValue::Object members;
      // Owns its keys: views into `members` would dangle when the vector grows and short strings
      // move with their elements.
      std::unordered_map<std::string, std::size_t> place;
      for (bool first = true;; first = false) {
        std::string_view key;
        TextReader::Step step = in.member(first, key);
        if (step == TextReader::Step::Fail) return false;
        if (step == TextReader::Step::End) break;
        std::size_t at = place_of(key, members, place);
        if (at == members.size()) {
          // An empty index means place_of still searches directly; adding a key now would make it
          // skip the initial fill and lose the earlier members.
          if (!place.empty()) place.emplace(std::string(key), at);
          members.push_back(JsonMember{std::string(key), JsonValue{}});
        }
        // A repeated key reads over the earlier value in place. The reference holds because nested
        // calls grow only their own containers.
        if (!read_json_value(in, members[at].value)) return false;
      }
      out.value = std::move(members);
      return true;
    }
    // Any other character, valid or not, is left for the number reader to judge.
    default: {
      detail::Number number;
      if (!in.number(number)) return false;
      // The kind tells which union member was set, so it must be checked before reading one.
      switch (number.kind) {
        case Kind::UInt: out.value = number.value.u; break;
        case Kind::Int: out.value = number.value.i; break;
        default: out.value = number.value.f; break;
      }
      return true;
    }
  }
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
