/*
 * Finds grapheme boundaries by asking ICU's character break iterator for the nearest one after or
 * before a byte offset. Both public functions settle the edge cases themselves, then make one
 * query through with_text, which sets the calling thread's iterator on the text first.
 */
#include "vara/text/graphemes.h"

#include <memory>

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include "vara/panic/panic.h"

namespace vara {
namespace {

// Creating a break iterator loads ICU's rules; each thread keeps one.
icu::BreakIterator& character_iterator() {
  // An iterator carries its text and position, so threads could not share one without disturbing
  // each other.
  thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> made(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !made) panic("ICU character break iterator should be available");
    return made;
  }();
  return *iterator;
}

// Runs `f(BreakIterator&)` with the iterator set on the text; byte offsets are its indexes.
template <typename F>
std::int32_t with_text(std::string_view text, F&& f) {
  UErrorCode status = U_ZERO_ERROR;
  UText ut = UTEXT_INITIALIZER;
  utext_openUTF8(&ut, text.data(), static_cast<int64_t>(text.size()), &status);
  icu::BreakIterator& iterator = character_iterator();
  // The iterator still refers to this text after the call, so it must not be queried again before
  // the next setText. ICU calls do nothing once status holds a failure, so the one check below
  // covers the open as well.
  iterator.setText(&ut, status);
  if (U_FAILURE(status)) panic("ICU should accept a UTF-8 text");
  std::int32_t boundary = f(iterator);
  utext_close(&ut);
  return boundary;
}

}  // namespace

std::size_t next_grapheme_boundary(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return text.size();
  std::int32_t found = with_text(text, [&](icu::BreakIterator& it) { return it.following(std::int32_t(offset)); });
  return found == icu::BreakIterator::DONE ? text.size() : static_cast<std::size_t>(found);
}

std::size_t prev_grapheme_boundary(std::string_view text, std::size_t offset) {
  if (offset == 0 || text.empty()) return 0;
  // An offset of 99 in a 25-byte text becomes 25, so the start of the last cluster is still found.
  if (offset > text.size()) offset = text.size();
  std::int32_t found = with_text(text, [&](icu::BreakIterator& it) { return it.preceding(std::int32_t(offset)); });
  return found == icu::BreakIterator::DONE ? 0 : static_cast<std::size_t>(found);
}

}  // namespace vara
