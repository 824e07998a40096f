// Server-sent-event framing of a 50 MB recorded-style stream, fed in 8192-byte chunks as the HTTP
// client reads it, against a plain memchr line split of the same bytes. Prints the ratio.
#include <benchmark/benchmark.h>

#include "common/bench_ratio.h"
#include "common/sse_framing.h"

#include <cstring>
#include <map>
#include <string>

#include <fmt/format.h>


namespace {

// Both benchmarks read one shared stream, built on first use and constant afterwards, so their
// byte rates cover identical input. main finds them by registered name, so a renamed benchmark
// needs its string there changed too.
constexpr std::size_t kStreamBytes = 50u << 20;
constexpr std::size_t kChunk = 8192;

const std::string& stream_bytes() {
  static const std::string bytes = [] {
    std::string out;
    // The size is tested before each event, so the last one runs past kStreamBytes; the spare 1024
    // bytes hold that overshoot without a reallocation.
    out.reserve(kStreamBytes + 1024);
    std::size_t n = 0;
    while (out.size() < kStreamBytes) {
      // This line ends in LF and the data line in CRLF, so the stream mixes both endings.
      out += "event: response.output_text.delta\n";
      out += fmt::format(
          "data: {{\"type\":\"response.output_text.delta\",\"sequence_number\":{},\"item_id\":\"msg_68a1\",\"output_index\":0,"
          "\"content_index\":0,\"delta\":\"word{} caf\xc3\xa9 \\\"q\\\" \",\"logprobs\":[]}}\r\n\r\n",
          n, n % 97);
      // n counts events from 0, so the first keep-alive follows sequence number 49.
      if (++n % 50 == 0) out += ": keep-alive\n\n";
    }
    return out;
  }();
  return bytes;
}

void BM_SseFraming(benchmark::State& state) {
  // Fetched before the loop, which keeps building the stream out of the timing.
  const std::string& bytes = stream_bytes();
  for (auto _ : state) benchmark::DoNotOptimize(bench_support::sse_payload_bytes(bytes, kChunk));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SseFraming)->Unit(benchmark::kMillisecond);

void BM_MemchrLineSplit(benchmark::State& state) {
  const std::string& bytes = stream_bytes();
  for (auto _ : state) {
    std::size_t line_bytes = 0;
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (p < end) {
      const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
      // An unterminated tail counts up to end; p then becomes end + 1 and the loop stops.
      if (!nl) nl = end;
      line_bytes += static_cast<std::size_t>(nl - p);
      p = nl + 1;
    }
    benchmark::DoNotOptimize(line_bytes);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_MemchrLineSplit)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::run_with_ratios(argc, argv,
                                        {{"sse framing / memchr line split", "BM_SseFraming", "BM_MemchrLineSplit"}});
}
