#include "dore/keymap/key_binding_context_predicate.h"

#include <array>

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
    PredicateBox left = TRY(parse_primary());
    while (true) {
      const Operator* taken = nullptr;
      for (const Operator& op : kOperators) {
        if (text_.substr(pos_).starts_with(op.text) && op.precedence >= min_precedence) {
          taken = &op;
          break;
        }
      }
      if (taken == nullptr) return left;
      pos_ += taken->text.size();
      skip_white_space();
      PredicateBox right = TRY(parse_expression(taken->precedence + 1));
      left = TRY(combine(taken->kind, std::move(left), std::move(right)));
    }
  }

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
  if (kind == Kind::Equal || kind == Kind::NotEqual) {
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
  p->left_ = std::move(operand);
  return p;
}

bool Predicate::eval(std::span<const KeyContext> current, std::span<const KeyContext> all) const {
  if (current.empty()) return false;
  const KeyContext& innermost = current.back();
  switch (kind_) {
    case Kind::Identifier: return innermost.contains(key_.view());
    case Kind::Equal: {
      std::optional<SharedString> v = innermost.get(key_.view());
      return v && *v == value_;
    }
    case Kind::NotEqual: {
      std::optional<SharedString> v = innermost.get(key_.view());
      return !v || *v != value_;
    }
    case Kind::Descendant:
      // The parent must hold somewhere above the innermost context; the child is then judged on
      // what lies below the first place it holds.
      for (std::size_t i = 0; i + 1 < current.size(); ++i) {
        if (left_->eval(current.first(i + 1), all)) {
          std::span<const KeyContext> below = current.subspan(i + 1);
          return right_->eval(below, below);
        }
      }
      return false;
    case Kind::Not:
      for (std::size_t n = 1; n <= all.size(); ++n) {
        if (left_->eval(all.first(n), all)) return false;
      }
      return true;
    case Kind::And: return left_->eval(current, all) && right_->eval(current, all);
    case Kind::Or: return left_->eval(current, all) || right_->eval(current, all);
  }
  return false;
}

std::optional<std::size_t> Predicate::depth_in(std::span<const KeyContext> stack) const {
  for (std::size_t d = stack.size(); d >= 1; --d) {
    if (eval(stack.first(d), stack)) return d;
  }
  return std::nullopt;
}

std::string Predicate::to_string() const {
  switch (kind_) {
    case Kind::Identifier: return key_.str();
    case Kind::Equal: return fmt::format("{} == {}", key_, value_);
    case Kind::NotEqual: return fmt::format("{} != {}", key_, value_);
    case Kind::Descendant: return fmt::format("({} > {})", left_->to_string(), right_->to_string());
    case Kind::Not: return fmt::format("!{}", left_->to_string());
    case Kind::And: return fmt::format("({} && {})", left_->to_string(), right_->to_string());
    case Kind::Or: return fmt::format("({} || {})", left_->to_string(), right_->to_string());
  }
  return {};
}

}  // namespace dore
