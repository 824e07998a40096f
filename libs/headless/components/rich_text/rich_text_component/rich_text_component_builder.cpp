#include "headless/components/rich_text/rich_text_component/rich_text_component_builder.h"

#include "vara/text/text.h"

namespace headless::rich_text {

void PendingText::extend_to(const RichTextIx& start, const RichTextIx& end) {
  if (!start_) {
    start_ = start;
  } else if (start.rich_text_utf8_ix > end_.rich_text_utf8_ix) {
    // Rich-text positions without text of their own (an HTML line feed) still take a byte each,
    // so that the span's bytes stay the rich text's.
    builder_.push_text(std::string(start.rich_text_utf8_ix - end_.rich_text_utf8_ix, ' '));
  }
  end_ = end;
  last_ = end;
  has_content_ = true;
}

void PendingText::append_text(const Text& text) {
  const RichTextRange& range = text.rich_text_range;
  // The empty texts of HTML stand at (0, 0) and add nothing.
  if (range.rich_len() == 0) return;
  std::string_view bytes;
  if (text.text) {
    bytes = text.text->view();
  } else {
    bytes = vara::slice_at_char_boundaries(source_, range.start.utf8_ix, range.end.utf8_ix).value_or(std::string_view());
  }
  XLOG_DEBUG(detail::kBuilderTarget, "text={:?}", bytes);
  extend_to(range.start, range.end);
  // A run is shown byte for byte; a slice cut short (a run past the source) is padded.
  builder_.push_text(bytes.substr(0, range.rich_len()));
  if (bytes.size() < range.rich_len()) builder_.push_text(std::string(range.rich_len() - bytes.size(), ' '));
}

void PendingText::append_break(std::string_view shown, const RichTextIx& ix) {
  extend_to(ix, {ix.utf8_ix, ix.rich_text_utf8_ix + 1});
  builder_.push_text(shown);
}

void PendingText::push_style(const dore::TextStyleRefinement& style) {
  styles_.push_back(style);
  builder_.push_style(style);
}

void PendingText::pop_style() {
  if (styles_.empty()) return;
  styles_.pop_back();
  builder_.pop_style();
}

void PendingText::push_child(dore::AnyElement element) {
  if (!start_) {
    start_ = last_;
    end_ = last_;
  }
  has_content_ = true;
  builder_.push_child(std::move(element));
}

std::optional<dore::AnyElement> PendingText::flush() {
  if (!has_content_) return std::nullopt;
  dore::SpanBuilder builder;
  std::swap(builder, builder_);
  // The open spans go on styling the next block's text.
  for (const dore::TextStyleRefinement& style : styles_) builder_.push_style(style);
  RichTextRange range{*start_, end_};
  start_.reset();
  has_content_ = false;
  std::optional<dore::SpanBuilder::Built> built = std::move(builder).build();
  if (!built) return std::nullopt;
  XLOG_DEBUG(detail::kBuilderTarget, "rich_text_span_layout={}", range);
  spans_.push_back({built->span.layout(), range});
  return dore::into_any_element(std::move(built->span));
}

}  // namespace headless::rich_text
