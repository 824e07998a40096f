/*
 * Checks context predicates in two stages: from text to tree, and from tree to the depth at which
 * it holds on a stack of contexts. Trees are compared through to_string(), whose full parentheses
 * make the grouping visible, and evaluation through depth_in(), which gives the largest depth that
 * holds. The later cases nest operators over twelve contexts, where following the rules node by
 * node takes time exponential in the nesting, and then try the nesting limit from both sides.
 */
#include "dore/keymap/key_binding_context_predicate.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace dore {
namespace {

using Predicate = KeyBindingContextPredicate;

// Returns null when the parse fails, after recording the parser's message, so each caller stops
// with ASSERT_TRUE before it dereferences the result. The message is read only on failure, since
// gtest skips the streamed part when the expectation holds.
std::unique_ptr<Predicate> parse_ok(std::string_view text) {
  auto p = Predicate::parse(text);
  EXPECT_TRUE(p) << text << ": " << p.error().message();
  return p ? std::move(*p) : nullptr;
}

// Each context given as key-context text: {"a", "b mode=insert"}.
std::vector<KeyContext> stack(std::initializer_list<std::string_view> texts) {
  std::vector<KeyContext> out;
  for (std::string_view t : texts) out.push_back(KeyContext::parse(t));
  return out;
}

// Operators of equal rank group to the left, while "a > b || c" gives the whole "b || c" to the
// child. Parentheses in the text leave no node behind, so "(mode) == (insert)" still has two plain
// identifiers as operands.
TEST(PredicateParse, Structure) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"TextInput", "TextInput"},
      {"  a  ", "a"},
      {"a || b && c", "(a || (b && c))"},
      {"a && b || c", "((a && b) || c)"},
      {"a || b || c", "((a || b) || c)"},
      {"a > b", "(a > b)"},
      {"a>b", "a>b"},
      {"a > b || c", "(a > (b || c))"},
      {"!a && b", "(!a && b)"},
      {"!(a && b)", "!(a && b)"},
      {"!(mode == insert)", "!(mode == insert)"},
      {"mode == insert", "mode == insert"},
      {"mode != insert", "mode != insert"},
      {"(mode) == (insert)", "mode == insert"},
      {"a && mode==insert", "(a && mode == insert)"},
      {"Menu-Item_2", "Menu-Item_2"},
      {"~", "~"},
      {"a > ~", "(a > ~)"},
      {"Éditeur", "Éditeur"},
  };
  for (auto [text, expected] : cases) {
    SCOPED_TRACE(text);
    auto p = parse_ok(text);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->to_string(), expected);
  }
}

// "a == b == c" fails because the left operand of the second "==" is already the comparison "a ==
// b", not an identifier. A missing operand and an unclosed group both run out of text but give
// different messages.
TEST(PredicateParse, Errors) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", "unexpected end"},
      {"   ", "unexpected end"},
      {"a &&", "unexpected end"},
      {"(a", "expected a ')'"},
      {"(a || b", "expected a ')'"},
      {"a b", "unexpected character ''b''"},
      {"a )", "unexpected character '')''"},
      {"a & b", "unexpected character ''&''"},
      {"@", "unexpected character ''@''"},
      {"a\t\\", "unexpected character ''\\\\''"},
      {"a '", "unexpected character ''\\'''"},
      {"!a == b", "operands of == must be identifiers"},
      {"a == (b || c)", "operands of == must be identifiers"},
      {"(a && b) != c", "operands of != must be identifiers"},
      {"a == b == c", "operands of == must be identifiers"},
      {"a > ~b", "unexpected character ''b''"},  // an operator character alone is a whole identifier
  };
  for (auto [text, message] : cases) {
    SCOPED_TRACE(text);
    auto p = Predicate::parse(text);
    ASSERT_FALSE(p) << p.value()->to_string();
    EXPECT_EQ(p.error().message(), message);
  }
}

