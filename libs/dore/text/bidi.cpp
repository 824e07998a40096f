/*
 * Scans text cheaply for characters that could reorder it, runs ICU's bidirectional algorithm when
 * there are some, and maps the UTF-16 results back to UTF-8 byte ranges. The levels found for a
 * paragraph are later given, piece by piece, to the visual ordering. An ICU failure isn't
 * reported: the paragraph comes back at level 0 with no runs, like plain left-to-right text.
 */
#include "dore/text/bidi.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>

#include <memory>

#include "vara/text/text.h"

namespace dore {

namespace {

struct BidiCloser {
  void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

}  // namespace

bool may_reorder(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    // Every character below U+0590 is left to right or neutral: bytes below 0xD6 start none else.
    if (static_cast<unsigned char>(text[at]) < 0xD6) {
      // Single steps also pass over the continuation bytes of skipped characters, since those lie
      // between 0x80 and 0xBF.
      ++at;
      continue;
    }
    vara::DecodedChar c = vara::decode_utf8_at(text, at);
    switch (u_charDirection(static_cast<UChar32>(c.value))) {
      case U_RIGHT_TO_LEFT:
      case U_RIGHT_TO_LEFT_ARABIC:
      case U_ARABIC_NUMBER:
      case U_RIGHT_TO_LEFT_EMBEDDING:
      case U_RIGHT_TO_LEFT_OVERRIDE:
      case U_RIGHT_TO_LEFT_ISOLATE:
      case U_FIRST_STRONG_ISOLATE: return true;
      default: break;
    }
    at += std::max<std::size_t>(c.len, 1);
  }
  return false;
}

BidiParagraph bidi_paragraph(std::string_view text) {
  BidiParagraph paragraph;
  if (!may_reorder(text)) return paragraph;
  // UTF-16 for ICU, with the UTF-8 offset of every unit.
  std::u16string units;
  std::vector<std::size_t> offsets;
  units.reserve(text.size());
  offsets.reserve(text.size() + 1);
  for (std::size_t at = 0; at < text.size();) {
    vara::DecodedChar c = vara::decode_utf8_at(text, at);
    std::size_t len = std::max<std::size_t>(c.len, 1);
    if (c.value >= 0x10000) {
      // A surrogate pair: U+1F600 less 0x10000 is 0xF600, giving 0xD83D and 0xDE00. Both units get
      // the same byte offset.
      units.push_back(static_cast<char16_t>(0xD800 + ((c.value - 0x10000) >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + ((c.value - 0x10000) & 0x3FF)));
      offsets.push_back(at);
      offsets.push_back(at);
    } else {
      units.push_back(static_cast<char16_t>(c.value));
      offsets.push_back(at);
    }
    at += len;
  }
  // One offset more than there are units, so a run that ends at the last unit maps to the end of
  // the text.
  offsets.push_back(text.size());

  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UBiDi, BidiCloser> bidi(ubidi_openSized(static_cast<int32_t>(units.size()), 0, &status));
  if (U_FAILURE(status)) return paragraph;
  // ICU keeps a pointer to the units rather than a copy, so `units` must stay alive and unchanged
  // while `bidi` is in use.
  ubidi_setPara(bidi.get(), reinterpret_cast<const UChar*>(units.data()), static_cast<int32_t>(units.size()),
                UBIDI_DEFAULT_LTR, nullptr, &status);
  if (U_FAILURE(status)) return paragraph;
  paragraph.level = ubidi_getParaLevel(bidi.get());
  const auto length = static_cast<int32_t>(units.size());
  for (int32_t start = 0; start < length;) {
    int32_t limit = length;
    UBiDiLevel level = 0;
    ubidi_getLogicalRun(bidi.get(), start, &limit, &level);
    if (limit <= start) break;
    std::size_t from = offsets[static_cast<std::size_t>(start)];
    std::size_t to = offsets[static_cast<std::size_t>(limit)];
    // Adjoining runs of one level are joined, so neighbours in `runs` differ in level.
    if (!paragraph.runs.empty() && paragraph.runs.back().level == level) {
      paragraph.runs.back().end = to;
    } else if (to > from) {
      paragraph.runs.push_back({from, to, level});
    }
    start = limit;
  }
  // `may_reorder` can say yes to text that ends up wholly at level 0, such as an empty isolate
  // between Latin letters.
  if (paragraph.level == 0 && paragraph.runs.size() == 1 && paragraph.runs[0].level == 0) paragraph.runs.clear();
  return paragraph;
}

void visual_order(std::span<const std::uint8_t> levels, std::span<std::size_t> order) {
  bool plain = true;
  for (std::uint8_t level : levels) plain = plain && level == 0;
  if (plain || levels.size() > static_cast<std::size_t>(INT32_MAX)) {
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    return;
  }
  std::vector<int32_t> map(levels.size());
  ubidi_reorderVisual(reinterpret_cast<const UBiDiLevel*>(levels.data()), static_cast<int32_t>(levels.size()),
                      map.data());
  // Levels 0, 1, 1, 0 give the order 0, 2, 1, 3.
  for (std::size_t i = 0; i < order.size() && i < map.size(); ++i) order[i] = static_cast<std::size_t>(map[i]);
}

}  // namespace dore
