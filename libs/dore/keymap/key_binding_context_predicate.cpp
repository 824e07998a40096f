#include "dore/keymap/key_binding_context_predicate.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "dore/key_context/identifier_chars.h"

namespace dore {
namespace {

namespace chars = key_context_chars;
using Predicate = KeyBindingContextPredicate;
using PredicateBox = std::unique_ptr<Predicate>;

bool is_operator_char(char32_t c) { return c == '"' || c == '<' || c == '>' || c == '~'; }

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// The character in single quotes, with quotes, backslashes and control characters escaped.
std::string quoted_char(char32_t c) {
  std::string out = "'";
  switch (c) {
    case '\'': out += "\\'"; break;
    case '\\': out += "\\\\"; break;
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\t': out += "\\t"; break;
    case 0: out += "\\0"; break;
    default:
      if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
        out += fmt::format("\\u{{{:x}}}", static_cast<std::uint32_t>(c));
      } else {
        append_utf8(out, c);
      }
  }
  out += "'";
  return out;
}

struct Operator {
  std::string_view text;
  int precedence;
  Predicate::Kind kind;
};

// Tried in this order after every operand.
constexpr std::array<Operator, 5> kOperators{{
    {">", 1, Predicate::Kind::Descendant},
    {"&&", 3, Predicate::Kind::And},
    {"||", 2, Predicate::Kind::Or},
    {"==", 4, Predicate::Kind::Equal},
    {"!=", 4, Predicate::Kind::NotEqual},
}};

class Parser {
 public:
  static constexpr std::size_t kMaxNesting = 4 * Predicate::kMaxDepth;

  explicit Parser(std::string_view text) : text_(text) {}

  vara::Result<PredicateBox> parse_all() {
    pos_ = chars::skip_white_space(text_, 0);
    PredicateBox result = TRY(parse_expression(0));
    if (pos_ < text_.size()) return unexpected_character();
    return result;
  }

 private:
  vara::Unexpected unexpected_character() const {
    return vara::fail("unexpected character '{}'", quoted_char(chars::decode(text_, pos_).code_point));
  }

  void skip_white_space() { pos_ = chars::skip_white_space(text_, pos_); }

  vara::Result<PredicateBox> parse_expression(int min_precedence) {
    // Parentheses leave no trace in the tree, so the parser's own recursion is bounded too. The
    // fully parenthesised text of a tree (to_string) recurses about twice per level.
    if (++nesting_ > kMaxNesting) return too_deep();
    PredicateBox left = TRY(parse_primary());
    while (true) {
      const Operator* taken = nullptr;
      for (const Operator& op : kOperators) {
        if (text_.substr(pos_).starts_with(op.text) && op.precedence >= min_precedence) {
          taken = &op;
          break;
        }
      }
      if (taken == nullptr) {
        --nesting_;
        return left;
      }
      pos_ += taken->text.size();
      skip_white_space();
      PredicateBox right = TRY(parse_expression(taken->precedence + 1));
      left = TRY(combine(taken->kind, std::move(left), std::move(right)));
      if (left->depth() > Predicate::kMaxDepth) return too_deep();
    }
  }

  static vara::Unexpected too_deep() { return vara::fail("nested too deeply"); }

  static vara::Result<PredicateBox> combine(Predicate::Kind kind, PredicateBox left, PredicateBox right) {
    if (kind == Predicate::Kind::Equal || kind == Predicate::Kind::NotEqual) {
      if (left->kind() != Predicate::Kind::Identifier || right->kind() != Predicate::Kind::Identifier) {
        return vara::fail("operands of {} must be identifiers", kind == Predicate::Kind::Equal ? "==" : "!=");
      }
    }
    return Predicate::binary(kind, std::move(left), std::move(right));
  }

  vara::Result<PredicateBox> parse_primary() {
    if (pos_ >= text_.size()) return vara::fail("unexpected end");
    char32_t first = chars::decode(text_, pos_).code_point;
    if (first == '(') {
      ++pos_;
      skip_white_space();
      PredicateBox inner = TRY(parse_expression(0));
      if (pos_ >= text_.size() || text_[pos_] != ')') return vara::fail("expected a ')'");
      ++pos_;
      skip_white_space();
      return inner;
    }
    if (first == '!') {
      ++pos_;
      skip_white_space();
      PredicateBox operand = TRY(parse_expression(5));
      if (operand->depth() >= Predicate::kMaxDepth) return too_deep();
      return Predicate::negation(std::move(operand));
    }
    if (chars::is_identifier(first)) {
      std::size_t start = pos_;
      while (pos_ < text_.size()) {
        chars::Decoded d = chars::decode(text_, pos_);
        if (!chars::is_identifier(d.code_point) && !is_operator_char(d.code_point)) break;
        pos_ += d.length;
      }
      PredicateBox id = Predicate::identifier(SharedString(text_.substr(start, pos_ - start)));
      skip_white_space();
      return id;
    }
    if (is_operator_char(first)) {
      PredicateBox id = Predicate::identifier(SharedString(text_.substr(pos_, 1)));
      ++pos_;
      skip_white_space();
      return id;
    }
    return unexpected_character();
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t nesting_ = 0;
};

}  // namespace

vara::Result<PredicateBox> Predicate::parse(std::string_view text) { return Parser(text).parse_all(); }

PredicateBox Predicate::identifier(SharedString name) {
  PredicateBox p(new Predicate(Kind::Identifier));
  p->key_ = std::move(name);
  return p;
}

PredicateBox Predicate::binary(Kind kind, PredicateBox left, PredicateBox right) {
  PredicateBox p(new Predicate(kind));
  p->depth_ = static_cast<std::uint16_t>(1 + std::max(left->depth_, right->depth_));
  if (kind == Kind::Equal || kind == Kind::NotEqual) {
    p->depth_ = 1;
    // The operands are identifiers; keep their names only.
    p->key_ = left->key_;
    p->value_ = right->key_;
  } else {
    p->left_ = std::move(left);
    p->right_ = std::move(right);
  }
  return p;
}

PredicateBox Predicate::negation(PredicateBox operand) {
  PredicateBox p(new Predicate(Kind::Not));
  p->depth_ = static_cast<std::uint16_t>(1 + operand->depth_);
  p->left_ = std::move(operand);
  return p;
}

namespace {

// Answers of one node over a range of the stack: entry h - lo - 1 tells whether the node holds
// with the contexts [lo, h) in scope and [lo, top) as all contexts, for every h in (lo, top].
// Every variant's answer depends only on (lo, h, top): "!" looks at all contexts, the other
// variants at the ones in scope, and ">" judges its child on a new range [f, h). Computing all h
// at once visits a node once per (lo, top) instead of once per path through nested negations;
// the child ranges of ">" are remembered, so each is computed once however often it is asked.
using Answers = std::vector<char>;

class Evaluation {
 public:
  explicit Evaluation(std::span<const KeyContext> stack) : stack_(stack) {}

