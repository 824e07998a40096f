/*
 * Turns context text into a list of entries and answers lookups by scanning that list. parse_into
 * moves a single byte offset forward through the text and hands each entry to add, which drops
 * repeated keys, so entries stay in the order in which their keys first appear.
 */
#include "dore/key_context/key_context.h"

#include <algorithm>

#include "dore/key_context/identifier_chars.h"

namespace dore {
namespace {

namespace chars = key_context_chars;

// The end of the run of identifier characters starting at `offset`.
std::size_t identifier_end(std::string_view text, std::size_t offset) {
  while (offset < text.size()) {
    chars::Decoded d = chars::decode(text, offset);
    if (!chars::is_identifier(d.code_point)) break;
    offset += d.length;
  }
  return offset;
}

}  // namespace

KeyContext KeyContext::parse(std::string_view text) {
  KeyContext context;
  context.parse_into(text);
  return context;
}

void KeyContext::parse_into(std::string_view text) {
  std::size_t at = chars::skip_white_space(text, 0);
  while (at < text.size()) {
    std::size_t key_end = identifier_end(text, at);
    if (key_end == at) {
      // Not an entry: step over the character so that stray text cannot stall the reader.
      at = chars::skip_white_space(text, at + chars::decode(text, at).length);
      continue;
    }
    std::string_view key = text.substr(at, key_end - at);
    at = chars::skip_white_space(text, key_end);
    std::optional<SharedString> value;
    // White space may stand on both sides of "=". When no identifier follows, as in "a=",
    // value_end equals at and the entry gets an empty value, not an absent one.
    if (at < text.size() && text[at] == '=') {
      at = chars::skip_white_space(text, at + 1);
      std::size_t value_end = identifier_end(text, at);
      value = SharedString(text.substr(at, value_end - at));
      at = chars::skip_white_space(text, value_end);
    }
    add(SharedString(key), std::move(value));
  }
}

void KeyContext::add(SharedString key, std::optional<SharedString> value) {
  // The later entry is dropped whole: after "a a=1", the key a still has no value.
  if (contains(key.view())) return;
  entries_.push_back(Entry{std::move(key), std::move(value)});
}

bool KeyContext::contains(std::string_view key) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
}

std::optional<SharedString> KeyContext::get(std::string_view key) const {
  for (const Entry& e : entries_) {
    // An absent key and a key without a value both give nullopt; contains tells them apart.
    if (e.key == key) return e.value;
  }
  return std::nullopt;
}

}  // namespace dore
