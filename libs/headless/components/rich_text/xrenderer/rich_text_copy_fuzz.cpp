// Markdown and random selections through the conversion and both copies. The text runs, code
// pieces, span ranges and links of the markup lie inside the source on character boundaries, rich
// offsets never decrease along the list, the conversions stay within the source and the rich text,
// and every copy is a slice of the source (or valid text) whatever the selection.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "headless/components/rich_text/rich_text_markup/rich_text_markup_sliceable.h"
#include "headless/components/rich_text/xmarkdown/markdown.h"
#include "headless/components/rich_text/xrenderer/copy.h"
#include "vara/text/text.h"
#include "vara/text/utf8.h"

namespace {

using namespace headless::rich_text;

// Names the broken condition before stopping, so that a reproducer says what failed.
#define require(condition)                                                   \
  do {                                                                       \
    if (!(condition)) {                                                      \
      std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                          \
    }                                                                        \
  } while (false)

struct Checker {
  std::string_view source;
  std::size_t last_rich = 0;

  void boundary(std::size_t utf8_ix) {
    require(utf8_ix <= source.size());
    require(vara::is_char_boundary(source, utf8_ix));
  }
  void range(const RichTextRange& r) {
    boundary(r.start.utf8_ix);
    boundary(r.end.utf8_ix);
    require(r.start.utf8_ix <= r.end.utf8_ix);
    require(r.start.rich_text_utf8_ix <= r.end.rich_text_utf8_ix);
  }
  // Items at (0, 0) stand at the start and leave the order as it is.
  void ordered(const RichTextIx& ix) {
    if (ix == RichTextIx{}) return;
    require(ix.rich_text_utf8_ix >= last_rich);
    last_rich = ix.rich_text_utf8_ix;
  }
  // Where an item stands: its start, or the position of a closer or break.
  void ordered_item(const RichTextMarkup& markup) {
    auto position = [](const auto& value) -> std::optional<RichTextIx> {
      if constexpr (requires { value.rich_text_range; }) {
        return value.rich_text_range.start;
      } else if constexpr (requires { value.rich_text_ix; }) {
        return value.rich_text_ix;
      } else {
        return std::nullopt;
      }
    };
    std::optional<RichTextIx> at;
    if (const auto* tag = std::get_if<Tag>(&markup)) {
      at = visit_unboxed(position, tag->tag);
    } else if (const auto* end = std::get_if<TagEnd>(&markup)) {
      at = std::visit(position, end->tag_end);
    } else if (const auto* span = std::get_if<Span>(&markup)) {
      at = visit_unboxed(position, span->span);
    } else if (const auto* span_end = std::get_if<SpanEnd>(&markup)) {
      at = std::visit(position, span_end->span_end);
    } else {
      at = std::visit(position, markup);
    }
    if (!at) return;
    require(at->utf8_ix <= source.size());
    ordered(*at);
  }

  void item(const RichTextMarkup& markup) {
    ordered_item(markup);
    if (const auto* text = std::get_if<Text>(&markup)) {
      range(text->rich_text_range);
      if (!text->text) require(text->rich_text_range.utf8_len() == text->rich_text_range.rich_len());
    } else if (const auto* span = std::get_if<Span>(&markup)) {
      if (const auto* link = item_if<LinkSpan>(span->span)) {
        boundary(link->utf8_range.start);
        boundary(link->utf8_range.end);
      }
    } else if (const auto* tag = std::get_if<Tag>(&markup)) {
      if (const auto* code = item_if<CodeBlockTag>(tag->tag)) {
        for (const RichTextRange& run : code->source_runs) {
          range(run);
          require(run.utf8_len() == run.rich_len());
        }
        require(code->text_rich_text_range.rich_len() == code->code.size());
      }
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  std::string markdown = input.ConsumeRandomLengthString(16384);
  RichTextMarkups markups = markdown_to_rich_text(markdown);
  // Any bytes convert; the offsets only mean characters in UTF-8.
  if (!vara::is_valid_utf8(markdown)) return 0;

  Checker checker{markdown};
  std::size_t rich_len = 0;
  for (const RichTextMarkup& markup : markups) {
    checker.item(markup);
    if (auto r = covering_range(markup)) rich_len = std::max(rich_len, r->end.rich_text_utf8_ix);
  }

  RichTextRenderer renderer;
  renderer.set_content(SharedString(markdown), std::move(markups));
  renderer.set_text_selection(text::TextSelection());
  RichTextLayout layout(renderer.markups(), RichTextLayout::text_runs(*renderer.markups()),
                        std::make_shared<const std::vector<RichTextSpanLayout>>(),
                        std::make_shared<const std::vector<SpanLink>>());

  std::span<const RichTextRange> runs = layout.text_rich_text_ranges();
  for (std::size_t i = 1; i < runs.size(); ++i) {
    require(runs[i].start.utf8_ix >= runs[i - 1].start.utf8_ix);
    require(runs[i].start.rich_text_utf8_ix >= runs[i - 1].end.rich_text_utf8_ix);
  }
  for (std::size_t r = 0; r <= rich_len + 2; ++r) {
    require(utf8_ix_from_rich_text_utf8_ix(layout, r, false) <= markdown.size());
    require(utf8_ix_from_rich_text_utf8_ix(layout, r, true) <= markdown.size());
  }
  for (std::size_t u = 0; u <= markdown.size(); ++u) require(rich_text_utf8_ix_from_utf8_ix(runs, u, true) <= rich_len);

  for (int k = 0; k < 16 && input.remaining_bytes() > 0; ++k) {
    std::size_t a = input.ConsumeIntegralInRange<std::size_t>(0, rich_len + 2);
    std::size_t b = input.ConsumeIntegralInRange<std::size_t>(0, rich_len + 2);
    renderer.text_selection().set_range(std::min(a, b), std::max(a, b));
    Utf8Range slice = utf8_range_for_rich_text_utf8_range(layout, markdown, std::min(a, b), std::max(a, b));
    checker.boundary(slice.start);
    checker.boundary(slice.end);
    if (std::optional<std::string> copied = copied_markdown(renderer, layout)) require(vara::is_valid_utf8(*copied));
    if (std::optional<std::string> copied = copied_rich_text(renderer, layout)) require(vara::is_valid_utf8(*copied));
  }
  return 0;
}