  Answers holds(const Predicate& p, std::size_t lo, std::size_t top) {
    const std::size_t n = top - lo;
    Answers out(n, 0);
    switch (p.kind()) {
      case Predicate::Kind::Identifier:
        for (std::size_t i = 0; i < n; ++i) out[i] = stack_[lo + i].contains(p.key().view());
        break;
      case Predicate::Kind::Equal:
        for (std::size_t i = 0; i < n; ++i) {
          std::optional<SharedString> v = stack_[lo + i].get(p.key().view());
          out[i] = v && *v == p.value();
        }
        break;
      case Predicate::Kind::NotEqual:
        for (std::size_t i = 0; i < n; ++i) {
          std::optional<SharedString> v = stack_[lo + i].get(p.key().view());
          out[i] = !v || *v != p.value();
        }
        break;
      case Predicate::Kind::And:
      case Predicate::Kind::Or: {
        Answers left = holds(*p.left(), lo, top);
        Answers right = holds(*p.right(), lo, top);
        const bool both = p.kind() == Predicate::Kind::And;
        for (std::size_t i = 0; i < n; ++i) out[i] = both ? (left[i] && right[i]) : (left[i] || right[i]);
        break;
      }
      case Predicate::Kind::Not: {
        // True at every h when the operand holds on no prefix of all contexts.
        Answers operand = holds(*p.left(), lo, top);
        const bool none = std::find(operand.begin(), operand.end(), 1) == operand.end();
        std::fill(out.begin(), out.end(), none);
        break;
      }
      case Predicate::Kind::Descendant: {
        // The parent's first place f (the end of the shortest prefix it holds on); the child is
        // judged on [f, h), which are then also its all contexts. The parent must hold above h.
        Answers parent = holds(*p.left(), lo, top);
        auto first = std::find(parent.begin(), parent.end(), 1);
        if (first == parent.end()) break;
        const std::size_t f = lo + static_cast<std::size_t>(first - parent.begin()) + 1;
        for (std::size_t h = f + 1; h <= top; ++h) out[h - lo - 1] = child_holds(*p.right(), f, h);
        break;
      }
    }
    return out;
  }

 private:
  // Whether `child` holds with [lo, top) both in scope and as all contexts.
  bool child_holds(const Predicate& child, std::size_t lo, std::size_t top) {
    auto key = std::make_tuple(&child, lo, top);
    auto found = children_.find(key);
    if (found == children_.end()) found = children_.emplace(key, holds(child, lo, top).back()).first;
    return found->second;
  }

  std::span<const KeyContext> stack_;
  std::map<std::tuple<const Predicate*, std::size_t, std::size_t>, bool> children_;
};

}  // namespace

bool Predicate::eval(std::span<const KeyContext> current, std::span<const KeyContext> all) const {
  if (current.empty() || current.size() > all.size()) return false;
  return Evaluation(all).holds(*this, 0, all.size())[current.size() - 1];
}

std::optional<std::size_t> Predicate::depth_in(std::span<const KeyContext> stack) const {
  if (stack.empty()) return std::nullopt;
  Answers answers = Evaluation(stack).holds(*this, 0, stack.size());
  for (std::size_t d = stack.size(); d >= 1; --d) {
    if (answers[d - 1]) return d;
  }
  return std::nullopt;
}

std::string Predicate::to_string() const {
  switch (kind_) {
    case Kind::Identifier: return key_.str();
    case Kind::Equal: return fmt::format("{} == {}", key_, value_);
    case Kind::NotEqual: return fmt::format("{} != {}", key_, value_);
    case Kind::Descendant: return fmt::format("({} > {})", left_->to_string(), right_->to_string());
    case Kind::Not: {
      // "!" binds tighter than "==", so a negated comparison keeps its parentheses.
      if (left_->kind_ == Kind::Equal || left_->kind_ == Kind::NotEqual)
        return fmt::format("!({})", left_->to_string());
      return fmt::format("!{}", left_->to_string());
    }
    case Kind::And: return fmt::format("({} && {})", left_->to_string(), right_->to_string());
    case Kind::Or: return fmt::format("({} || {})", left_->to_string(), right_->to_string());
  }
  return {};
}

}  // namespace dore
