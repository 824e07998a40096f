// Text predicates: whether a query match passes the `#eq?`, `#match?` and `#any-of?` tests of its
// pattern (and their negations), read on the matched nodes' text. Node offsets are relative to
// `base` in `text` (the start of injected content, or 0).
#pragma once

#include <cstddef>
#include <string>

#include <tree_sitter/api.h>

#include "syntax/syntax_manager/compiled_query.h"
#include "syntax/text_provider/text_provider.h"

namespace syntax {

class PredicateEvaluator {
 public:
  PredicateEvaluator(const TextProvider& text, std::size_t base) : text_(text), base_(base) {}

  bool satisfies(const CompiledQuery& query, const TSQueryMatch& match);

 private:
  std::string_view node_text(TSNode node, std::string& scratch) const;
  bool test(const TextPredicate& predicate, const TSQueryMatch& match);

  const TextProvider& text_;
  std::size_t base_;
  std::string scratch_[2];
};

}  // namespace syntax
