// SpanBuilder: assembles a Span from pieces of text pushed under a stack of text style
// refinements, plus inline children. Each level of the stack holds the refinement of every push
// up to it, so popping returns to exactly the style below. Text pushed with an empty stack takes
// the base style of wherever the Span is drawn. Consecutive text in the same style makes one run.
//
// Callers may keep records of their own beside the text (a name and a 16-byte value each, for
// example the byte ranges of links); the builder hands them back with the Span.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dore/span/span.h"
#include "dore/text_style/text_style.h"

namespace dore {

struct SpanCallerRecord {
  SharedString name;
  std::array<std::uint8_t, 16> value{};
};

// The run style a refinement gives: its font, line height, colours and decorations.
SpanStyle span_style_from(const TextStyleRefinement& refinement);
// The same from a whole text style, every one of those fields set.
SpanStyle span_style_from(const TextStyle& style);

class SpanBuilder {
 public:
  SpanBuilder() = default;
  // A builder that keeps caller records.
  static SpanBuilder with_caller_records();

  void push_text(std::string_view text);
  // Lengthens the text by `len` bytes that the caller hands in whole to build_with_text (a caller
  // that keeps the texts it built before pushes lengths only). A builder takes text either way,
  // not both.
  void push_text_len(std::size_t len);
  void push_style(const TextStyleRefinement& refinement);
  void pop_style();
  // Inline `element` at the current end of the text.
  void push_child(AnyElement element);
  // Fatal on a builder made without caller records.
  void push_caller_record(SpanCallerRecord record);

  std::string_view text() const { return text_; }
  const std::vector<SpanStyleRun>& span_style_runs() const { return runs_; }

  struct Built {
    Span span;
    std::vector<SpanCallerRecord> caller_records;
  };
  // Nothing when there is neither text nor a child.
  std::optional<Built> build() &&;
  // The same for a builder given lengths: `text` holds the bytes pushed, as many as were pushed
  // (fatal otherwise).
  std::optional<Built> build_with_text(SharedString text) &&;

 private:
  std::optional<Built> build_span(SharedString text) &&;

  std::string text_;
  std::size_t len_ = 0;  // bytes pushed, by either kind of push
  std::vector<SpanStyleRun> runs_;
  std::vector<TextStyleRefinement> styles_;
  // A style was pushed or popped since the last run began.
  bool style_changed_ = false;
  std::optional<std::vector<SpanChild>> children_;
  std::optional<std::vector<SpanCallerRecord>> caller_records_;
};

}  // namespace dore