// An empty `depth` means the predicate holds at no depth of the stack.
struct EvalCase {
  std::string_view predicate;
  std::vector<KeyContext> contexts;
  std::optional<std::size_t> depth;
};

// An identifier is judged by the last context of a prefix: "TextInput" on {"TextInput", "Menu"}
// fails at 2, where "Menu" is last, and holds at 1. "!TextInput" on that stack holds nowhere,
// because a negation looks at every prefix of the whole stack and finds the match at 1.
TEST(PredicateEval, DepthOnContextStacks) {
  const EvalCase cases[] = {
      {"TextInput", stack({"Root", "TextInput"}), 2},
      {"TextInput", stack({"TextInput", "Menu"}), 1},
      {"TextInput", stack({"Root", "Menu"}), std::nullopt},
      {"TextInput", {}, std::nullopt},
      {"!TextInput", stack({"Root", "TextInput"}), std::nullopt},
      {"!TextInput", stack({"TextInput", "Menu"}), std::nullopt},
      {"!TextInput", stack({"Root", "Menu"}), 2},
      {"a > b", stack({"a", "b"}), 2},
      {"a > b", stack({"a", "x", "b"}), 3},
      {"a > b", stack({"b", "a"}), std::nullopt},
      {"a > b", stack({"a"}), std::nullopt},
      {"a>b", stack({"a", "b"}), std::nullopt},
      {"a>b", stack({"a>b"}), std::nullopt},  // the reader of contexts has no ">" in keys
      {"mode == insert", stack({"Editor mode=insert"}), 1},
      {"mode == insert", stack({"Editor mode=normal"}), std::nullopt},
      {"mode == insert", stack({"Editor mode"}), std::nullopt},
      {"mode != insert", stack({"Editor mode"}), 1},
      {"mode != insert", stack({"Editor"}), 1},
      {"mode != insert", stack({"Editor mode=insert"}), std::nullopt},
      {"Editor && mode == insert", stack({"Editor mode=insert", "Menu"}), 1},
      {"a || b && c", stack({"a"}), 1},
      {"a || b && c", stack({"b"}), std::nullopt},
      {"a || b && c", stack({"b c"}), 1},
      {"(a || b) && c", stack({"a"}), std::nullopt},
  };
  for (const EvalCase& c : cases) {
    SCOPED_TRACE(c.predicate);
    auto p = parse_ok(c.predicate);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->depth_in(c.contexts), c.depth);
  }
}

// "!b" and "x != y" would both hold on {"a"} itself, so here only the empty scope makes them
// false.
TEST(PredicateEval, EmptyCurrentContextsAreFalseForEveryKind) {
  auto all = stack({"a"});
  for (std::string_view text : {"a", "!b", "x != y", "a || !b", "a > a"}) {
    auto p = parse_ok(text);
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->eval({}, all)) << text;
  }
}

TEST(PredicateEval, DescendantJudgesTheChildBelowTheParent) {
  // The child sees only the contexts below the parent, so a negation there ignores the parent.
  auto p = parse_ok("a > !a");
  ASSERT_TRUE(p);
  // With the parent at depth 1 the child sees just {"b"}, where "!a" holds. In the next stack it
  // sees the second "a" and fails.
  EXPECT_EQ(p->depth_in(stack({"a", "b"})), 2u);
  EXPECT_EQ(p->depth_in(stack({"a", "a"})), std::nullopt);
}

// Twelve contexts, the fifth of them "a".
std::vector<KeyContext> deep_stack() {
  std::vector<KeyContext> contexts;
  for (int i = 0; i < 12; ++i) contexts.push_back(KeyContext::parse(i == 4 ? "a" : "x"));
  return contexts;
}

