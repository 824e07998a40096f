// KeptSpanTexts: the long span texts of a rich text's last build, by the rich-text range each
// covers, so that the next build of an unchanged text hands its spans the same storage. A redraw
// of a long message then copies no text, and the window's line cache finds the message's lines by
// the text's address instead of hashing and comparing the whole text again. A kept text is taken
// only when it holds the very bytes the span would be built with (a streamed reply keeps its
// earlier paragraphs, a changed one builds anew); what a build did not take is dropped when it
// ends. The layout's text runs of the last build's markup are kept too: markup is never changed
// in place, so they hold while the next build shows the same markup. Main thread.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>

#include "headless/components/rich_text/rich_text_markup/rich_text_markup.h"
#include "headless/components/rich_text/xelement/rich_text_layout.h"

namespace headless::rich_text {

// Shorter spans cost less to build again than to look up.
inline constexpr std::size_t kKeptSpanTextMinLen = 4096;

// A piece of a span's text: bytes of the source or the markup, or `spaces` spaces.
struct SpanTextPiece {
  std::string_view text;
  std::size_t spaces = 0;
};

class KeptSpanTexts {
 public:
  // Starts a build of `markups` over `source`. When both are the very objects of the last build
  // (markup is never changed in place, a shared text never moves while held), every span is made
  // of the same pieces as then: its kept text is taken without comparing its bytes again.
  void begin_build(const std::shared_ptr<const RichTextMarkups>& markups, const SharedString& source);
  // The text kept for the span over `range` when it is `pieces` joined (`len` bytes in all). A
  // text taken is kept for the next build too.
  std::optional<SharedString> take(const RichTextRange& range, std::span<const SpanTextPiece> pieces,
                                   std::size_t len);
  // Keeps `text`, built for the span over `range`, for the next build.
  void keep(const RichTextRange& range, SharedString text);
  // Ends a build: what it took or kept is what the next one may take. The next build compares
  // what it takes unless begin_build finds it of the same objects.
  void finish_build();

  std::size_t size() const { return last_.size() + current_.size(); }
  // The bytes of kept texts compared with the pieces of a span so far.
  std::size_t compared_bytes() const { return compared_bytes_; }

  // RichTextLayout::text_runs of `markups`, made again only for other markup than last asked for.
  std::shared_ptr<const RichTextLayout::Runs> runs(const std::shared_ptr<const RichTextMarkups>& markups);

 private:
  using Key = std::tuple<std::size_t, std::size_t, std::size_t, std::size_t>;
  static Key key_of(const RichTextRange& range) {
    return {range.start.utf8_ix, range.start.rich_text_utf8_ix, range.end.utf8_ix, range.end.rich_text_utf8_ix};
  }
  std::map<Key, SharedString> last_;     // the last finished build's
  std::map<Key, SharedString> current_;  // this build's so far
  // What the last build was of, held so that no other markup or text takes their addresses.
  std::shared_ptr<const RichTextMarkups> built_markups_;
  std::optional<SharedString> built_source_;
  bool said_ = false;          // begin_build was called for this build
  bool same_as_last_ = false;  // this build is of the same objects
  std::size_t compared_bytes_ = 0;
  // Held, so that no other markup takes its address while its runs are kept.
  std::shared_ptr<const RichTextMarkups> runs_markups_;
  std::shared_ptr<const RichTextLayout::Runs> runs_;
};

// `pieces` joined.
SharedString join_span_text(std::span<const SpanTextPiece> pieces, std::size_t len);

}  // namespace headless::rich_text
