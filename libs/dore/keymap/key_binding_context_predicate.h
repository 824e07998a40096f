// Context predicates: the expression a key binding carries to say in which key contexts it
// applies ("TextInput", "Editor && mode == insert", "Menu > Item", "!Modal"). Parsed once from
// text; evaluated against the context stack of the focused element, outermost context first.
//
// Grammar, loosest first: ">" (descendant), "||", "&&", "==" / "!=" (identifier operands only);
// "!" binds tighter than all of them; parentheses group. Identifiers are runs of Unicode
// alphanumerics, "_", "-" and, once begun, the characters " < > ~. Because ">" may continue an
// identifier, "a>b" is one identifier and the descendant operator needs a space before it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "dore/key_context/key_context.h"
#include "dore/shared_string/shared_string.h"
#include "vara/error/error.h"

namespace dore {

class KeyBindingContextPredicate {
 public:
  enum class Kind : std::uint8_t { Identifier, Equal, NotEqual, Descendant, Not, And, Or };

  static constexpr std::size_t kMaxDepth = 128;

  // Errors: "unexpected end", "expected a ')'", "unexpected character ''c''",
  // "operands of == must be identifiers", "operands of != must be identifiers",
  // "nested too deeply".
  static vara::Result<std::unique_ptr<KeyBindingContextPredicate>> parse(std::string_view text);

  static std::unique_ptr<KeyBindingContextPredicate> identifier(SharedString name);
  static std::unique_ptr<KeyBindingContextPredicate> binary(Kind kind, std::unique_ptr<KeyBindingContextPredicate> left,
                                                            std::unique_ptr<KeyBindingContextPredicate> right);
  static std::unique_ptr<KeyBindingContextPredicate> negation(std::unique_ptr<KeyBindingContextPredicate> operand);

  // Whether the predicate holds with `current` (a prefix of `all`) as the contexts in scope and
  // `all` as the whole stack. False whenever `current` is empty.
  bool eval(std::span<const KeyContext> current, std::span<const KeyContext> all) const;
  // The largest depth d (1..stack size) at which the predicate holds on the first d contexts;
  // none when it holds at no depth.
  std::optional<std::size_t> depth_in(std::span<const KeyContext> stack) const;

  Kind kind() const { return kind_; }
  // Levels of the tree: 1 for an identifier or a comparison.
  std::size_t depth() const { return depth_; }
  // Identifier: the name; Equal / NotEqual: the key and the value.
  const SharedString& key() const { return key_; }
  const SharedString& value() const { return value_; }
  // Descendant: parent and child; And / Or: left and right; Not: the operand in `left`.
  const KeyBindingContextPredicate* left() const { return left_.get(); }
  const KeyBindingContextPredicate* right() const { return right_.get(); }

  // The expression written back with full parentheses, for logs and tests: "(a || (b && c))".
  std::string to_string() const;

 private:
  explicit KeyBindingContextPredicate(Kind kind) : kind_(kind) {}

  Kind kind_;
  std::uint16_t depth_ = 1;
  SharedString key_;
  SharedString value_;
  std::unique_ptr<KeyBindingContextPredicate> left_;
  std::unique_ptr<KeyBindingContextPredicate> right_;
};

}  // namespace dore
