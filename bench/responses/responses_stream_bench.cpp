// The Responses stream reader over a 20 MB transcript of mixed events (lifecycle events with
// their response objects, output items, content parts, text and reasoning deltas, partial
// images), fed in 8192-byte chunks as the HTTP client reads it: framing, every event checked as
// JSON, the strict decoding of those the reader acts on, and the items passed on. Against the same
// event texts parsed one by one with nlohmann::json::parse and with simdjson's DOM parser (parsing
// alone). Prints both ratios.
#include <benchmark/benchmark.h>

#include "common/bench_ratio.h"

#include <string>
#include <vector>

#include <fmt/format.h>
#include <simdjson.h>
#include <nlohmann/json.hpp>

#include "ai/provider/open_ai/language_model/responses_api/response/response_stream.h"

namespace {

// Generates a synthetic event stream once, then times three readers on it. One reply is written as
// a list of JSON texts and repeated with a changing n until the body reaches the target size; each
// text is kept twice, framed in the body and bare in a list. The stream decoder gets the body in
// chunks and is drained after each, while the two parsers walk the list. All three fetch the
// transcript before their timed loop, so making it is not measured, and they report throughput
// over the same byte count.
constexpr std::size_t kTranscriptBytes = 20u << 20;
// Chunk ends fall anywhere, even inside an escape, so the decoder has to carry an unfinished event
// from one feed to the next.
constexpr std::size_t kChunk = 8192;

// Both arguments are pasted in unescaped: status must need no escaping, and output must already be
// JSON, the items of an array. An empty output gives "output":[]. The JSON's own braces are
// doubled because fmt reads single ones as fields.
std::string response_object(std::string_view status, std::string_view output) {
  return fmt::format(
      R"({{"id":"resp_68a1","object":"response","created_at":1755000000,"status":"{}","background":false,"error":null,)"
      R"("incomplete_details":null,"instructions":"You are a helpful assistant.","max_output_tokens":null,"model":"gpt-4o-2024-08-06",)"
      R"("output":[{}],"parallel_tool_calls":true,"previous_response_id":"resp_68a0","reasoning":{{"effort":null,"summary":null}},)"
      R"("service_tier":"default","store":true,"temperature":1.0,"text":{{"format":{{"type":"text"}},"verbosity":"medium"}},)"
      R"("tool_choice":"auto","tools":[{{"type":"image_generation","background":"auto","output_format":"png","quality":"auto","size":"auto"}},)"
      R"({{"type":"web_search_preview","search_context_size":"medium","user_location":{{"type":"approximate","country":"US"}}}}],)"
      R"("top_p":1.0,"truncation":"disabled","usage":{{"input_tokens":328,"input_tokens_details":{{"cached_tokens":0}},)"
      R"("output_tokens":52,"output_tokens_details":{{"reasoning_tokens":0}},"total_tokens":380}},"user":null,"metadata":{{}}}})",
      status, output);
}

// One reply: its lifecycle, a reasoning summary, a web search, a partial and a final image, and
// a message of 60 text deltas.
std::vector<std::string> reply_events(std::size_t n) {
  std::vector<std::string> events;
  // Numbers the events of one reply from 0. With 10 reasoning and 60 text deltas there are 81, so
  // response.completed carries 80 and the next reply starts at 0 again.
  int seq = 0;
  auto add = [&](std::string event) { events.push_back(std::move(event)); };
  add(fmt::format(R"({{"type":"response.created","sequence_number":{},"response":{}}})", seq++,
                  response_object("in_progress", "")));
  add(fmt::format(R"({{"type":"response.in_progress","sequence_number":{},"response":{}}})", seq++,
                  response_object("in_progress", "")));
  add(fmt::format(
      R"({{"type":"response.output_item.added","sequence_number":{},"output_index":0,"item":{{"id":"rs_1","type":"reasoning","summary":[]}}}})",
      seq++));
  for (int i = 0; i < 10; ++i)
    add(fmt::format(
        R"({{"type":"response.reasoning_summary_text.delta","sequence_number":{},"item_id":"rs_1","output_index":0,"summary_index":0,"delta":"thinking {} "}})",
        seq++, i));
  add(fmt::format(
      R"({{"type":"response.output_item.done","sequence_number":{},"output_index":1,"item":{{"id":"ws_1","type":"web_search_call","status":"completed","action":{{"type":"search","query":"cats {}","sources":[{{"type":"url","url":"https://cats.test"}}]}}}}}})",
      seq++, n));
  // 2048 is a multiple of 4, so the run of letters is well-formed base64 without padding; the same
  // holds for the 4096 of the final image.
  add(fmt::format(
      R"({{"type":"response.image_generation_call.partial_image","sequence_number":{},"output_index":2,"item_id":"ig_1","partial_image_index":0,"partial_image_b64":"{}","size":"1024x1024"}})",
      seq++, std::string(2048, 'A')));
  add(fmt::format(
      R"({{"type":"response.output_item.done","sequence_number":{},"output_index":2,"item":{{"id":"ig_1","type":"image_generation_call","status":"completed","result":"{}","size":"1024x1024","quality":"high","output_format":"png"}}}})",
      seq++, std::string(4096, 'B')));
  add(fmt::format(
      R"({{"type":"response.output_item.added","sequence_number":{},"output_index":3,"item":{{"id":"msg_1","type":"message","status":"in_progress","content":[],"role":"assistant"}}}})",
      seq++));
  add(fmt::format(
      R"({{"type":"response.content_part.added","sequence_number":{},"item_id":"msg_1","output_index":3,"content_index":0,"part":{{"type":"output_text","annotations":[],"logprobs":[],"text":""}}}})",
      seq++));
  // Collects the deltas in their escaped form, so the done event and the finished message can
  // paste it in as it is and decode to the same text the deltas add up to.
  std::string text;
  for (int i = 0; i < 60; ++i) {
    // The doubled backslashes leave JSON escapes in the string, so a reader has to unescape each
    // delta: for n = 0, i = 0 it decodes to word0 café "q" and a space. The number wraps at 97, so
    // n = 50, i = 47 gives word0 again.
    std::string delta = fmt::format("word{} caf\\u00e9 \\\"q\\\" ", (n + i) % 97);
    text += delta;
    add(fmt::format(
        R"({{"type":"response.output_text.delta","sequence_number":{},"item_id":"msg_1","output_index":3,"content_index":0,"delta":"{}","logprobs":[],"obfuscation":"x7"}})",
        seq++, delta));
  }
  add(fmt::format(
      R"({{"type":"response.output_text.done","sequence_number":{},"item_id":"msg_1","output_index":3,"content_index":0,"text":"{}","logprobs":[]}})",
      seq++, text));
  // Used twice, as the item of output_item.done and inside the output of response.completed, so
  // the whole text appears three times after its deltas.
  std::string message = fmt::format(
      R"({{"id":"msg_1","type":"message","status":"completed","content":[{{"type":"output_text","annotations":[{{"type":"url_citation","end_index":5,"start_index":0,"title":"Cats","url":"https://cats.test"}}],"logprobs":[],"text":"{}"}}],"role":"assistant"}})",
      text);
  add(fmt::format(R"({{"type":"response.output_item.done","sequence_number":{},"output_index":3,"item":{}}})", seq++,
                  message));
  add(fmt::format(R"({{"type":"response.completed","sequence_number":{},"response":{}}})", seq++,
                  response_object("completed", message)));
  return events;
}

struct Transcript {
  std::string body;                 // the reply body as the service frames it
  std::vector<std::string> events;  // the same event texts, one by one
};

const Transcript& transcript() {
  static const Transcript t = [] {
    Transcript out;
    // The last reply is added whole and runs past the target; the extra 64 KiB leaves room for it
    // without moving the body.
    out.body.reserve(kTranscriptBytes + (64u << 10));
    for (std::size_t n = 0; out.body.size() < kTranscriptBytes; ++n) {
      for (auto& event : reply_events(n)) {
        // The event name is the same x throughout and tells a reader nothing; the kind of an event
        // is in the type member of its JSON. The text is copied here first, since the next step
        // moves it away.
        out.body += "event: x\ndata: " + event + "\n\n";
        out.events.push_back(std::move(event));
      }
      // Follows each reply, not just the last, and goes into the body alone: it is not JSON, and
      // the parsers would fail on it.
      out.body += "data: [DONE]\n\n";
    }
    return out;
  }();
  return t;
}

void BM_ResponsesReader(benchmark::State& state) {
  const std::string& body = transcript().body;
  std::size_t errors = 0;
  for (auto _ : state) {
    // A new decoder per iteration, so no state left from the previous pass over the body carries
    // into this one.
    ai::provider::open_ai::responses_api::ResponseStreamDecoder decoder;
    std::size_t items = 0;
    auto drain = [&] {
      // Takes items until the decoder has none ready, which after a chunk means it needs more
      // input. A ready item may hold an error; it is counted and the loop goes on.
      for (auto item = decoder.next(); item.is_ready(); item = decoder.next()) {
        ++items;
        errors += !item.value();
      }
    };
    // substr cuts the last chunk to what is left of the body.
    for (std::size_t at = 0; at < body.size(); at += kChunk) {
      decoder.feed(std::string_view(body).substr(at, kChunk));
      drain();
    }
    // Tells the decoder that the input has ended; the second drain picks up whatever that
    // releases.
    decoder.finish();
    drain();
    benchmark::DoNotOptimize(items);
  }
  // Checked once, outside the timing. A single failed item in any iteration marks the run as
  // failed, so a decoder that rejects events cannot pass for a fast one.
  if (errors) state.SkipWithError("the transcript did not decode");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ResponsesReader)->Unit(benchmark::kMillisecond);

void BM_NlohmannParse(benchmark::State& state) {
  const auto& events = transcript().events;
  for (auto _ : state) {
    std::size_t members = 0;
    // The temporary value is destroyed within the loop, so the time covers building and freeing
    // each tree. Bad input would throw here. The member count is summed to give the result a use.
    for (const auto& event : events) members += nlohmann::json::parse(event).size();
    benchmark::DoNotOptimize(members);
  }
  // Counts the framed body although just the bare texts were parsed, so that bytes per second
  // compare across the three benchmarks as their times do.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * transcript().body.size()));
}
BENCHMARK(BM_NlohmannParse)->Unit(benchmark::kMillisecond);

void BM_SimdjsonDomParse(benchmark::State& state) {
  const auto& events = transcript().events;
  // Kept across events and iterations so that its buffers are reused. Each parse invalidates the
  // document before it, so object must be read before the next one.
  simdjson::dom::parser parser;
  for (auto _ : state) {
    std::size_t members = 0;
    for (const auto& event : events) {
      simdjson::dom::object object;
      // Fails on malformed JSON and also when the top level is not an object.
      if (parser.parse(event).get(object) != simdjson::SUCCESS) state.SkipWithError("simdjson failed");
      members += object.size();
    }
    benchmark::DoNotOptimize(members);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * transcript().body.size()));
}
BENCHMARK(BM_SimdjsonDomParse)->Unit(benchmark::kMillisecond);

}  // namespace

// The reader is the numerator of both ratios. It also does framing and decoding, which the parsers
// do not, so the ratios hold more than parsing speed.
int main(int argc, char** argv) {
  return bench_support::run_with_ratios(
      argc, argv,
      {{"responses reader / nlohmann::json::parse", "BM_ResponsesReader", "BM_NlohmannParse"},
       {"responses reader / simdjson DOM parse", "BM_ResponsesReader", "BM_SimdjsonDomParse"}});
}
