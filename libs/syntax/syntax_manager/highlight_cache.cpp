/*
 * Keeps highlighted runs in a list ordered by last use. The caller makes a key with `key_of`, asks
 * `find`, and on a null result highlights the text and passes key and runs to `insert`. The hash
 * narrows the search, and the stored copy of the text decides.
 */
#include "syntax/syntax_manager/highlight_cache.h"

namespace syntax {

namespace {

// Compares piece by piece without joining the chunks. The loop ends only if `rest_of_chunk`
// returns at least one byte for each offset before the end.
bool same_text(const std::string& stored, const TextProvider& text) {
  if (stored.size() != text.len()) return false;
  for (std::size_t offset = 0; offset < stored.size();) {
    std::string_view piece = text.rest_of_chunk(offset, stored.size());
    if (std::string_view(stored).substr(offset, piece.size()) != piece) return false;
    offset += piece.size();
  }
  return true;
}

}  // namespace

HighlightCache::Key HighlightCache::key_of(const TextProvider& text, SyntaxName language, std::string_view theme_name) {
  // FNV-1a over the bytes, so that the chunking of the text does not matter.
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (std::size_t offset = 0; offset < text.len();) {
    std::string_view piece = text.rest_of_chunk(offset, text.len());
    for (char c : piece) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    offset += piece.size();
  }
  return {hash, language, std::string(theme_name)};
}

StyledRuns HighlightCache::find(const Key& key, const TextProvider& text) {
  for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
    // The text is compared last, being the costly check, and is needed because different texts can
    // share a hash.
    if (entry->key.hash != key.hash || entry->key.language != key.language || entry->key.theme_name != key.theme_name ||
        !same_text(entry->text, text)) {
      continue;
    }
    // Relinks the entry at the front without copying it, which marks it as most recently used.
    entries_.splice(entries_.begin(), entries_, entry);
    return entries_.front().runs;
  }
  return nullptr;
}

void HighlightCache::insert(Key key, const TextProvider& text, StyledRuns runs) {
  std::string copy;
  std::string scratch;
  copy.assign(text.text(0, text.len(), scratch));
  text_bytes_ += copy.size();
  entries_.push_front({std::move(key), std::move(copy), std::move(runs)});
  // The newest entry always stays, even when it alone exceeds the byte budget: a 9 MiB text evicts
  // all others and remains.
  while (entries_.size() > 1 && (entries_.size() > kMaxEntries || text_bytes_ > kMaxTextBytes)) {
    text_bytes_ -= entries_.back().text.size();
    entries_.pop_back();
  }
}

}  // namespace syntax
