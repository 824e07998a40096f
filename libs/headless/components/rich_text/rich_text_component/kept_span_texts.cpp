/*
 * Long span texts pass from build to build through two maps. A take moves an entry from the last
 * build's map into the current one, keep adds a newly joined text there, and finish_build turns
 * the current map into the last one, which drops whatever was not moved. Takes therefore belong
 * between begin_build and finish_build.
 */
#include "headless/components/rich_text/rich_text_component/kept_span_texts.h"

#include <string>
#include <utility>

namespace headless::rich_text {

namespace {

// Matches piece by piece without joining them; `at` never passes the end of `text`, so the
// subtraction cannot wrap.
bool holds_pieces(std::string_view text, std::span<const SpanTextPiece> pieces) {
  std::size_t at = 0;
  for (const SpanTextPiece& piece : pieces) {
    if (piece.spaces > 0) {
      if (text.size() - at < piece.spaces) return false;
      for (std::size_t i = 0; i < piece.spaces; ++i) {
        if (text[at + i] != ' ') return false;
      }
      at += piece.spaces;
    } else {
      // compare clips at the end of `text`, so a piece longer than what remains is unequal.
      if (text.compare(at, piece.text.size(), piece.text) != 0) return false;
      at += piece.text.size();
    }
  }
  return at == text.size();
}

}  // namespace

void KeptSpanTexts::begin_build(const std::shared_ptr<const RichTextMarkups>& markups, const SharedString& source) {
  // Compares addresses, not bytes, and must run before the members below are overwritten.
  same_as_last_ = markups && markups == built_markups_ && built_source_ && built_source_->data() == source.data() &&
                  built_source_->size() == source.size();
  built_markups_ = markups;
  built_source_ = source;
  said_ = true;
}

std::optional<SharedString> KeptSpanTexts::take(const RichTextRange& range, std::span<const SpanTextPiece> pieces,
                                                std::size_t len) {
  const Key key = key_of(range);
  auto found = current_.find(key);
  if (found == current_.end()) {
    auto earlier = last_.find(key);
    if (earlier == last_.end()) return std::nullopt;
    found = current_.insert_or_assign(key, std::move(earlier->second)).first;
    last_.erase(earlier);
  }
  // Checked even for the same objects; after a miss the caller joins the pieces and keeps the
  // result.
  if (found->second.size() != len) {
    current_.erase(found);
    return std::nullopt;
  }
  if (!same_as_last_) {
    compared_bytes_ += len;
    if (!holds_pieces(found->second.view(), pieces)) {
      current_.erase(found);
      return std::nullopt;
    }
  }
  return found->second;
}

void KeptSpanTexts::keep(const RichTextRange& range, SharedString text) {
  current_.insert_or_assign(key_of(range), std::move(text));
}

void KeptSpanTexts::finish_build() {
  last_ = std::move(current_);
  // A moved-from map has unspecified contents.
  current_.clear();
  // A build that did not say what it was of leaves nothing to be the same as.
  if (!said_) {
    // Otherwise a later begin_build could match objects older than the texts now in last_.
    built_markups_.reset();
    built_source_.reset();
  }
  said_ = false;
  same_as_last_ = false;
}

std::shared_ptr<const RichTextLayout::Runs> KeptSpanTexts::runs(
    const std::shared_ptr<const RichTextMarkups>& markups) {
  if (markups != runs_markups_ || !runs_) {
    runs_ = RichTextLayout::text_runs(*markups);
    runs_markups_ = markups;
  }
  return runs_;
}

SharedString join_span_text(std::span<const SpanTextPiece> pieces, std::size_t len) {
  // "ab", two spaces and "c" give "ab  c", with `len` 5 only sizing the buffer.
  std::string joined;
  joined.reserve(len);
  for (const SpanTextPiece& piece : pieces) {
    if (piece.spaces > 0) {
      joined.append(piece.spaces, ' ');
    } else {
      joined.append(piece.text);
    }
  }
  return SharedString(joined);
}

}  // namespace headless::rich_text
