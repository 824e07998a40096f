/*
 * Decides whether a query match stands by testing the predicates of its pattern in turn and
 * stopping at the first that fails. A predicate is tested on the nodes its capture has in the
 * match, and a node's text is fetched from the provider at base plus the node's offset.
 */
#include "syntax/syntax_parser/text_predicates.h"

#include <algorithm>
#include <vector>

namespace syntax {

std::string_view PredicateEvaluator::node_text(TSNode node, std::string& scratch) const {
  return text_.text(base_ + ts_node_start_byte(node), base_ + ts_node_end_byte(node), scratch);
}

bool PredicateEvaluator::test(const TextPredicate& predicate, const TSQueryMatch& match) {
  using Kind = TextPredicate::Kind;
  if (predicate.kind == Kind::EqCapture) {
    // Nodes of the two captures are compared in pairs.
    std::vector<TSNode> others;
    for (std::uint16_t i = 0; i < match.capture_count; ++i) {
      if (match.captures[i].index == predicate.other_capture) others.push_back(match.captures[i].node);
    }
    std::size_t paired = 0;
    // Nodes pair up in match order, and any left over on the longer side are not compared.
    for (std::uint16_t i = 0; i < match.capture_count && paired < others.size(); ++i) {
      if (match.captures[i].index != predicate.capture) continue;
      // Both views are in use at once, so each side has its own scratch string.
      bool equal = node_text(match.captures[i].node, scratch_[0]) == node_text(others[paired++], scratch_[1]);
      if (equal == predicate.negated) return false;
    }
    return true;
  }
  for (std::uint16_t i = 0; i < match.capture_count; ++i) {
    if (match.captures[i].index != predicate.capture) continue;
    std::string_view text = node_text(match.captures[i].node, scratch_[0]);
    bool holds = false;
    switch (predicate.kind) {
      case Kind::EqString: holds = text == predicate.value; break;
      case Kind::Match: holds = predicate.regex->is_match(text); break;
      case Kind::AnyOf:
        holds = std::find(predicate.values.begin(), predicate.values.end(), text) != predicate.values.end();
        break;
      case Kind::EqCapture: break;
    }
    // A negated test fails when the text does match; a capture with no node in the match passes
    // either way.
    if (holds == predicate.negated) return false;
  }
  return true;
}

bool PredicateEvaluator::satisfies(const CompiledQuery& query, const TSQueryMatch& match) {
  for (const TextPredicate& predicate : query.predicates(match.pattern_index)) {
    if (!test(predicate, match)) return false;
  }
  return true;
}

}  // namespace syntax
