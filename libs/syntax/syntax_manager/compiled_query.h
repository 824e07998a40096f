// CompiledQuery: a tree-sitter query compiled against one grammar, with what the C library leaves
// to its caller read out once: the text predicates of each pattern (`#eq?`, `#match?`,
// `#any-of?`, their negations, and `#lua-match?`), the injection language each pattern sets
// (`#set! injection.language`, `injection.self`, `injection.parent`), and for each capture its
// name and the theme slots its style comes from. Other predicates and properties (`#strip!`,
// `#offset!`, `#is-not? local`, `#set! priority`) are skipped: they never reject a match.
//
// Immutable once built; may be built on any thread and then used from one.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <tree_sitter/api.h>

#include "syntax/syntax_manager/capture_style.h"
#include "syntax/syntax_manager/regex.h"
#include "syntax/syntax_manager/syntax_name.h"
#include "syntax/syntax_manager/tree_sitter_handles.h"
#include "vara/error/error.h"

namespace syntax {

// One text predicate: a capture's text compared with another capture's, with a string, with a
// regular expression or with a list of strings. Every node of a repeated capture must pass.
struct TextPredicate {
  enum class Kind : std::uint8_t { EqCapture, EqString, Match, AnyOf };
  Kind kind = Kind::EqString;
  bool negated = false;
  std::uint32_t capture = 0;
  std::uint32_t other_capture = 0;  // EqCapture
  std::string value;                // EqString
  std::vector<std::string> values;  // AnyOf
  std::optional<Regex> regex;       // Match
};

// One of the texts a query is compiled from, named for error messages ("highlights").
struct QueryText {
  std::string_view name;
  std::string_view text;
};

class CompiledQuery {
 public:
  // The texts joined in order, line by line. `host` is the language that `injection.self` names.
  // An error reads "Query error in the <name> text at row R, column C (offset O): <kind>:
  // <detail>", the position within that text, rows and columns counted from 1.
  static vara::Result<CompiledQuery> compile(const TSLanguage* language, std::span<const QueryText> texts,
                                             SyntaxName host);

  // Null for an empty text, which has no patterns.
  const TSQuery* query() const { return query_.get(); }
  std::uint32_t pattern_count() const { return static_cast<std::uint32_t>(predicates_.size()); }
  std::span<const TextPredicate> predicates(std::uint32_t pattern) const { return predicates_[pattern]; }
  std::optional<SyntaxName> injection_language(std::uint32_t pattern) const { return languages_[pattern]; }

  std::string_view capture_name(std::uint32_t capture) const { return capture_names_[capture]; }
  const CaptureStyleSlots& capture_style(std::uint32_t capture) const { return capture_styles_[capture]; }
  std::optional<std::uint32_t> capture_index(std::string_view name) const;

 private:
  QueryHandle query_;
  std::vector<std::vector<TextPredicate>> predicates_;
  std::vector<std::optional<SyntaxName>> languages_;
  std::vector<std::string_view> capture_names_;  // views into the query's own storage
  std::vector<CaptureStyleSlots> capture_styles_;
};

}  // namespace syntax
