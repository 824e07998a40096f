// Strict decoding of a large record (a reply with thousands of output items) straight into its
// described C++ types, against nlohmann::json::parse of the same text into its DOM. Prints the
// ratio.
#include <benchmark/benchmark.h>

#include "common/bench_ratio.h"

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "xjson/xjson.h"

namespace bench {
struct Annotation {
  std::string url;
  std::uint64_t start_index = 0;
  std::uint64_t end_index = 0;
};
struct OutputText {
  std::string text;
  std::vector<Annotation> annotations;
};
struct Message {
  std::string id;
  std::string role;
  std::string status;
  std::vector<OutputText> content;
};
// The text gives each call a "status" as well; there is no member for it, so a decoded call does
// not keep it.
struct FunctionCall {
  std::string id;
  std::string name;
  std::string arguments;
  std::optional<std::string> call_id;
};
// A type of its own, so that Describe can be specialised for it by name; the inherited
// constructors let it be made from either alternative. The order of the alternatives matters to
// the tags in its description.
struct OutputItem : std::variant<Message, FunctionCall> {
  using variant::variant;
};
struct Usage {
  std::uint64_t input_tokens = 0;
  std::uint64_t output_tokens = 0;
  // Optional because the text carries null here.
  std::optional<std::uint64_t> reasoning_tokens;
};
struct Reply {
  std::string id;
  std::int64_t created_at = 0;
  std::string model;
  std::optional<float> temperature;
  std::optional<double> top_p;
  std::vector<OutputItem> output;
  std::map<std::string, std::string> metadata;
  Usage usage;
};
}  // namespace bench

using namespace bench;

// These specialisations stand at global scope, outside bench, because a template may only be
// specialised in a namespace that encloses it. They must also come before the decode of Reply
// below, which needs them, and their deduced return types, already defined.
template <>
struct xjson::Describe<Annotation> {
  static auto description() {
    return record<Annotation>("Annotation", field("url", &Annotation::url),
                              field("start_index", &Annotation::start_index),
                              field("end_index", &Annotation::end_index));
  }
};
template <>
struct xjson::Describe<OutputText> {
  static auto description() {
    return record<OutputText>("OutputText", field("text", &OutputText::text),
                              field("annotations", &OutputText::annotations));
  }
};
template <>
struct xjson::Describe<Message> {
  static auto description() {
    return record<Message>("Message", field("id", &Message::id), field("role", &Message::role),
                           field("status", &Message::status), field("content", &Message::content));
  }
};
template <>
struct xjson::Describe<FunctionCall> {
  static auto description() {
    return record<FunctionCall>("FunctionCall", field("id", &FunctionCall::id), field("name", &FunctionCall::name),
                                field("arguments", &FunctionCall::arguments), field("call_id", &FunctionCall::call_id));
  }
};
// The tags are listed in the order of the variant's alternatives: "message" for Message,
// "function_call" for FunctionCall. Reordering one list means reordering the other.
template <>
struct xjson::Describe<OutputItem> {
  static auto description() { return tagged_union<OutputItem>("OutputItem", "type", {"message", "function_call"}); }
};
template <>
struct xjson::Describe<Usage> {
  static auto description() {
    return record<Usage>("Usage", field("input_tokens", &Usage::input_tokens),
                         field("output_tokens", &Usage::output_tokens),
                         field("reasoning_tokens", &Usage::reasoning_tokens));
  }
};
template <>
struct xjson::Describe<Reply> {
  static auto description() {
    return record<Reply>("Reply", field("id", &Reply::id), field("created_at", &Reply::created_at),
                         field("model", &Reply::model), field("temperature", &Reply::temperature),
                         field("top_p", &Reply::top_p), field("output", &Reply::output),
                         field("metadata", &Reply::metadata), field("usage", &Reply::usage));
  }
};

namespace {

// Built once and returned by reference, so both benchmarks read the very same bytes.
const std::string& reply_text() {
  static const std::string text = [] {
    std::string out =
        R"({"id":"resp_0123","object":"response","created_at":1741476542,"model":"gpt-4o","temperature":0.7,)"
        R"("top_p":1.0,"metadata":{"a":"b","c":"d"},"output":[)";
    // Every fifth item is a function call: 4,000 calls among 16,000 messages. Item 3 is "msg_3"
    // with an annotation from 3 to 13, item 4 is "fc_4" with "call_4".
    for (int i = 0; i < 20000; ++i) {
      // The comma goes before every item but the first, since JSON allows none after the last.
      if (i) out += ",";
      if (i % 5 == 4) {
        out += fmt::format(
            R"({{"type":"function_call","id":"fc_{}","name":"get_weather","arguments":"{{\"city\":\"Z\u00fcrich\"}}","call_id":"call_{}","status":"completed"}})",
            i, i);
      } else {
        out += fmt::format(
            R"({{"id":"msg_{}","type":"message","role":"assistant","status":"completed","content":[{{"type":"output_text","text":"Paragraph {} with caf\u00e9, a \"quote\" and ünïcödé text that runs on for a while.\n","annotations":[{{"url":"https://example.invalid/{}","start_index":{},"end_index":{}}}]}}]}})",
            i, i, i, i, i + 10);
      }
    }
    out += R"(],"usage":{"input_tokens":1234,"output_tokens":5678,"reasoning_tokens":null}})";
    return out;
  }();
  return text;
}

void BM_XjsonDecode(benchmark::State& state) {
  const std::string& text = reply_text();
  for (auto _ : state) {
    // The reply is created and destroyed within the round, as the DOM is in the baseline, so both
    // times include freeing the result.
    auto reply = xjson::from_str<Reply>(text);
    // A failed decode is reported as this benchmark's error, with the decoder's own message.
    if (!reply) state.SkipWithError(reply.error().message().c_str());
    benchmark::DoNotOptimize(reply);
  }
  // Both benchmarks count the bytes of the input text, not of what they build, which makes their
  // throughputs comparable.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_XjsonDecode)->Unit(benchmark::kMillisecond);

void BM_NlohmannParse(benchmark::State& state) {
  const std::string& text = reply_text();
  for (auto _ : state) {
    auto json = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(json);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NlohmannParse)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // This call also builds the text, before any benchmark has started.
  fmt::print("record text: {} bytes\n", reply_text().size());
  return bench_support::run_with_ratios(
      argc, argv, {{"xjson strict decode / nlohmann::json::parse", "BM_XjsonDecode", "BM_NlohmannParse"}});
}
