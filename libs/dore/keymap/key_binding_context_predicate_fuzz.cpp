// Fuzzes the key-context predicate parser and evaluator. The first line of the input is a
// context stack (contexts separated by "|", each in key-context text); the rest is a predicate.
// A predicate that parses is written back and parsed again to the same text, and its depth in
// the stack is compared with a direct evaluation of the rules (which takes time exponential in
// the nesting, so it runs only on small predicates and stacks).
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dore/keymap/key_binding_context_predicate.h"

namespace {

using dore::KeyContext;
using Predicate = dore::KeyBindingContextPredicate;

// The evaluation rules as written, node by node.
bool reference(const Predicate& p, std::span<const KeyContext> current, std::span<const KeyContext> all) {
  if (current.empty()) return false;
  const KeyContext& last = current.back();
  switch (p.kind()) {
    case Predicate::Kind::Identifier: return last.contains(p.key().view());
    case Predicate::Kind::Equal: {
      auto value = last.get(p.key().view());
      return value && *value == p.value();
    }
    case Predicate::Kind::NotEqual: {
      auto value = last.get(p.key().view());
      return !value || *value != p.value();
    }
    case Predicate::Kind::Descendant:
      for (std::size_t i = 0; i + 1 < current.size(); ++i) {
        if (reference(*p.left(), current.first(i + 1), all)) {
          auto below = current.subspan(i + 1);
          return reference(*p.right(), below, below);
        }
      }
      return false;
    case Predicate::Kind::Not:
      for (std::size_t n = 1; n <= all.size(); ++n) {
        if (reference(*p.left(), all.first(n), all)) return false;
      }
      return true;
    case Predicate::Kind::And: return reference(*p.left(), current, all) && reference(*p.right(), current, all);
    case Predicate::Kind::Or: return reference(*p.left(), current, all) || reference(*p.right(), current, all);
  }
  return false;
}

std::optional<std::size_t> reference_depth(const Predicate& p, std::span<const KeyContext> stack) {
  for (std::size_t d = stack.size(); d >= 1; --d) {
    if (reference(p, stack.first(d), stack)) return d;
  }
  return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto newline = input.find('\n');
  const std::string_view stack_text = newline == std::string_view::npos ? std::string_view() : input.substr(0, newline);
  const std::string_view text = newline == std::string_view::npos ? input : input.substr(newline + 1);

  std::vector<KeyContext> stack;
  for (std::size_t start = 0; start < stack_text.size() && stack.size() < 64;) {
    auto end = stack_text.find('|', start);
    if (end == std::string_view::npos) end = stack_text.size();
    stack.push_back(KeyContext::parse(stack_text.substr(start, end - start)));
    start = end + 1;
  }

  auto predicate = Predicate::parse(text);
  if (!predicate) {
    if (predicate.error().message().empty()) std::abort();
    return 0;
  }
  const Predicate& p = **predicate;
  if (p.depth() > Predicate::kMaxDepth) std::abort();
  const std::string written = p.to_string();
  auto again = Predicate::parse(written);
  if (!again || (*again)->to_string() != written) std::abort();

  const auto depth = p.depth_in(stack);
  if (depth && (*depth < 1 || *depth > stack.size())) std::abort();
  if (p.depth() <= 6 && stack.size() <= 6 && depth != reference_depth(p, stack)) std::abort();
  return 0;
}
