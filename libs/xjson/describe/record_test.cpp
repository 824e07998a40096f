/*
 * Exercises the xjson library through small record, enumeration and variant types, each tied to a
 * description that names its JSON keys and variants. The tests send text through from_str, or
 * through parse and from_document, and compare the resulting values, the JSON written back, the
 * debug text and the exact error messages. Most types get their description from a Describe
 * specialization placed at global scope between the types and the tests; Pin uses a free function
 * instead. The last tests run the direct TextReader path against decoding through a parsed
 * document, so both paths must agree on what they accept.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "xjson/xjson.h"

namespace xjson_test {

enum class Status { Completed, InProgress, Failed };

struct Details {
  std::string reason;
  bool operator==(const Details&) const = default;
};

// Stays an aggregate, so tests can write Usage{3, std::nullopt}; that relies on member order, as
// does the array form, where [1,null] fills input_tokens and then cached_tokens.
struct Usage {
  std::uint64_t input_tokens = 0;
  std::optional<std::uint64_t> cached_tokens;
  bool operator==(const Usage&) const = default;
};

// Mixes required members with optional ones so one type covers strings, signed and unsigned
// ranges, float, enumeration, nested records, a map and free-form JSON. The plain string, vector
// and map members must be present in object input, while the std::optional ones may be missing or
// null.
struct Reply {
  std::string id;
  std::optional<std::string> instructions;
  std::string model;
  std::optional<std::int64_t> created_at;
  std::optional<float> temperature;
  std::optional<Status> status;
  std::vector<Usage> usage;
  std::map<std::string, std::string> metadata;
  std::optional<std::uint8_t> level;
  std::optional<xjson::JsonValue> extra;
  bool operator==(const Reply&) const = default;
};

// camelCase keys and a defaulted field.
struct Settings {
  std::string display_name;
  // The initializer is what a missing key yields: its description marks the field or_default, and
  // reading {"displayName":"x"} gives 14, not 0.
  std::uint32_t font_size = 14;
  bool operator==(const Settings&) const = default;
};

struct Message {
  std::string id;
  std::string text;
  bool operator==(const Message&) const = default;
};
struct Call {
  std::string name;
  std::optional<std::string> arguments;
  bool operator==(const Call&) const = default;
};
struct Done {
  bool operator==(const Done&) const = default;
};
// The order of alternatives is part of the format. Tag names are matched to alternatives by
// position, and a numeric tag in a nested union is the same index, so 1 means Call. Reordering
// here without reordering the names in the description changes what a tag selects.
struct Item : std::variant<Message, Call, Done> {
  using variant::variant;
};

// Alternatives are tried from left to right, so their order decides which one wins when a value
// could be read as more than one.
struct Attribute : std::variant<std::string, double, bool> {
  using variant::variant;
};

// A union written as a one-member object; two alternatives hold the same payload type.
struct Block : std::variant<std::string, std::map<std::string, std::string>, std::map<std::string, std::string>> {
  using variant::variant;
};

// Positional elements may stop before trailing optional fields.
struct Span {
  std::uint32_t start = 0;
  std::optional<std::uint32_t> end;
  std::optional<std::string> label;
  bool operator==(const Span&) const = default;
};

// A call echoed back with its credential, a union whose second variant wraps a whole record.
struct Login {
  std::string user;
  std::optional<std::string> token;
  std::optional<std::string> note;
  bool operator==(const Login&) const = default;
};
struct Note {
  std::string id;
  std::string text;
  bool operator==(const Note&) const = default;
};
struct Event : std::variant<Note, Details> {
  using variant::variant;
};
// An untagged alternative holding an enumeration.
struct Limit {
  std::optional<Status> status;
  bool operator==(const Limit&) const = default;
};
struct LimitOrName : std::variant<std::string, Limit> {
  using variant::variant;
};

// Described beside the type, found by argument-dependent lookup.
struct Pin {
  std::string label;
  std::optional<Status> status;
  bool operator==(const Pin&) const = default;
};
// The parameter is there only to carry the type: it has no name and is never dereferenced. The
// function has to live in Pin's own namespace, since argument-dependent lookup searches the
// namespace of the argument's type. Being outside xjson, it must qualify record and field, which
// the Describe specializations need not do.
inline auto xjson_description(const Pin*) {
  return xjson::record<Pin>("Pin", xjson::field("label", &Pin::label), xjson::field("status", &Pin::status));
}

// Members named after C++ keywords, and an enumeration shown under names of its own.
enum class Mode { Light, Dark };
struct Keyworded {
  std::string type_;
  std::optional<Mode> mode;
  bool operator==(const Keyworded&) const = default;
};

}  // namespace xjson_test

using namespace xjson_test;

// Specializations of an xjson template cannot be written inside xjson_test, so they sit at global
// scope, and each must be declared before anything instantiates Describe for that type. Their
// bodies look names up in xjson, which is why enumeration, record and field appear unqualified.
// The first list holds the JSON names and shown_as the names for debug text: Mode::Dark is "DARK"
// in JSON and Dark in debug output.
template <>
struct xjson::Describe<Mode> {
  static auto description() {
    return enumeration<Mode>("Mode", {{Mode::Light, "LIGHT"}, {Mode::Dark, "DARK"}})
        .shown_as({{Mode::Light, "Light"}, {Mode::Dark, "Dark"}});
  }
};
// member_field takes the C++ member name and derives the key from it: type_ is read and written as
// "type", while debug text keeps type_. A name without a trailing underscore, such as mode, is
// used as it is.
template <>
struct xjson::Describe<Keyworded> {
  static auto description() {
    return record<Keyworded>("Keyworded", member_field("type_", &Keyworded::type_),
                             member_field("mode", &Keyworded::mode));
  }
};

template <>
struct xjson::Describe<Status> {
  static auto description() {
    return enumeration<Status>(
        "Status", {{Status::Completed, "completed"}, {Status::InProgress, "in_progress"}, {Status::Failed, "failed"}});
  }
};
template <>
struct xjson::Describe<Details> {
  static auto description() { return record<Details>("Details", field("reason", &Details::reason)); }
};
template <>
struct xjson::Describe<Usage> {
  static auto description() {
    return record<Usage>("Usage", field("input_tokens", &Usage::input_tokens),
                         field("cached_tokens", &Usage::cached_tokens));
  }
};
// The order of the fields matters beyond reading style. It is the element order of the array form,
// the order in which members are written, and the order in which missing fields are reported, so
// an object lacking both id and model complains about id.
template <>
struct xjson::Describe<Reply> {
  static auto description() {
    return record<Reply>("Reply", field("id", &Reply::id), field("instructions", &Reply::instructions),
                         field("model", &Reply::model), field("created_at", &Reply::created_at),
                         field("temperature", &Reply::temperature), field("status", &Reply::status),
                         field("usage", &Reply::usage), field("metadata", &Reply::metadata),
                         field("level", &Reply::level), field("extra", &Reply::extra));
  }
};
template <>
struct xjson::Describe<Settings> {
  static auto description() {
    // camel_case changes the JSON keys and the names in missing-field errors, so display_name
    // becomes displayName. Debug text still shows the names given here.
    return record<Settings>("Settings", field("display_name", &Settings::display_name),
                            field("font_size", &Settings::font_size).or_default())
        .camel_case();
  }
};
template <>
struct xjson::Describe<Message> {
  static auto description() {
    return record<Message>("Message", field("id", &Message::id), field("text", &Message::text));
  }
};
template <>
struct xjson::Describe<Call> {
  static auto description() {
    return record<Call>("Call", field("name", &Call::name), field("arguments", &Call::arguments));
  }
};
template <>
struct xjson::Describe<Done> {
  static auto description() { return record<Done>("Done"); }
};
template <>
struct xjson::Describe<Item> {
  // The names correspond by position to Item's variant alternatives: "message" is index 0, "call"
  // index 1 and "done" index 2.
  static auto description() { return tagged_union<Item>("Item", "type", {"message", "call", "done"}); }
};
template <>
struct xjson::Describe<Attribute> {
  static auto description() { return untagged_union<Attribute>("Attribute"); }
};

template <>
struct xjson::Describe<Block> {
  static auto description() {
    // Each pair gives the JSON key and then the name for debug text, again matched by position.
    // The third alternative is written under "urlContext" but shown as Url. Position is the only
    // thing that separates the second and third alternatives, whose C++ types are identical.
    return keyed_union<Block>("Block", {{"text", "Text"}, {"googleSearch", "GoogleSearch"}, {"urlContext", "Url"}});
  }
};
template <>
struct xjson::Describe<Span> {
  static auto description() {
    return record<Span>("Span", field("start", &Span::start), field("end", &Span::end), field("label", &Span::label))
        .trailing_optional();
  }
};
template <>
struct xjson::Describe<Login> {
  static auto description() {
    // The three settings act on different outputs. redacted hides a present token in debug text
    // and in to_redacted_string but not in to_string; null_when_absent writes "note":null instead
    // of leaving the key out; shown_as renames note to remark in debug text while the JSON key
    // stays "note".
    return record<Login>("Login", field("user", &Login::user), field("token", &Login::token).redacted(),
                         field("note", &Login::note).null_when_absent().shown_as("remark"));
  }
};
template <>
struct xjson::Describe<Note> {
  static auto description() {
    // variant_of changes how errors name the record: a wrong array length is reported against
    // "struct variant Event::Note" rather than "struct Note".
    return record<Note>("Note", field("id", &Note::id), field("text", &Note::text)).variant_of("Event");
  }
};
template <>
struct xjson::Describe<Event> {
  // The JSON tag "stop" and the shown name Stop both belong to the Details alternative. Debug text
  // puts that name around the whole record, giving Stop(Details { ... }), whereas a Note is shown
  // without a wrapper.
  static auto description() { return tagged_union<Event>("Event", "type", {"note", "stop"}).wrapping({"", "Stop"}); }
};
template <>
struct xjson::Describe<Limit> {
  static auto description() { return record<Limit>("Limit", field("status", &Limit::status)); }
};
template <>
struct xjson::Describe<LimitOrName> {
  static auto description() { return untagged_union<LimitOrName>("LimitOrName"); }
};

namespace xjson_test {
namespace {

// Holds the required members of Reply without the enclosing braces, so a test can append further
// members before closing the object. Appending a key already present here, such as "usage",
// deliberately produces a duplicate.
const std::string kReplyBase = R"("id":"r1","model":"m","usage":[],"metadata":{})";

// Returns "<accepted>" when the text is read successfully, so a case that wrongly passes shows up
// as a plain string mismatch instead of an access to an error that isn't there.
template <typename T>
std::string error_of(std::string_view text) {
  auto result = xjson::from_str<T>(text);
  return result ? std::string("<accepted>") : result.error().message();
}

// Errors of nested records carry the position of the failing node; strip it to compare texts.
std::string without_position(std::string text) {
  auto at = text.find(" at line ");
  return at == std::string::npos ? text : text.substr(0, at);
}

struct Case {
  std::string text;
  std::string error;
};

// Checks which complaint wins as well as its wording. A repeated key is an error even when the
// first value was null, and the second "usage" is rejected as a duplicate before its -1 is
// examined. The numeric cases sit just past or well past a limit: 9223372036854775808 is one more
// than the largest int64_t, and 300 exceeds the 255 a uint8_t can hold. A number written 1.0 is
// not taken as an integer.
TEST(Record, RejectsWithTheFixedTexts) {
  const Case cases[] = {
      {R"({"id":"a","id":"b","model":"m","usage":[],"metadata":{}})", "duplicate field `id`"},
      {"{" + kReplyBase + R"(,"instructions":null,"instructions":"x"})", "duplicate field `instructions`"},
      {R"({"created_at":1})", "missing field `id`"},
      {R"({"id":"a","created_at":1})", "missing field `model`"},
      {R"({"id":null,"model":"m","usage":[],"metadata":{}})", "invalid type: null, expected a string"},
      {R"({"id":5,"model":"m","usage":[],"metadata":{}})", "invalid type: integer `5`, expected a string"},
      {"{" + kReplyBase + R"(,"usage":[{"input_tokens":-1}]})", "duplicate field `usage`"},
      {R"({"id":"a","model":"m","metadata":{},"usage":[{"input_tokens":-1}]})",
       "invalid value: integer `-1`, expected u64"},
      {R"({"id":"a","model":"m","metadata":{},"usage":[{"input_tokens":1.0}]})",
       "invalid type: floating point `1.0`, expected u64"},
      {R"({"id":"a","model":"m","metadata":{},"usage":[{"input_tokens":"5"}]})",
       "invalid type: string \"5\", expected u64"},
      {"{" + kReplyBase + R"(,"level":300})", "invalid value: integer `300`, expected u8"},
      {"{" + kReplyBase + R"(,"created_at":9223372036854775808})",
       "invalid value: integer `9223372036854775808`, expected i64"},
      {"{" + kReplyBase + R"(,"created_at":1.5})", "invalid type: floating point `1.5`, expected i64"},
      {"{" + kReplyBase + R"(,"temperature":"hot"})", "invalid type: string \"hot\", expected f32"},
      {R"({"id":"a","model":"m","usage":{},"metadata":{}})", "invalid type: map, expected a sequence"},
      {R"({"id":"a","model":"m","usage":[],"metadata":[]})", "invalid type: sequence, expected a map"},
      {R"("text")", "invalid type: string \"text\", expected struct Reply"},
      {"{" + kReplyBase + R"(,"status":"done"})",
       "unknown variant `done`, expected one of `completed`, `in_progress`, `failed`"},
      {"{" + kReplyBase + R"(,"status":{"completed":1}})", "invalid type: integer `1`, expected unit"},
      // The one key names the value and is read first, whatever the member holds.
      {"{" + kReplyBase + R"(,"status":{"done":1}})",
       "unknown variant `done`, expected one of `completed`, `in_progress`, `failed`"},
      {"{" + kReplyBase + R"(,"status":{"completed":null,"failed":null}})",
       "invalid value: map, expected map with a single key"},
      {"{" + kReplyBase + R"(,"status":true})", "invalid type: boolean `true`, expected string or map"},
  };
  for (const auto& c : cases) EXPECT_EQ(without_position(error_of<Reply>(c.text)), c.error) << c.text;
}

TEST(Record, TopLevelRecordErrorsCarryTheirPosition) {
  EXPECT_EQ(error_of<Reply>(R"({"created_at":1})"), "missing field `id` at line 1 column 16");
  EXPECT_EQ(error_of<Reply>("{\"id\":\n7}"), "invalid type: integer `7`, expected a string at line 2 column 1");
  EXPECT_EQ(error_of<Reply>("{\"id\":\"a\"} x"), "trailing characters at line 1 column 12");
}

// The noisy text repeats the undeclared key "x"; only declared keys are checked for duplicates.
// Null for an optional member, including the free-form extra, must give the same value as leaving
// the key out.
TEST(Record, SkipsUndeclaredKeysAndTreatsNullAsAbsent) {
  auto plain = xjson::from_str<Reply>("{" + kReplyBase + "}");
  auto noisy = xjson::from_str<Reply>(
      "{" + kReplyBase + R"(,"x":[{"a":[[{"b":null}]]}],"x":1,"instructions":null,"status":null,"extra":null})");
  ASSERT_TRUE(plain) << plain.error().message();
  ASSERT_TRUE(noisy) << noisy.error().message();
  EXPECT_EQ(*plain, *noisy);
  EXPECT_FALSE(noisy->instructions);
}

// An integer literal is accepted for a float, and a unit enumeration value may be written as an
// object whose single member holds {}. A repeated key inside a map is no error, unlike one in a
// record: the later "2" replaces "1". Members of extra are written back in input order, z before
// a.
TEST(Record, ReadsScalarsAndEnumerationForms) {
  auto reply = xjson::from_str<Reply>(
      R"({"temperature":1,"id":"a","model":"m","usage":[{"input_tokens":3,"cached_tokens":2}],"metadata":{"k":"1","k":"2"},)"
      R"("status":{"in_progress":{}},"created_at":-5,"extra":{"z":[1,"two",null],"a":1.5}})");
  ASSERT_TRUE(reply) << reply.error().message();
  EXPECT_EQ(reply->temperature, 1.0f);
  EXPECT_EQ(reply->status, Status::InProgress);
  EXPECT_EQ(reply->created_at, -5);
  EXPECT_EQ(reply->metadata.at("k"), "2");
  EXPECT_EQ(reply->usage, (std::vector<Usage>{{3, 2}}));
  EXPECT_EQ(xjson::to_string(*reply->extra), R"({"z":[1,"two",null],"a":1.5})");
}

TEST(Record, ArrayFormHoldsFieldsInDeclaredOrder) {
  EXPECT_EQ(xjson::from_str<Details>(R"(["max_tokens"])").value(),
            xjson::from_str<Details>(R"({"reason":"max_tokens"})").value());
  EXPECT_EQ(error_of<Details>("[]"), "invalid length 0, expected struct Details with 1 element at line 1 column 2");
  EXPECT_EQ(error_of<Details>(R"(["a","b"])"), "invalid length 2, expected 1 element in sequence at line 1 column 9");
  // The optional cached_tokens still counts in the array form, so one element is too few and an
  // explicit null is needed. Only a record described with trailing_optional relaxes this.
  EXPECT_EQ(without_position(error_of<Usage>("[1]")), "invalid length 1, expected struct Usage with 2 elements");
  EXPECT_EQ(xjson::from_str<Usage>("[1,null]").value(), (Usage{1, std::nullopt}));
}

// Uses values that are easy to lose: a quote and a newline needing escapes, a UTF-8 letter, the
// largest uint64_t, which a double cannot hold exactly, and 0.7f, which has to return as the same
// float. Comparing the second text with the first also checks that writing is stable.
TEST(Record, RoundTripsThroughItsDescription) {
  Reply reply;
  reply.id = "r\"1\n";
  reply.model = "m\xc3\xa9";
  reply.created_at = -3;
  reply.temperature = 0.7f;
  reply.status = Status::Failed;
  reply.usage = {{1, std::nullopt}, {18446744073709551615ull, 4}};
  reply.metadata = {{"a", "b"}};
  reply.extra = xjson::from_str<xjson::JsonValue>(R"([{"k":1,"k":2},-1,0.5])").value();
  std::string text = xjson::to_string(reply);
  auto back = xjson::from_str<Reply>(text);
  ASSERT_TRUE(back) << back.error().message() << " in " << text;
  EXPECT_EQ(*back, reply);
  EXPECT_EQ(xjson::to_string(*back), text);
  EXPECT_EQ(text.find("instructions"), std::string::npos);  // absent optionals are left out
}

TEST(Record, CamelCaseKeysAndDefaults) {
  auto settings = xjson::from_str<Settings>(R"({"displayName":"x"})");
  ASSERT_TRUE(settings) << settings.error().message();
  EXPECT_EQ(settings->font_size, 14u);
  EXPECT_EQ(xjson::to_string(Settings{"y", 12}), R"({"displayName":"y","fontSize":12})");
  // With camel-case keys, display_name is just an undeclared key and is skipped, so the failure is
  // the missing displayName, reported at the closing brace in column 20.
  EXPECT_EQ(error_of<Settings>(R"({"display_name":"x"})"), "missing field `displayName` at line 1 column 20");
  EXPECT_EQ(xjson::debug_text(Settings{"y", 12}), "Settings { display_name: \"y\", font_size: 12 }");
}

// Omission works only from the end. To set label without end, a null must hold end's place, as in
// [3,null,"x"]. The start element is never optional, and the error for an empty array still counts
// all three fields.
TEST(Record, TrailingOptionalFieldsMayBeLeftOutOfTheArrayForm) {
  EXPECT_EQ(xjson::from_str<Span>("[3]").value(), (Span{3, std::nullopt, std::nullopt}));
  EXPECT_EQ(xjson::from_str<Span>("[3,4]").value(), (Span{3, 4, std::nullopt}));
  EXPECT_EQ(xjson::from_str<Span>(R"([3,null,"x"])").value(), (Span{3, std::nullopt, "x"}));
  EXPECT_EQ(without_position(error_of<Span>("[]")), "invalid length 0, expected struct Span with 3 elements");
  EXPECT_EQ(without_position(error_of<Span>(R"([3,4,"x",5])")), "invalid length 4, expected 3 elements in sequence");
}

// Blocks are built with std::in_place_index because a map alone would not tell which of the two
// map alternatives is meant. An empty map still writes its key, as {"googleSearch":{}}, so the
// choice of alternative is not lost.
TEST(KeyedUnion, WritesOneMemberNamedByThePositionOfItsAlternative) {
  EXPECT_EQ(xjson::to_string(Block{std::in_place_index<0>, "hi"}), R"({"text":"hi"})");
  EXPECT_EQ(xjson::to_string(Block{std::in_place_index<1>}), R"({"googleSearch":{}})");
  Block url{std::in_place_index<2>, std::map<std::string, std::string>{{"a", "b"}}};
  EXPECT_EQ(xjson::to_string(url), R"({"urlContext":{"a":"b"}})");
  EXPECT_EQ(xjson::debug_text(url), R"(Url({"a": "b"}))");
  EXPECT_EQ(
      xjson::to_string(std::vector<Block>{Block{std::in_place_index<0>, "a"}, Block{std::in_place_index<0>, "b"}}),
      R"([{"text":"a"},{"text":"b"}])");
}

TEST(Record, KeywordMembersDropTheirUnderscoreInJsonOnly) {
  Keyworded value = xjson::from_str<Keyworded>(R"({"type": "a", "mode": "DARK"})").value();
  EXPECT_EQ(value, (Keyworded{"a", Mode::Dark}));
  EXPECT_EQ(xjson::to_string(value), R"({"type":"a","mode":"DARK"})");
  EXPECT_EQ(xjson::debug_text(value), "Keyworded { type_: \"a\", mode: Some(Dark) }");
  EXPECT_EQ(xjson::from_str<Keyworded>(R"({"type_": "a"})").error().message(),
            "missing field `type` at line 1 column 14");
  // Shown names are not accepted as input: "Dark" is refused although debug text prints it. With
  // two variants the message joins them with "or"; with three it says "expected one of".
  EXPECT_EQ(xjson::from_str<Mode>(R"("Dark")").error().message(),
            "unknown variant `Dark`, expected `LIGHT` or `DARK` at line 1 column 6");
}

TEST(Record, DebugTextNamesTypeAndFields) {
  Usage usage{3, std::nullopt};
  EXPECT_EQ(xjson::debug_text(usage), "Usage { input_tokens: 3, cached_tokens: None }");
  Item item = Call{"f", "{\"a\":1}"};
  EXPECT_EQ(xjson::debug_text(item), "Call { name: \"f\", arguments: Some(\"{\\\"a\\\":1}\") }");
  EXPECT_EQ(xjson::debug_text(std::optional<Status>(Status::InProgress)), "Some(InProgress)");
  EXPECT_EQ(xjson::debug_text(Done{}), "Done");
}

// The tag may come after the members it governs, so the alternative cannot be fixed until the
// whole object has been looked through. Extra members are skipped even for Done, which has no
// fields.
TEST(TaggedUnion, TagMayStandAnywhere) {
  auto first = xjson::from_str<Item>(R"({"type":"message","id":"1","text":"hi"})");
  auto last = xjson::from_str<Item>(R"({"id":"1","text":"hi","type":"message"})");
  ASSERT_TRUE(first);
  ASSERT_TRUE(last);
  EXPECT_EQ(static_cast<const Item::variant&>(*first), static_cast<const Item::variant&>(*last));
  EXPECT_EQ(std::get<Message>(*first).text, "hi");
  auto done = xjson::from_str<Item>(R"({"type":"done","anything":[1,2]})");
  ASSERT_TRUE(done);
  EXPECT_EQ(done->index(), 2u);
}

// Compares complete messages, without stripping positions. Errors about the tag itself point into
// the text: the repeated tag ends at column 28. Errors from the chosen record have no position at
// the top level. In the array form the tag is not counted, so ["done",1] has length 1 and ["call"]
// length 0.
TEST(TaggedUnion, TopLevelTagErrorsCarryPositionVariantErrorsDoNot) {
  const Case cases[] = {
      {R"({"id":"1"})", "missing field `type` at line 1 column 10"},
      {R"({"type":"call","type":"call","name":"f"})", "duplicate field `type` at line 1 column 28"},
      {R"({"type":"img"})", "unknown variant `img`, expected one of `message`, `call`, `done` at line 1 column 13"},
      {R"({"type":1})", "invalid type: integer `1`, expected variant identifier at line 1 column 9"},
      {R"("call")", "invalid type: string \"call\", expected internally tagged enum Item at line 1 column 6"},
      {"[]", "missing field `type` at line 1 column 2"},
      {R"({"type":"call"})", "missing field `name`"},
      {R"({"type":"call","name":"f","name":"g"})", "duplicate field `name`"},
      {R"({"type":"message","id":1,"text":""})", "invalid type: integer `1`, expected a string"},
      {R"(["done",1])", "invalid length 1, expected 0 elements in sequence"},
      {R"(["call"])", "invalid length 0, expected struct Call with 2 elements"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of<Item>(c.text), c.error) << c.text;
}

// Inside a vector a numeric tag selects the alternative by index, so 1 gives a Call and 3 is out
// of range for three alternatives. At the top level the same numeric tag is an invalid type.
TEST(TaggedUnion, NestedTagsByIndexAndArrayForm) {
  using Items = std::vector<Item>;
  auto items = xjson::from_str<Items>(R"([{"type":1,"name":"f"},["message","1","hi"],["done"]])");
  ASSERT_TRUE(items) << items.error().message();
  EXPECT_EQ(std::get<Call>((*items)[0]).name, "f");
  EXPECT_EQ(std::get<Message>((*items)[1]).id, "1");
  EXPECT_EQ(without_position(error_of<Items>(R"([{"type":3}])")),
            "invalid value: integer `3`, expected variant index 0 <= i < 3");
  EXPECT_EQ(without_position(error_of<Items>(R"([{"type":null}])")), "invalid type: null, expected variant identifier");
  EXPECT_EQ(without_position(error_of<Items>(R"([{"type":"x"}])")),
            "unknown variant `x`, expected one of `message`, `call`, `done`");
}

using Items = std::vector<Item>;

TEST(TaggedUnion, RoundTripsWithTagFirst) {
  Items items;
  items.push_back(Message{"1", "hi"});
  items.push_back(Call{"f", std::nullopt});
  items.push_back(Done{});
  std::string text = xjson::to_string(items);
  EXPECT_EQ(text, R"([{"type":"message","id":"1","text":"hi"},{"type":"call","name":"f"},{"type":"done"}])");
  auto back = xjson::from_str<Items>(text);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 3u);
  EXPECT_EQ(std::get<Call>((*back)[1]), (Call{"f", std::nullopt}));
}

TEST(UntaggedUnion, TakesTheFirstAlternativeThatReads) {
  EXPECT_EQ(std::get<std::string>(xjson::from_str<Attribute>(R"("a")").value()), "a");
  EXPECT_EQ(std::get<double>(xjson::from_str<Attribute>("2").value()), 2.0);
  EXPECT_EQ(std::get<bool>(xjson::from_str<Attribute>("true").value()), true);
  EXPECT_EQ(error_of<Attribute>("[1]"), "data did not match any variant of untagged enum Attribute at line 1 column 3");
  EXPECT_EQ(xjson::to_string(Attribute{1.5}), "1.5");
}

// An absent token is simply left out, or shown as None, so redacted output still reveals whether a
// credential was present. to_string writes the token in full, so text meant for logs has to come
// from to_redacted_string.
TEST(Record, NullWhenAbsentRedactedAndRenamedFields) {
  EXPECT_EQ(xjson::to_string(Login{"u", std::nullopt, std::nullopt}), R"({"user":"u","note":null})");
  EXPECT_EQ(xjson::to_string(Login{"u", "secret", "n"}), R"({"user":"u","token":"secret","note":"n"})");
  EXPECT_EQ(xjson::debug_text(Login{"u", "secret", std::nullopt}),
            "Login { user: \"u\", token: <redacted>, remark: None }");
  EXPECT_EQ(xjson::debug_text(Login{"u", std::nullopt, std::nullopt}),
            "Login { user: \"u\", token: None, remark: None }");
  // The text to log hides the credential as the diagnostic text does.
  EXPECT_EQ(xjson::to_redacted_string(Login{"u", "secret", "n"}), R"({"user":"u","token":"<redacted>","note":"n"})");
  EXPECT_EQ(xjson::to_redacted_string(Login{"u", std::nullopt, std::nullopt}), R"({"user":"u","note":null})");
}

TEST(TaggedUnion, InlineVariantsAreDescribedAsStructVariantsAndWrappingOnesShowTheirName) {
  EXPECT_EQ(without_position(error_of<Event>(R"(["note","1"])")),
            "invalid length 1, expected struct variant Event::Note with 2 elements");
  EXPECT_EQ(without_position(error_of<Event>(R"(["stop"])")),
            "invalid length 0, expected struct Details with 1 element");
  EXPECT_EQ(xjson::debug_text(Event{Details{"end"}}), "Stop(Details { reason: \"end\" })");
  EXPECT_EQ(xjson::debug_text(Event{Note{"1", "hi"}}), "Note { id: \"1\", text: \"hi\" }");
}

// The object {"failed":{}} is accepted when Limit is read on its own but makes the alternative
// fail inside LimitOrName. As no other alternative fits an object, the caller sees the general
// no-match message instead of the underlying reason.
TEST(UntaggedUnion, AnEnumerationInsideAnAlternativeTakesOnlyNullAsItsMembersValue) {
  EXPECT_EQ(std::get<Limit>(xjson::from_str<LimitOrName>(R"({"status":{"failed":null}})").value()).status,
            Status::Failed);
  EXPECT_EQ(without_position(error_of<LimitOrName>(R"({"status":{"failed":{}}})")),
            "data did not match any variant of untagged enum LimitOrName");
  EXPECT_EQ(xjson::from_str<Limit>(R"({"status":{"failed":{}}})").value().status, Status::Failed);
}

TEST(Record, ADescriptionBesideTheTypeIsFoundByLookup) {
  EXPECT_EQ(xjson::from_str<Pin>(R"({"label":"a","status":"failed"})").value(), (Pin{"a", Status::Failed}));
  EXPECT_EQ(xjson::to_string(Pin{"b", std::nullopt}), R"({"label":"b"})");
  EXPECT_EQ(error_of<Pin>("{}"), "missing field `label` at line 1 column 2");
}

// A parsed document keeps enough position information for from_document to report the same message
// as from_str. In the last check the document is a temporary that lives until the end of the full
// expression, so decoding and reading id must stay within that one statement.
TEST(Document, DecodesTheRootOfAParsedTextWithItsPositions) {
  const std::string text = R"({"type":"img"})";
  auto doc = xjson::parse(text);
  ASSERT_TRUE(doc);
  auto item = xjson::from_document<Item>(*doc);
  ASSERT_FALSE(item);
  EXPECT_EQ(item.error().message(), error_of<Item>(text));
  EXPECT_EQ(
      std::get<Message>(xjson::from_document<Item>(*xjson::parse(R"({"type":"message","id":"1","text":""})")).value())
          .id,
      "1");
}

// Reading straight from the text gives what decoding the parsed text gives, or refuses, so that
// the tree reads it; the ordinary shapes of every kind of description are read straight.
template <typename T>
std::string read_straight(std::string_view text) {
  xjson::TextReader in(text);
  T out{};
  // Both steps are needed: read_value stops after one value, and finish rejects text left behind
  // it, as in "{...} x". Results are compared as debug text so that one helper serves types with
  // no operator==.
  if (!xjson::read_value(in, out) || !in.finish()) return "<refused>";
  return xjson::debug_text(out);
}
template <typename T>
std::string decoded(std::string_view text) {
  auto value = xjson::parse(text).and_then([](const xjson::Document& doc) { return xjson::from_document<T>(doc); });
  return value ? xjson::debug_text(*value) : "<error>";
}

// For accepted texts the direct result must equal the decoded one. For refused Reply texts
// from_str must succeed exactly when the tree does, so refusal on the fast path never decides the
// outcome. Refusals include input that is malformed, such as 01 or a lone surrogate, out of range,
// such as 1e999 or level 256, or merely left to the other path. The last two Reply cases pin the
// nesting limit: 126 arrays inside the object make 127 levels and are read, one more is refused.
TEST(TextReader, ReadsWhatTheTreeDecodesAndRefusesTheRest) {
  struct Case {
    std::string text;
    bool read;  // read straight, not left to the tree
  };
  const std::vector<Case> replies = {
      {"{" + kReplyBase + "}", true},
      {R"( {"metadata":{"a":"x","a":"y"},"model":"m","id":"r\u00e9\ud83d\ude00","usage":[{"input_tokens":3}],)"
       R"("status":"in_progress","created_at":-9223372036854775808,"temperature":1e2,"level":255,)"
       R"("extra":{"k":[1,-2,3.5,true,null,"\n"],"k":{}},"skipped":[{"deep":[[[]]]}]} )",
       true},
      {"{" + kReplyBase + R"(,"status":{"failed":null}})", true},
      {"{" + kReplyBase + R"(,"status":{"failed":{}}})", true},
      {R"(["r1",null,"m",null,null,null,[],{},null,null])", true},
      {R"(["r1",null,"m",null,null,null,[],{}])", false},
      {"{" + kReplyBase + R"(,"usage":[{"input_tokens":1}],"usage":[]})", false},
      {"{" + kReplyBase + R"(,"level":256})", false},
      {"{" + kReplyBase + R"(,"created_at":1.5})", false},
      {"{" + kReplyBase + R"(,"status":{"done":null}})", false},
      {"{" + kReplyBase + R"(,"status":{"failed":null,"completed":null}})", false},
      {"{" + kReplyBase + R"(,"extra":[1,]})", false},
      {"{" + kReplyBase + R"(,"extra":"\x"})", false},
      {"{" + kReplyBase + R"(,"extra":"\ud800"})", false},
      {"{" + kReplyBase + R"(,"extra":1e999})", false},
      {"{" + kReplyBase + R"(,"extra":01})", false},
      {"{" + kReplyBase + "} x", false},
      {"{" + kReplyBase + ",}", false},
      {R"({"id":"r1","usage":[],"metadata":{}})", false},
      {"{" + kReplyBase + R"(,"skipped":)" + std::string(126, '[') + std::string(126, ']') + "}", true},
      {"{" + kReplyBase + R"(,"skipped":)" + std::string(127, '[') + std::string(127, ']') + "}", false},
  };
  for (const auto& [text, read] : replies) {
    std::string straight = read_straight<Reply>(text);
    EXPECT_EQ(straight != "<refused>", read) << text;
    if (read) {
      EXPECT_EQ(straight, decoded<Reply>(text)) << text;
    } else {
      EXPECT_EQ(xjson::from_str<Reply>(text).has_value(), decoded<Reply>(text) != "<error>") << text;
    }
  }
  // A tag that comes second is still read directly, but a second tag is refused even after the
  // record's members are complete, and so is a numeric one.
  const std::vector<Case> items = {
      {R"({"type":"message","id":"1","text":"hi"})", true},
      {R"({"id":"1","type":"message","text":"hi"})", true},
      {R"(["call","f",null])", true},
      {R"({"type":"done","anything":[1]})", true},
      {R"({"type":"message","id":"1","text":"hi","type":"call"})", false},
      {R"({"id":"1","type":"message","text":"hi","type":"message"})", false},
      {R"({"type":"img"})", false},
      {R"({"type":2,"name":"f"})", false},
  };
  for (const auto& [text, read] : items) {
    std::string straight = read_straight<Item>(text);
    EXPECT_EQ(straight != "<refused>", read) << text;
    if (read) {
      EXPECT_EQ(straight, decoded<Item>(text)) << text;
    }
  }
  // Alternatives are tried from the same place; inside one, an enumeration's member is null only.
  for (std::string_view text : {R"("name")", R"({"status":{"failed":null}})"}) {
    EXPECT_EQ(read_straight<LimitOrName>(text), decoded<LimitOrName>(text)) << text;
    EXPECT_NE(read_straight<LimitOrName>(text), "<refused>") << text;
  }
  EXPECT_EQ(read_straight<LimitOrName>(R"({"status":{"failed":{}}})"), "<refused>");
  EXPECT_EQ(read_straight<Attribute>("2.5"), decoded<Attribute>("2.5"));
  EXPECT_EQ(read_straight<Span>("[1]"), decoded<Span>("[1]"));
  EXPECT_EQ(read_straight<Span>("[1,2,\"a\",3]"), "<refused>");
}

// A reader of many texts hands each the same room to unescape in: every text keeps its own
// strings, whether the one before was longer, escaped or not.
TEST(TextReader, TextsReadWithOneScratchKeepTheirOwnStrings) {
  xjson::TextScratch scratch;
  // The order is deliberate: a long escaped text is followed by a very short one, so leftover
  // characters in the shared scratch would show. The third text escapes a letter of the key, which
  // must still match "reason", while its value needs no unescaping. The last one joins a surrogate
  // pair into a single four-byte UTF-8 character.
  const std::vector<std::pair<std::string, std::string>> texts = {
      {R"({"reason":"a long \"quoted\" reason with \u00e9scapes and a line\n"})",
       "a long \"quoted\" reason with \xc3\xa9scapes and a line\n"},
      {R"({"reason":"\"s"})", "\"s"},
      {R"({"re\u0061son":"plain"})", "plain"},
      {R"({"reason":"\\\/\b\f\r\t"})", "\\/\b\f\r\t"},
      {R"({"reason":"\ud83d\ude00!"})", "\xf0\x9f\x98\x80!"},
  };
  for (const auto& [text, reason] : texts) {
    auto details = xjson::from_str<Details>(text, scratch);
    ASSERT_TRUE(details) << text;
    EXPECT_EQ(details->reason, reason) << text;
  }
}

}  // namespace
}  // namespace xjson_test
