// The o200k_base encoder: encoding 1 MB of mixed prose, code and CJK text against the PCRE2
// pre-tokenisation of the same text alone (the share of the work that merging adds), and the
// one-time build of the encoder from the built-in table. Prints the ratio of the first two.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "assets/sets/bpe_ranks.h"
#include "bpe-tokenizer/encoder/encoder.h"
#include "bpe-tokenizer/o200k_base/o200k_base.h"
#include "bpe-tokenizer/pretokenizer/pretokenizer.h"
#include "common/bench_ratio.h"

namespace {

// mixed_text() cycles through these by index, so adding, removing or resizing an entry changes the
// byte mix and shifts the figures of both text benchmarks.
const char* const kParagraphs[] = {
    "The committee met on Tuesday to review the proposal. After a long discussion about costs, "
    "schedules and the risks of delaying the release, they agreed to revisit the question in March. "
    "Nobody expected the vote to be unanimous; it wasn't.\n\n",
    "## Installing\n\nRun `make setup` once, then `make test`. If the build fails with \"missing "
    "header\", install the development packages listed in tools/debian-packages.txt.\n\n",
    "```cpp\nstd::vector<int> squares(int n) {\n  std::vector<int> out;\n  for (int i = 0; i < n; ++i) "
    "out.push_back(i * i);\n  return out;\n}\n```\n\n",
    "def parse(line):\n    key, _, value = line.partition('=')\n    return key.strip(), value.strip()\n\n",
    "東京は日本の首都であり、世界有数の大都市です。多くの人々が毎日電車で通勤しています。\n\n",
    "人工智能正在改变我们的工作方式。研究人员希望在未来几年内取得更大的进展。\n\n",
    "서울은 대한민국의 수도입니다. 한강이 도시를 가로질러 흐릅니다.\n\n",
    "| name | size | ok |\n|---|---:|:-:|\n| alpha | 1,024 | ✅ |\n| beta | 65,536 | ❌ |\n\n",
};

// Built once on the first call and then shared, so BM_Encode and BM_Pretokenize work on identical
// bytes and their ratio compares like with like.
const std::string& mixed_text() {
  static const std::string text = [] {
    std::string out;
    for (std::size_t i = 0; out.size() < (1u << 20); ++i) {
      out += kParagraphs[i % std::size(kParagraphs)];
      // The number varies what follows each repeated paragraph: i = 1 gives 7919, and i = 13 gives
      // 102947 % 100003 = 2944. The two constants share no factor, so no number recurs within
      // 100003 rounds.
      out += std::to_string(i * 7919 % 100003) + " ";
    }
    // The loop stops at or past 1 MiB, so this only ever shortens the text, to exactly 1048576
    // bytes.
    out.resize(1u << 20);
    // The cut may split a character; end on a whole one.
    while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
    // With the trailing continuation bytes gone, a multi-byte character has only its lead byte
    // left. A cut after E6 9D of 東 (E6 9D B1) loses 9D in the loop and E6 here. A character that
    // was complete at the cut goes the same way, while an ASCII end stays.
    if (!out.empty() && static_cast<unsigned char>(out.back()) >= 0xC0) out.pop_back();
    return out;
  }();
  return text;
}

// The lookup is dereferenced at once, so the built-in set must contain this name.
std::span<const std::uint8_t> table() { return *assets::sets::bpe_ranks().find("o200k_base.bpe"); }

void BM_Encode(benchmark::State& state) {
  // Fetched before the loop, so that obtaining the encoder is not counted as encoding time.
  const auto& encoder = *bpe_tokenizer::o200k_base();
  std::size_t tokens = 0;
  for (auto _ : state) {
    tokens = encoder.count(mixed_text());
    benchmark::DoNotOptimize(tokens);
  }
  state.counters["tokens"] = static_cast<double>(tokens);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * mixed_text().size()));
}

void BM_Pretokenize(benchmark::State& state) {
  // Taking the pattern from the rank table keeps the baseline tied to the same data that
  // BM_BuildEncoder builds from.
  auto pattern = bpe_tokenizer::read_rank_table(table())->pattern();
  auto pretokenizer = *bpe_tokenizer::Pretokenizer::compile(pattern);
  std::vector<std::string_view> pieces;
  for (auto _ : state) {
    // clear() keeps the vector's capacity, so later passes can reuse the storage instead of timing
    // its growth again.
    pieces.clear();
    pretokenizer.split(mixed_text(), pieces);
    benchmark::DoNotOptimize(pieces.data());
  }
  state.counters["pieces"] = static_cast<double>(pieces.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * mixed_text().size()));
}

void BM_BuildEncoder(benchmark::State& state) {
  for (auto _ : state) {
    auto encoder = bpe_tokenizer::Encoder::build(table());
    benchmark::DoNotOptimize(encoder);
  }
}

BENCHMARK(BM_Encode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pretokenize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildEncoder)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The last two strings must match the registered benchmark names. BM_BuildEncoder is reported
  // without a ratio.
  return bench_support::run_with_ratios(
      argc, argv, {{"encoding 1 MB of mixed text / its PCRE2 pre-tokenisation alone", "BM_Encode", "BM_Pretokenize"}});
}
