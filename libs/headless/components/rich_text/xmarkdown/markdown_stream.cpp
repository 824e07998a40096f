/*
 * Converts a growing text by reusing the markups of its settled leading blocks and parsing only
 * the bytes after them. Each conversion first compares the new text with the kept prefix and
 * restarts on a mismatch. kept_end_, kept_rich_text_len_ and kept_ must change together, since
 * they describe the same prefix of source_.
 */
#include "headless/components/rich_text/xmarkdown/markdown_stream.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "headless/components/rich_text/xmarkdown/front_matter.h"
#include "headless/components/rich_text/xmarkdown/link_labels.h"
#include "headless/components/rich_text/xmarkdown/markdown.h"
#include "headless/components/rich_text/xmarkdown/markdown_converter.h"
#include "headless/components/rich_text/xmarkdown/markdown_events.h"

namespace headless::rich_text {
namespace {

// A first line of "---" or "+++" opens front matter that a later line may still close.
bool opens_front_matter(std::string_view text) {
  std::size_t ending = text.find('\n');
  std::string_view first = text.substr(0, ending);
  while (!first.empty() && (first.back() == ' ' || first.back() == '\t' || first.back() == '\r')) {
    first.remove_suffix(1);
  }
  // Without a line feed the first line can still grow into a fence, so even "--" counts as open.
  return first == "---" || first == "+++" || ending == std::string_view::npos;
}

}  // namespace

bool MarkdownStream::continues(std::string_view markdown) const {
  return markdown.size() >= kept_end_ && markdown.substr(0, kept_end_) == source_.view().substr(0, kept_end_);
}

bool MarkdownStream::may_continue(std::string_view markdown) const {
  constexpr std::size_t kSample = 32;
  if (markdown.size() < kept_end_) return false;
  std::string_view kept = source_.view().substr(0, kept_end_);
  std::size_t n = std::min(kSample, kept_end_);
  // With 100 kept bytes this compares 0-31 and 68-99; up to 32, it compares them all.
  return markdown.substr(0, n) == kept.substr(0, n) && markdown.substr(kept_end_ - n, n) == kept.substr(kept_end_ - n);
}

void MarkdownStream::restart() {
  kept_end_ = 0;
  kept_rich_text_len_ = 0;
  kept_ = KeptMarkups();
}

RichTextMarkups MarkdownStream::convert(const SharedString& markdown) {
  std::string_view text = markdown.view();
  if (!continues(text)) restart();
  source_ = markdown;
  // The restart leaves nothing kept, so the next call scans the whole text again and finds the
  // same definition.
  if (may_define_link(text.substr(kept_end_))) {
    restart();
    return markdown_to_rich_text(text);
  }
  MarkdownConverter converter(text, kept_rich_text_len_);
  parse_markdown_events(text, converter, kept_end_);
  std::vector<TopBlockStart> starts = converter.top_block_starts();
  std::vector<RichTextMarkup> items = std::move(converter).take();
  bool may_keep = kept_end_ > 0 || !opens_front_matter(text) || find_front_matter(text);
  // A lone block starting at kept_end_ may still change, so nothing new is kept.
  if (may_keep && !starts.empty() && starts.back().line_start > kept_end_) {
    const TopBlockStart& last = starts.back();
    // markup_ix counts from the front of items, so append must run before the erase shifts them.
    kept_ = kept_.append(items, last.markup_ix);
    items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(last.markup_ix));
    kept_end_ = last.line_start;
    kept_rich_text_len_ = last.rich_text_len;
  }
  return RichTextMarkups(kept_, std::move(items));
}

}  // namespace headless::rich_text
