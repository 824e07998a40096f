#include "headless/components/rich_text/rich_text_component/rich_text_component_builder.h"

#include "vara/text/text.h"

namespace headless::rich_text {

void PendingText::extend_to(const RichTextIx& start, const RichTextIx& end) {
  if (!start_) {
    start_ = start;
  } else if (start.rich_text_utf8_ix > end_.rich_text_utf8_ix) {
    // Rich-text positions without text of their own (an HTML line feed) still take a byte each,
    // so that the span's bytes stay the rich text's.
    push_spaces(start.rich_text_utf8_ix - end_.rich_text_utf8_ix);
  }
  end_ = end;
  last_ = end;
  has_content_ = true;
}

void PendingText::append_text(const Text& text) {
  const RichTextRange& range = text.rich_text_range;
  // An empty text adds nothing.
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
  push_text(bytes.substr(0, range.rich_len()));
  if (bytes.size() < range.rich_len()) push_spaces(range.rich_len() - bytes.size());
}

void PendingText::append_break(std::string_view shown, const RichTextIx& ix) {
  extend_to(ix, {ix.utf8_ix, ix.rich_text_utf8_ix + 1});
  push_text(shown);
}

void PendingText::push_text(std::string_view text) {
  pieces_.push_back({text, 0});
  pieces_len_ += text.size();
  builder_.push_text_len(text.size());
}

void PendingText::push_spaces(std::size_t count) {
  pieces_.push_back({{}, count});
  pieces_len_ += count;
  builder_.push_text_len(count);
}

SharedString PendingText::span_text(const RichTextRange& range) {
  if (!kept_ || pieces_len_ < kKeptSpanTextMinLen) return join_span_text(pieces_, pieces_len_);
  if (std::optional<SharedString> kept = kept_->take(range, pieces_, pieces_len_)) return std::move(*kept);
  SharedString text = join_span_text(pieces_, pieces_len_);
  kept_->keep(range, text);
  return text;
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
  SharedString text = span_text(range);
  pieces_.clear();
  pieces_len_ = 0;
  std::optional<dore::SpanBuilder::Built> built = std::move(builder).build_with_text(std::move(text));
  if (!built) return std::nullopt;
  XLOG_DEBUG(detail::kBuilderTarget, "rich_text_span_layout={}", range);
  spans_.push_back({built->span.layout(), range});
  return dore::into_any_element(std::move(built->span));
}

}  // namespace headless::rich_text
