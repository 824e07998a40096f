// What turning a message into rich text costs: markdown_to_rich_text of a 1 MB Markdown document
// mixing every construct a reply uses (headings, paragraphs with emphasis, links and bare
// addresses, lists, task lists, tables, quotes, fenced code, inline code and math, entities and
// HTML), against the Markdown parser's own pass over the same bytes with callbacks that do nothing.
#include <benchmark/benchmark.h>

#include <fmt/format.h>
#include <md4c.h>

#include <string>

#include "common/bench_ratio.h"
#include "headless/components/rich_text/xmarkdown/markdown.h"

namespace {

std::string document() {
  std::string text;
  for (int i = 0; text.size() < (1u << 20); ++i) {
    text += fmt::format(
        "## Section {i}\n\n"
        "Some *emphasis*, **strong** and ~~struck~~ words, `inline code` and a [link](https://example.com/{i}) "
        "beside a bare https://docs.example.org/page/{i} and mail@example{i}.com. AT&amp;T costs $5 and $10; "
        "the area is $\\pi r^2$.\n"
        "A second line of the same paragraph.\n\n"
        "- first item with **bold**\n"
        "  - nested item {i}\n"
        "- [x] a finished task\n\n"
        "3. ordered\n4. list\n\n"
        "| name | value |\n|:-----|------:|\n| a{i} | {i} |\n| b | 2 |\n\n"
        "> A quote with `code` and _more_ text.\n\n"
        "```rust\nfn main() {{\n    println!(\"{i}\");\n}}\n```\n\n"
        "$$\\sum_{{k=0}}^{{{i}}} k$$\n\n"
        "<div class=\"flex gap-2\">\n<img src=\"a{i}.png\" width=\"50%\">\n</div>\n\n",
        fmt::arg("i", i));
  }
  return text;
}

const std::string& text() {
  static const std::string doc = document();
  return doc;
}

void BM_MarkdownToRichText(benchmark::State& state) {
  for (auto _ : state) {
    headless::rich_text::RichTextMarkups markups = headless::rich_text::markdown_to_rich_text(text());
    benchmark::DoNotOptimize(markups);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text().size()));
}
BENCHMARK(BM_MarkdownToRichText)->Unit(benchmark::kMillisecond);

void BM_Md4cParse(benchmark::State& state) {
  MD_PARSER parser{};
  parser.flags = MD_FLAG_TABLES | MD_FLAG_STRIKETHROUGH | MD_FLAG_TASKLISTS | MD_FLAG_LATEXMATHSPANS;
  parser.enter_block = [](MD_BLOCKTYPE, void*, void*) { return 0; };
  parser.leave_block = [](MD_BLOCKTYPE, void*, void*) { return 0; };
  parser.enter_span = [](MD_SPANTYPE, void*, void*) { return 0; };
  parser.leave_span = [](MD_SPANTYPE, void*, void*) { return 0; };
  parser.text = [](MD_TEXTTYPE, const MD_CHAR*, MD_SIZE size, void* total) {
    *static_cast<std::size_t*>(total) += size;
    return 0;
  };
  for (auto _ : state) {
    std::size_t total = 0;
    md_parse(text().data(), static_cast<MD_SIZE>(text().size()), &parser, &total);
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text().size()));
}
BENCHMARK(BM_Md4cParse)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::run_with_ratios(
      argc, argv, {{"markdown_to_rich_text of 1 MB / the parser's own pass", "BM_MarkdownToRichText", "BM_Md4cParse"}});
}
