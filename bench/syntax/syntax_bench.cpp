// What highlighting a code block costs: a 2,000-line Rust file highlighted from scratch (parse,
// queries, the macro injections, styles and flattening) against tree-sitter's parse alone of the
// same text, and the cached second highlight, which a code block asks for at every frame, against
// the first; first highlights after start-up has given the grammar tables' pages back, against
// those with the tables resident. Beside them, what start-up pays: the manager's languages on the
// main thread, and the compiling of every query that runs on the background executor.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "common/bench_ratio.h"
#include "rope/rope/rope.h"
#include "syntax-grammars/grammars/table_pages.h"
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

using StyledRunsFn = syntax::StyledRuns (*)();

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

// A reply's typical block: a dozen lines.
const std::string& snippet() {
  static const std::string text =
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
  return text;
}

// The snippet highlighted from scratch.
void BM_HighlightSnippet(benchmark::State& state) {
  for (auto _ : state) {
    manager().cache.clear();
    syntax::StyledRuns runs = manager().highlight(snippet(), SyntaxName::JavaScript);
    benchmark::DoNotOptimize(runs);
  }
}
BENCHMARK(BM_HighlightSnippet)->Unit(benchmark::kMicrosecond);

// The same first highlights once start-up has given the grammar tables' pages back, each parse
// mapping again the pages of the states it visits, against the tables left resident. Both walk
// every table before each highlight (finding the pages to drop reads them), so that both start
// from the same cold caches and differ only in the pages dropped.
std::vector<const TSLanguage*> every_language() {
  std::vector<const TSLanguage*> languages;
  for (const auto& syntax : manager().syntaxes) {
    if (syntax) languages.push_back(syntax->language);
  }
  return languages;
}

template <typename Highlight>
void first_highlight(benchmark::State& state, bool give_back, Highlight highlight) {
  const std::vector<const TSLanguage*> languages = every_language();
  for (auto _ : state) {
    state.PauseTiming();
    if (give_back) {
      benchmark::DoNotOptimize(syntax_grammars::release_table_pages(languages));
    } else {
      for (const TSLanguage* language : languages) {
        benchmark::DoNotOptimize(syntax_grammars::parse_table_bytes(language));
      }
    }
    manager().cache.clear();
    state.ResumeTiming();
    benchmark::DoNotOptimize(highlight());
  }
}

StyledRunsFn rust_highlight() {
  return [] { return manager().highlight(code(), SyntaxName::Rust); };
}
StyledRunsFn snippet_highlight() {
  return [] { return manager().highlight(snippet(), SyntaxName::JavaScript); };
}

void BM_FirstHighlightRustTablesResident(benchmark::State& state) { first_highlight(state, false, rust_highlight()); }
BENCHMARK(BM_FirstHighlightRustTablesResident)->Unit(benchmark::kMillisecond);
void BM_FirstHighlightRustTablesGivenBack(benchmark::State& state) { first_highlight(state, true, rust_highlight()); }
BENCHMARK(BM_FirstHighlightRustTablesGivenBack)->Unit(benchmark::kMillisecond);
void BM_FirstHighlightSnippetTablesResident(benchmark::State& state) {
  first_highlight(state, false, snippet_highlight());
}
BENCHMARK(BM_FirstHighlightSnippetTablesResident)->Unit(benchmark::kMicrosecond);
void BM_FirstHighlightSnippetTablesGivenBack(benchmark::State& state) {
  first_highlight(state, true, snippet_highlight());
}
BENCHMARK(BM_FirstHighlightSnippetTablesGivenBack)->Unit(benchmark::kMicrosecond);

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
       {"cached highlight / first highlight", "BM_CachedHighlightRust", "BM_HighlightRust"},
       {"first highlight of 2,000 lines of Rust, tables given back / resident", "BM_FirstHighlightRustTablesGivenBack",
        "BM_FirstHighlightRustTablesResident"},
       {"first highlight of a snippet, tables given back / resident", "BM_FirstHighlightSnippetTablesGivenBack",
        "BM_FirstHighlightSnippetTablesResident"}});
}