TEST(PredicateEval, NestedNegationsOverADeepStackAnswerAtOnce) {
  // Each "!" looks at every prefix of the stack; an even number of them over a stack that
  // contains "a" holds everywhere, an odd number nowhere.
  const auto contexts = deep_stack();
  // "!a" fails at every depth because the first five contexts end in "a"; "!!a" then holds at
  // every depth, and the largest is 12. 127 is the highest count that parses, as the identifier
  // itself is the 128th level.
  for (std::size_t nots : {1u, 2u, 16u, 17u, 100u, 127u}) {
    SCOPED_TRACE(nots);
    auto p = parse_ok(std::string(nots, '!') + "a");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->depth_in(contexts), nots % 2 == 0 ? std::optional<std::size_t>(12) : std::nullopt);
  }
}

TEST(PredicateEval, NestedDescendantsAndNegationsOverADeepStack) {
  const auto contexts = deep_stack();
  // "x > x > x > x > a" uses up the four "x" before "a" and matches at 5; a fifth "x" finds no
  // context left. In "!(x > !(x > !(x > a)))" the first two contexts already satisfy the outer
  // ">": its child sees one context, where no ">" can match, so the inner negation holds and the
  // outer one fails.
  const std::pair<std::string, std::optional<std::size_t>> cases[] = {
      // Each ">" needs its parent strictly above the child's innermost context.
      {"x > x > x > x > a", 5},
      {"x > x > x > x > x > a", std::nullopt},
      {"x > (x > (x > (x > a)))", 5},
      {"a > x > x > x > x > x > x > x", 12},
      {"!(x > !(x > !(x > a)))", std::nullopt},
      {"!!(a > !!(x > !a))", 12},
  };
  for (const auto& [text, depth] : cases) {
    SCOPED_TRACE(text);
    auto p = parse_ok(text);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->depth_in(contexts), depth);
  }
}

// The limit covers nesting in the text as well as in the tree. 5000 parentheses around "a" are
// refused though they would leave a single node, and the "||" chain is refused though it has no
// parentheses, since left grouping adds one level per operator.
TEST(PredicateParse, NestingDeeperThanTheLimitIsRefused) {
  const std::size_t limit = Predicate::kMaxDepth;
  std::string chain = "a";
  for (std::size_t i = 0; i < 5000; ++i) chain += " || a";
  const std::string too_deep[] = {
      std::string(4000, '!') + "a",
      std::string(5000, '(') + "a" + std::string(5000, ')'),
      std::string(limit, '!') + "a",
      chain,
  };
  for (const std::string& text : too_deep) {
    SCOPED_TRACE(text.substr(0, 16));
    auto p = Predicate::parse(text);
    ASSERT_FALSE(p);
    EXPECT_EQ(p.error().message(), "nested too deeply");
  }
  // Just below the limit: parsed, written back and evaluated.
  auto deepest = parse_ok(std::string(limit - 1, '!') + "a");
  ASSERT_TRUE(deepest);
  EXPECT_EQ(deepest->depth(), limit);
  EXPECT_EQ(deepest->to_string(), std::string(limit - 1, '!') + "a");
  EXPECT_EQ(deepest->depth_in(deep_stack()), std::nullopt);
  // As many parentheses as the limit are still accepted.
  auto parenthesised = parse_ok(std::string(limit, '(') + "a" + std::string(limit, ')'));
  ASSERT_TRUE(parenthesised);
  EXPECT_EQ(parenthesised->to_string(), "a");
  // The deepest chain reads back from its fully parenthesised text.
  std::string longest = "a";
  // Starting at 1 appends 127 operators, which makes 128 levels. Written back, they become 127
  // nested pairs of parentheses, which must also fit the limit for the text to be read again.
  for (std::size_t i = 1; i < limit; ++i) longest += " > b";
  auto written = parse_ok(longest);
  ASSERT_TRUE(written);
  EXPECT_EQ(written->depth(), limit);
  auto reread = parse_ok(written->to_string());
  ASSERT_TRUE(reread);
  EXPECT_EQ(reread->to_string(), written->to_string());
}

}  // namespace
}  // namespace dore
