// The markup of a text that grows at its end, such as a reply being written: each text converts
// to exactly what markdown_to_rich_text gives for it, but only from the last top-level block that
// may still change on. So a reply streamed in many deltas costs about one conversion of the
// whole, not one per delta.
//
// After a conversion the stream keeps the markup of the top-level blocks before the last one
// whose first line is whole: a block that starts closes the one before it, and no later line can
// change a closed block (a setext underline, a table's delimiter row or a lazy line changes only
// the open one; a list's looseness is settled when it closes). The next text, when it starts with
// the kept blocks' bytes, is parsed from the line after them on. What is global to a document is
// the exception: a text that may define a link label converts whole, as does one that opens with
// front matter not yet closed.
#pragma once

#include <cstddef>
#include <string_view>

#include "dore/shared_string/shared_string.h"
#include "headless/components/rich_text/rich_text_markup/rich_text_markup.h"

namespace headless::rich_text {

class MarkdownStream {
 public:
  // The markup of `markdown`, sharing the kept blocks when it starts with them.
  RichTextMarkups convert(const SharedString& markdown);

  // Whether `markdown` starts with the kept blocks' bytes, so that converting it keeps them.
  bool continues(std::string_view markdown) const;
  // The same judged by the kept bytes' first and last few only: cheap, for choosing among streams
  // (convert checks them all).
  bool may_continue(std::string_view markdown) const;
  // The bytes of the kept blocks.
  std::size_t kept_bytes() const { return kept_end_; }

 private:
  void restart();

  SharedString source_;  // the text converted last, whose first kept_end_ bytes are kept
  std::size_t kept_end_ = 0;
  std::size_t kept_rich_text_len_ = 0;
  KeptMarkups kept_;
};

}  // namespace headless::rich_text
