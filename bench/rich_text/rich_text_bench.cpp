// What turning a message into rich text costs: markdown_to_rich_text of a 1 MB Markdown document
// mixing every construct a reply uses (headings, paragraphs with emphasis, links and bare
// addresses, lists, task lists, tables, quotes, fenced code, inline code and math, entities and
// HTML), against the Markdown parser's own pass over the same bytes with callbacks that do nothing
// (goal: at most 4 times); the same document streamed in 2,000 deltas, each converted the way the
// message view converts a reply's new text, against one conversion of the whole (goal: at most 3
// times); and block quotes nested ever deeper.
#include <benchmark/benchmark.h>

#include <fmt/format.h>
#include <md4c.h>

#include <string>

#include "common/bench_ratio.h"
#include "headless/components/rich_text/xmarkdown/markdown.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/message_document/message_document.h"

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

// A reply written in 2,000 deltas: after each, the message view asks for the markup of the text so
// far (as it does in the frame, or on the pool for a long reply).
void BM_StreamedReply(benchmark::State& state) {
  constexpr std::size_t kDeltas = 2'000;
  const std::string& whole = text();
  for (auto _ : state) {
    vantrel_ai_chat::ai_chat_window::MarkdownMarkups markups;
    for (std::size_t k = 1; k <= kDeltas; ++k) {
      std::string_view written = std::string_view(whole).substr(0, whole.size() * k / kDeltas);
      auto converted = markups.markups(vara::SharedString::from_static(written));
      benchmark::DoNotOptimize(converted);
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text().size()));
}
BENCHMARK(BM_StreamedReply)->Unit(benchmark::kMillisecond);

// Block quotes nested `range(0)` deep: a reply of nothing but ">", and one whose next line holds
// half as many markers, so that the deeper half of the quotes close at it one after another. The
// conversion's cost grows with the depth, not with its square.
void BM_DeepQuote(benchmark::State& state) {
  const std::size_t depth = static_cast<std::size_t>(state.range(0));
  const std::string quote(depth, '>');
  for (auto _ : state) {
    headless::rich_text::RichTextMarkups markups = headless::rich_text::markdown_to_rich_text(quote);
    benchmark::DoNotOptimize(markups);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DeepQuote)->Arg(2'500)->Arg(5'000)->Arg(10'000)->Arg(20'000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_DeepQuoteClosingAtAShallowerLine(benchmark::State& state) {
  const std::size_t depth = static_cast<std::size_t>(state.range(0));
  const std::string quote = std::string(depth, '>') + "x\n" + std::string(depth / 2, '>') + "\n";
  for (auto _ : state) {
    headless::rich_text::RichTextMarkups markups = headless::rich_text::markdown_to_rich_text(quote);
    benchmark::DoNotOptimize(markups);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DeepQuoteClosingAtAShallowerLine)
    ->Arg(2'500)
    ->Arg(5'000)
    ->Arg(10'000)
    ->Arg(20'000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::run_with_ratios(
      argc, argv,
      {{"markdown_to_rich_text of 1 MB / the parser's own pass", "BM_MarkdownToRichText", "BM_Md4cParse", 4},
       {"1 MB streamed in 2,000 deltas / one conversion of the whole", "BM_StreamedReply", "BM_MarkdownToRichText", 3}});
}
