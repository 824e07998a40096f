// HighlightCache: the styled runs of recently highlighted code texts, keyed by the text, its
// language and the theme's name, so that a code block drawn frame after frame is parsed once. The
// least recently used entries go first once the cache holds more than its entry or byte budget.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "syntax/syntax_manager/syntax_name.h"
#include "syntax/syntax_parser/syntax_parser.h"
#include "syntax/text_provider/text_provider.h"

namespace syntax {

using StyledRuns = std::shared_ptr<const std::vector<StyledRun>>;

class HighlightCache {
 public:
  static constexpr std::size_t kMaxEntries = 128;
  static constexpr std::size_t kMaxTextBytes = 8 << 20;

  struct Key {
    std::uint64_t hash = 0;
    SyntaxName language = SyntaxName::Plain;
    std::string theme_name;
  };
  static Key key_of(const TextProvider& text, SyntaxName language, std::string_view theme_name);

  StyledRuns find(const Key& key, const TextProvider& text);
  void insert(Key key, const TextProvider& text, StyledRuns runs);
  std::size_t len() const { return entries_.size(); }
  void clear() { entries_.clear(), text_bytes_ = 0; }

 private:
  struct Entry {
    Key key;
    std::string text;
    StyledRuns runs;
  };
  std::list<Entry> entries_;  // most recently used first
  std::size_t text_bytes_ = 0;
};

}  // namespace syntax
