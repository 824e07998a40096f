// What highlighting a code block costs: a 2,000-line Rust file highlighted from scratch (parse,
// queries, the macro injections, styles and flattening) against tree-sitter's parse alone of the
// same text, and the cached second highlight, which a code block asks for at every frame, against
// the first. Beside them, what start-up pays: the manager's languages on the main thread, and the
// compiling of every query that runs on the background executor.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <string>

#include "common/bench_ratio.h"
#include "rope/rope/rope.h"
#include "syntax/syntax_manager/syntax_manager.h"

namespace {

using syntax::SyntaxName;

// Twenty lines of everyday Rust, a hundred times over with their own names.
std::string rust_file() {
  std::string text;
  for (int i = 0; i < 100; ++i) {
    text += fmt::format(
        "/// A point, number {i}.\n"
        "#[derive(Debug, Clone, PartialEq)]\n"
        "pub struct Point{i} {{\n"
        "    x: f64,\n"
        "    y: f64,\n"
        "}}\n"
        "\n"
        "impl Point{i} {{\n"
        "    pub fn new(x: f64, y: f64) -> Self {{\n"
        "        Self {{ x, y }}\n"
        "    }}\n"
        "\n"
        "    pub fn distance(&self, other: &Point{i}) -> f64 {{\n"
        "        let dx = self.x - other.x; // along x\n"
        "        let dy = self.y - other.y;\n"
        "        (dx * dx + dy * dy).sqrt()\n"
        "    }}\n"
        "}}\n"
        "const LIMIT_{i}: usize = {i};\n"
        "fn check_{i}(p: &Point{i}) {{ assert!(p.x <= LIMIT_{i} as f64, \"too far: {{}}\", p.x); }}\n",
        fmt::arg("i", i));
  }
  return text;
}

const syntax::SyntaxManager& manager() {
  static const syntax::SyntaxManager compiled = syntax::new_compiled_syntax_manager();
  return compiled;
}

const rope::Rope& code() {
  static const rope::Rope rope(rust_file());
  return rope;
}

void BM_ParseRust(benchmark::State& state) {
  const TSLanguage* language = manager().syntax(SyntaxName::Rust)->language;
  syntax::TextProvider text = syntax::TextProvider::from_rope(code());
  for (auto _ : state) {
    TSParser* parser = ts_parser_new();
    ts_parser_set_language(parser, language);
    syntax::ParseInput input(text, 0, text.len());
    TSTree* tree = ts_parser_parse(parser, nullptr, input.input());
    benchmark::DoNotOptimize(tree);
    ts_tree_delete(tree);
    ts_parser_delete(parser);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * code().len()));
}
BENCHMARK(BM_ParseRust)->Unit(benchmark::kMillisecond);

void BM_HighlightRust(benchmark::State& state) {
  for (auto _ : state) {
    manager().cache.clear();
    syntax::StyledRuns runs = manager().highlight(code(), SyntaxName::Rust);
    benchmark::DoNotOptimize(runs);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * code().len()));
}
BENCHMARK(BM_HighlightRust)->Unit(benchmark::kMillisecond);

// A reply's typical block: a dozen lines, highlighted from scratch.
void BM_HighlightSnippet(benchmark::State& state) {
  const std::string snippet =
      "/** Sums the values. */\n"
      "export function sum(values) {\n"
      "  let total = 0;\n"
      "  for (const value of values) {\n"
      "    total += value; // no overflow check\n"
      "  }\n"
      "  return total;\n"
      "}\n"
      "\n"
      "const LIMIT = 10;\n"
      "console.log(`sum: ${sum([1, 2, 3])}`, /a+b/.test('aab'));\n";
  for (auto _ : state) {
    manager().cache.clear();
    syntax::StyledRuns runs = manager().highlight(snippet, SyntaxName::JavaScript);
    benchmark::DoNotOptimize(runs);
  }
}
BENCHMARK(BM_HighlightSnippet)->Unit(benchmark::kMicrosecond);

void BM_CachedHighlightRust(benchmark::State& state) {
  manager().cache.clear();
  (void)manager().highlight(code(), SyntaxName::Rust);
  for (auto _ : state) {
    syntax::StyledRuns runs = manager().highlight(code(), SyntaxName::Rust);
    benchmark::DoNotOptimize(runs);
  }
}
BENCHMARK(BM_CachedHighlightRust)->Unit(benchmark::kMicrosecond);

void BM_NewSyntaxManager(benchmark::State& state) {
  for (auto _ : state) {
    syntax::SyntaxManager fresh = syntax::new_syntax_manager();
    benchmark::DoNotOptimize(fresh);
  }
}
BENCHMARK(BM_NewSyntaxManager)->Unit(benchmark::kMicrosecond);

void BM_CompileEveryQuery(benchmark::State& state) {
  syntax::Syntaxes syntaxes = syntax::load_syntaxes();
  for (auto _ : state) {
    syntax::HighlightConfigs configs = syntax::build_highlight_configs(syntaxes);
    benchmark::DoNotOptimize(configs);
  }
}
BENCHMARK(BM_CompileEveryQuery)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::run_with_ratios(
      argc, argv,
      {{"highlighting 2,000 lines of Rust / parsing them", "BM_HighlightRust", "BM_ParseRust"},
       {"cached highlight / first highlight", "BM_CachedHighlightRust", "BM_HighlightRust"}});
}
