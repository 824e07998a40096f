/*
 * Collects text pieces, style changes and inline children into the text, runs and child list that
 * a Span is constructed from. `len_` is the running byte position: both kinds of text push advance
 * it and a child takes its current value as its offset, so children come out in ascending order.
 * `style_changed_` tells the next text push whether it may lengthen the last run without comparing
 * styles. Building empties the builder, because runs, children and records are moved out of it.
 */
#include "dore/span/span_builder.h"

#include "vara/panic/panic.h"
#include "xlog/log/log.h"

namespace dore {

namespace {

constexpr const char* kTarget = "dore::components::span::span_builder";

// A text style and its refinement name these fields alike.
template <typename Style>
SpanStyle span_style_of(const Style& from) {
  SpanStyle style;
  style.font_family = from.font_family;
  style.font_size = from.font_size;
  style.font_weight = from.font_weight;
  style.font_style = from.font_style;
  style.line_height = from.line_height;
  style.color = from.color;
  style.background_color = from.background_color;
  style.underline = from.underline;
  style.strikethrough = from.strikethrough;
  return style;
}

}  // namespace

SpanStyle span_style_from(const TextStyleRefinement& refinement) { return span_style_of(refinement); }

SpanStyle span_style_from(const TextStyle& text_style) { return span_style_of(text_style); }

SpanBuilder SpanBuilder::with_caller_records() {
  SpanBuilder builder;
  builder.caller_records_.emplace();
  return builder;
}

void SpanBuilder::push_text(std::string_view text) {
  text_.append(text);
  XLOG_DEBUG(kTarget, "text={:?}", text);
  push_text_len(text.size());
}

void SpanBuilder::push_text_len(std::size_t len) {
  len_ += len;
  // Text under the style of the last run lengthens that run: a paragraph of many pieces in one
  // style stays one run however it was pushed.
  if (!runs_.empty() && !style_changed_) {
    runs_.back().len += len;
    XLOG_DEBUG(kTarget, "span_style_run=(len: {}, styled: {})", runs_.back().len, runs_.back().span_style.has_value());
    return;
  }
  SpanStyleRun run;
  // With an empty stack `span_style` stays an empty optional. That compares unequal to a style
  // with no field set, so unstyled text and text under an empty refinement stay separate runs.
  if (!styles_.empty()) run.span_style = span_style_from(styles_.back());
  run.len = len;
  style_changed_ = false;
  XLOG_DEBUG(kTarget, "span_style_run=(len: {}, styled: {})", run.len, run.span_style.has_value());
  // The flag only says that the stack moved. A push followed by its pop, or a refinement that
  // alters no run field, ends at the last run's style, and comparing here keeps that text in one
  // run.
  if (!runs_.empty() && runs_.back().span_style == run.span_style) {
    runs_.back().len += run.len;
    return;
  }
  runs_.push_back(std::move(run));
}

void SpanBuilder::push_style(const TextStyleRefinement& refinement) {
  XLOG_DEBUG(kTarget, "text_style={}", refinement);
  TextStyleRefinement level = styles_.empty() ? TextStyleRefinement{} : styles_.back();
  level.refine(refinement);
  styles_.push_back(std::move(level));
  style_changed_ = true;
}

void SpanBuilder::pop_style() {
  // A pop with nothing pushed leaves the flag alone too, so the current run goes on.
  if (styles_.empty()) return;
  styles_.pop_back();
  style_changed_ = true;
}

void SpanBuilder::push_child(AnyElement element) {
  if (!children_) children_.emplace();
  children_->push_back(SpanChild{std::move(element), len_});
}

void SpanBuilder::push_caller_record(SpanCallerRecord record) {
  if (!caller_records_) vara::panic("default option value must be present");
  caller_records_->push_back(std::move(record));
}

std::optional<SpanBuilder::Built> SpanBuilder::build() && {
  XLOG_DEBUG(kTarget, "text={:?}", text_);
  SharedString text(text_);
  return std::move(*this).build_span(std::move(text));
}

std::optional<SpanBuilder::Built> SpanBuilder::build_with_text(SharedString text) && {
  // Run lengths and child offsets were counted from the pushed lengths; with a text of another
  // size they would point at the wrong bytes.
  if (text.size() != len_) VARA_PANIC("span text of {} bytes given for {} bytes pushed", text.size(), len_);
  return std::move(*this).build_span(std::move(text));
}

std::optional<SpanBuilder::Built> SpanBuilder::build_span(SharedString text) && {
  bool no_children = !children_ || children_->empty();
  // A child is enough by itself: the Span then has empty text and the child at offset 0.
  if (text.size() == 0 && no_children) return std::nullopt;
  std::vector<SpanChild> children;
  if (children_) children = std::move(*children_);
  Span span(std::move(text), std::move(runs_), std::move(children));
  std::vector<SpanCallerRecord> records;
  if (caller_records_) records = std::move(*caller_records_);
  return Built{std::move(span), std::move(records)};
}

}  // namespace dore
