// Decoding a 20 MB recorded-style chat-completions stream (server-sent-event framing, the strict
// chunk records, each text delta handed to the caller), fed in 8192-byte chunks as the HTTP client
// reads it, against the framing alone of the same bytes. Prints the ratio.
#include <benchmark/benchmark.h>

#include "common/bench_ratio.h"
#include "common/sse_framing.h"

#include <string>

#include <fmt/format.h>

#include "ai/provider/open_ai/language_model/chat_completions_api/response_stream.h"

namespace {

constexpr std::size_t kStreamBytes = 20u << 20;
// Events do not line up with this size, so many are split across two feeds and the decoder has to
// carry the partial one over.
constexpr std::size_t kChunk = 8192;

// Built once and shared, so the decoder and the framing baseline read the same bytes.
const std::string& stream_bytes() {
  static const std::string bytes = [] {
    std::string out;
    // The spare 1024 bytes cover the event that crosses the target size plus the closing events,
    // so the string does not reallocate while it grows.
    out.reserve(kStreamBytes + 1024);
    out +=
        "data: {\"id\":\"chatcmpl-9f\",\"object\":\"chat.completion.chunk\",\"created\":1762000000,"
        "\"model\":\"deepseek-chat\",\"choices\":[{\"index\":0,\"delta\":{\"role\":\"assistant\",\"content\":\"\"},"
        "\"logprobs\":null,\"finish_reason\":null}]}\n\n";
    std::size_t n = 0;
    while (out.size() < kStreamBytes) {
      out += fmt::format(
          "data: {{\"id\":\"chatcmpl-9f\",\"object\":\"chat.completion.chunk\",\"created\":1762000000,"
          "\"model\":\"deepseek-chat\",\"system_fingerprint\":\"fp_8802369eaa\",\"choices\":[{{\"index\":0,"
          "\"delta\":{{\"content\":\"word{} caf\xc3\xa9 \\\"q\\\" \\u00fc\"}},\"logprobs\":null,\"finish_reason\":null}}]}}\n\n",
          n % 97);
      // After every 64th delta comes a line starting with a colon, which server-sent events treat
      // as a comment without data.
      if (++n % 64 == 0) out += ": keep-alive\n\n";
    }
    out +=
        "data: {\"id\":\"chatcmpl-9f\",\"choices\":[{\"index\":0,\"delta\":{},\"finish_reason\":\"stop\"}],"
        "\"usage\":{\"prompt_tokens\":12,\"completion_tokens\":400000,\"total_tokens\":400012}}\n\ndata: [DONE]\n\n";
    return out;
  }();
  return bytes;
}

void BM_ChatCompletionsDecode(benchmark::State& state) {
  const std::string& bytes = stream_bytes();
  for (auto _ : state) {
    // A new decoder per iteration, because finish() below ends the stream for this one.
    ai::provider::open_ai::chat_completions_api::ChatCompletionsDecoder decoder;
    std::size_t text_bytes = 0;
    auto drain = [&] {
      // Takes items until none is ready. Items without a value or without content add nothing to
      // the total.
      for (auto item = decoder.next(); item.is_ready(); item = decoder.next()) {
        const auto& value = item.value();
        if (value && value->content) text_bytes += value->content->as_text()->text.size();
      }
    };
    for (std::size_t at = 0; at < bytes.size(); at += kChunk) {
      // substr clamps at the end of the string, so the last chunk may be shorter than kChunk.
      decoder.feed(std::string_view(bytes).substr(at, kChunk));
      drain();
    }
    decoder.finish();
    // Collects whatever became ready only once the input was declared finished.
    drain();
    benchmark::DoNotOptimize(text_bytes);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ChatCompletionsDecode)->Unit(benchmark::kMillisecond);

void BM_SseFramingAlone(benchmark::State& state) {
  const std::string& bytes = stream_bytes();
  // Uses the same chunk size as the decode benchmark, so that chunking does not skew the ratio.
  for (auto _ : state) benchmark::DoNotOptimize(bench_support::sse_payload_bytes(bytes, kChunk));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SseFramingAlone)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::run_with_ratios(
      argc, argv, {{"chat-completions decode / sse framing", "BM_ChatCompletionsDecode", "BM_SseFramingAlone"}});
}
