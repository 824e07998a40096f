#include "dore/span/span_builder.h"

#include "vara/panic/panic.h"
#include "xlog/log/log.h"

namespace dore {

namespace {

constexpr const char* kTarget = "dore::components::span::span_builder";

}  // namespace

SpanStyle span_style_from(const TextStyleRefinement& refinement) {
  SpanStyle style;
  style.font_family = refinement.font_family;
  style.font_size = refinement.font_size;
  style.font_weight = refinement.font_weight;
  style.font_style = refinement.font_style;
  style.line_height = refinement.line_height;
  style.color = refinement.color;
  style.background_color = refinement.background_color;
  style.underline = refinement.underline;
  style.strikethrough = refinement.strikethrough;
  return style;
}

SpanStyle span_style_from(const TextStyle& text_style) {
  SpanStyle style;
  style.font_family = text_style.font_family;
  style.font_size = text_style.font_size;
  style.font_weight = text_style.font_weight;
  style.font_style = text_style.font_style;
  style.line_height = text_style.line_height;
  style.color = text_style.color;
  style.background_color = text_style.background_color;
  style.underline = text_style.underline;
  style.strikethrough = text_style.strikethrough;
  return style;
}

SpanBuilder SpanBuilder::with_caller_records() {
  SpanBuilder builder;
  builder.caller_records_.emplace();
  return builder;
}

void SpanBuilder::push_text(std::string_view text) {
  text_.append(text);
  SpanStyleRun run;
  if (!styles_.empty()) run.span_style = span_style_from(styles_.back());
  run.len = text.size();
  XLOG_DEBUG(kTarget, "text={:?}, span_style_run=(len: {}, styled: {})", text, run.len, run.span_style.has_value());
  runs_.push_back(std::move(run));
}

void SpanBuilder::push_style(const TextStyleRefinement& refinement) {
  XLOG_DEBUG(kTarget, "text_style={}", refinement);
  TextStyleRefinement level = styles_.empty() ? TextStyleRefinement{} : styles_.back();
  level.refine(refinement);
  styles_.push_back(std::move(level));
}

void SpanBuilder::pop_style() {
  if (!styles_.empty()) styles_.pop_back();
}

void SpanBuilder::push_child(AnyElement element) {
  if (!children_) children_.emplace();
  children_->push_back(SpanChild{std::move(element), text_.size()});
}

void SpanBuilder::push_caller_record(SpanCallerRecord record) {
  if (!caller_records_) vara::panic("default option value must be present");
  caller_records_->push_back(std::move(record));
}

std::optional<SpanBuilder::Built> SpanBuilder::build() && {
  XLOG_DEBUG(kTarget, "text={:?}", text_);
  bool no_children = !children_ || children_->empty();
  if (text_.empty() && no_children) return std::nullopt;
  std::vector<SpanChild> children;
  if (children_) children = std::move(*children_);
  Span span(SharedString(text_), std::move(runs_), std::move(children));
  std::vector<SpanCallerRecord> records;
  if (caller_records_) records = std::move(*caller_records_);
  return Built{std::move(span), std::move(records)};
}

}  // namespace dore
