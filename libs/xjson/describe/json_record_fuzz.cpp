// Fuzzes reading described records: a record with optional, defaulted, enumerated and map
// fields, a tagged union (at the top and nested in an array) and an untagged union. What reads
// straight from the text must be what its tree decodes to; whatever reads is written back and
// must read again to an equal value.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "xjson/xjson.h"

namespace fuzz {

enum class Role { User, Assistant };

struct Text {
  std::string text;
  std::optional<Role> role;
  bool operator==(const Text&) const = default;
};
struct ToolCall {
  std::string name;
  std::uint32_t attempts = 0;
  std::optional<xjson::JsonValue> arguments;
  bool operator==(const ToolCall&) const = default;
};
struct Finished {
  bool operator==(const Finished&) const = default;
};
struct Event : std::variant<Text, ToolCall, Finished> {
  using variant::variant;
};
struct Scalar : std::variant<std::string, std::int64_t, double, bool> {
  using variant::variant;
};
struct Batch {
  std::string id;
  std::vector<Event> events;
  std::map<std::string, Scalar> labels;
  std::optional<std::uint8_t> level;
  std::optional<double> weight;
  bool operator==(const Batch&) const = default;
};

}  // namespace fuzz

template <>
struct xjson::Describe<fuzz::Role> {
  static auto description() {
    return enumeration<fuzz::Role>("Role", {{fuzz::Role::User, "user"}, {fuzz::Role::Assistant, "assistant"}});
  }
};
template <>
struct xjson::Describe<fuzz::Text> {
  static auto description() {
    using T = fuzz::Text;
    return record<T>("Text", field("text", &T::text), field("role", &T::role));
  }
};
template <>
struct xjson::Describe<fuzz::ToolCall> {
  static auto description() {
    using T = fuzz::ToolCall;
    return record<T>("ToolCall", field("name", &T::name), field("attempts", &T::attempts).or_default(),
                     field("arguments", &T::arguments));
  }
};
template <>
struct xjson::Describe<fuzz::Finished> {
  static auto description() { return record<fuzz::Finished>("Finished"); }
};
template <>
struct xjson::Describe<fuzz::Event> {
  static auto description() { return tagged_union<fuzz::Event>("Event", "type", {"text", "tool_call", "finished"}); }
};
template <>
struct xjson::Describe<fuzz::Scalar> {
  static auto description() { return untagged_union<fuzz::Scalar>("Scalar"); }
};
template <>
struct xjson::Describe<fuzz::Batch> {
  static auto description() {
    using T = fuzz::Batch;
    return record<T>("Batch", field("id", &T::id), field("events", &T::events), field("labels", &T::labels),
                     field("level", &T::level), field("weight", &T::weight));
  }
};

namespace {
template <typename T>
void round_trip(std::string_view input) {
  // Read straight from the text, a value is the one its tree decodes to.
  xjson::TextReader in(input);
  T straight{};
  if (xjson::read_value(in, straight) && in.finish()) {
    auto tree = xjson::parse(input).and_then([](const xjson::Document& doc) { return xjson::from_document<T>(doc); });
    if (!tree || !(*tree == straight)) std::abort();
  }
  auto value = xjson::from_str<T>(input);
  if (!value) {
    if (value.error().message().empty()) std::abort();
    return;
  }
  (void)xjson::debug_text(*value);
  auto again = xjson::from_str<T>(xjson::to_string(*value));
  if (!again || !(*again == *value)) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  round_trip<fuzz::Batch>(input);
  round_trip<fuzz::Event>(input);
  round_trip<std::vector<fuzz::Event>>(input);
  round_trip<fuzz::Scalar>(input);
  return 0;
}
