/*
 * A recursive descent parser that goes through the source once and builds the math list directly,
 * with no separate token stage. parse_list is the centre: it gathers nodes until it meets a token
 * that belongs to its caller, reports which one it was and leaves it unread. Commands go through
 * command(), whose handlers call back into parse_argument and so into parse_list. The position,
 * the current colour and the current alphabet are shared state, and parse_list restores the last
 * two when it stops.
 */
#include "xtypst/parse/parser.h"

#include "vara/text/utf8.h"
#include "xtypst/parse/code_points.h"
#include "xtypst/parse/parser_state.h"
#include "xtypst/parse/symbols.h"

namespace xtypst {

namespace parser {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool is_prime_list(const MathList& list) {
  // Without this test, an empty script such as x^{} would count as primes and vanish.
  if (list.empty()) return false;
  for (const Node& node : list) {
    const auto* symbol = std::get_if<Symbol>(&node.nucleus);
    if (!symbol || symbol->codepoint != 0x2032 || node.sup || node.sub) return false;
  }
  return true;
}

// An empty atom to carry scripts that have nothing before them ({}^{14}C, or ^2 at the start).
Node empty_atom() { return Node{AtomType::Ord, Group{}}; }

}  // namespace

vara::Unexpected too_deep() { return vara::fail("the formula is nested more than {} levels deep", kMaxNesting); }

void Parser::skip_spaces() {
  while (!at_end() && is_space(source_[pos_])) ++pos_;
}

// Expects pos_ to be at a backslash and does not move it. \frac12 gives "frac", \,x gives ",", and
// a backslash at the end gives an empty name.
std::string_view Parser::peek_command() const {
  std::size_t start = pos_ + 1;
  if (start >= source_.size()) return {};
  std::size_t end = start;
  while (end < source_.size() && is_letter(source_[end])) ++end;
  if (end == start) {
    // A single character, which may take several bytes.
    std::size_t length = 1;
    if (static_cast<unsigned char>(source_[start]) >= 0x80) {
      length = vara::utf8_sequence_length(source_.data() + start, source_.data() + source_.size());
      // A malformed sequence is taken as one byte, since callers read an empty name as a lone
      // final backslash.
      if (length == 0) length = 1;
    }
    return source_.substr(start, length);
  }
  return source_.substr(start, end - start);
}

std::string_view Parser::read_command() {
  std::string_view name = peek_command();
  // The 1 is for the backslash, which the name leaves out.
  pos_ += 1 + name.size();
  return name;
}

vara::Result<char32_t> Parser::read_codepoint() {
  auto c = next_code_point(source_, &pos_);
  if (!c) return vara::fail("the formula is not valid UTF-8 at byte {}", pos_);
  return *c;
}

// Spaces are skipped even when the answer is false.
bool Parser::read_if(char c) {
  skip_spaces();
  if (peek() != c) return false;
  ++pos_;
  return true;
}

vara::Result<void> Parser::expect(char c, std::string_view what) {
  if (!read_if(c)) return vara::fail("missing '{}' {}", c, what);
  return {};
}

vara::Result<Node> Parser::character() {
  char32_t codepoint = TRY(read_codepoint());
  Symbol symbol{math_form(codepoint), FaceId::Math};
  if (is_alphanumeric(codepoint)) {
    // The alphabet is applied to the character as read, not to its math_form, which serves the
    // other characters.
    symbol.codepoint = in_alphabet(codepoint, alphabet_);
    if (alphabet_ == Alphabet::Mono && codepoint < 0x80) symbol.face = FaceId::Mono;
  }
  // The class comes from the final code point, after either mapping.
  return Node{class_of(symbol.codepoint), symbol};
}

// The caller must check stop and step over the token itself. A new way to stop has to go through
// finish, or a colour or font switch would leak out of its group.
vara::Result<ParsedList> Parser::parse_list(bool in_bracket) {
  Nesting nesting(*this);
  if (nesting.too_deep()) return too_deep();
  // \color and the font switches last to the end of the group they are in.
  std::optional<dore::Rgba> saved_color = color_;
  Alphabet saved_alphabet = alphabet_;
  ParsedList parsed;
  MathList& list = parsed.list;
  auto finish = [&](Stop stop) {
    color_ = saved_color;
    alphabet_ = saved_alphabet;
    parsed.stop = stop;
    return std::move(parsed);
  };
  while (true) {
    skip_spaces();
    if (at_end()) return finish(Stop::End);
    std::size_t before = list.size();
    char c = peek();
    if (c == '}') return finish(Stop::Brace);
    // Outside a bracketed argument, ] is an ordinary character.
    if (c == ']' && in_bracket) return finish(Stop::Bracket);
    if (c == '&') return finish(Stop::Ampersand);
    if (c == '^' || c == '_') {
      ++pos_;
      TRY(attach_script(list, c == '^'));
      continue;
    }
    if (c == '\'') {
      attach_primes(list);
    } else if (c == '{') {
      ++pos_;
      auto body = TRY(parse_list());
      if (body.stop != Stop::Brace) return vara::fail("missing '}}'");
      ++pos_;
      list.push_back(Node{AtomType::Ord, Group{std::move(body.list)}});
    } else if (c == '\\') {
      std::string_view name = peek_command();
      if (name.empty()) return vara::fail("a lone backslash ends the formula");
      // These names close something a caller opened, so they are caught before command(), which
      // would look them up as ordinary commands.
      if (name == "right") return finish(Stop::Right);
      if (name == "middle") return finish(Stop::Middle);
      if (name == "end") return finish(Stop::EndEnvironment);
      if (name == "\\" || name == "cr") return finish(Stop::Newline);
      read_command();
      TRY(command(name, list));
    } else if (c == '$' && math_in_text_ > 0) {
      return finish(Stop::Dollar);
    } else if (c == '$' || c == '#' || c == '%') {
      return vara::fail("unexpected '{}' in math", c);
    } else if (c == '~') {
      ++pos_;
      list.push_back(Node{AtomType::Ord, Space{1.0f / 3.0f, false}});
    } else {
      list.push_back(TRY(character()));
    }
    if (color_) {
      // Only nodes added in this pass are coloured, and a colour of their own, as from \textcolor,
      // is kept.
      for (std::size_t i = before; i < list.size(); ++i) {
        if (!list[i].color) list[i].color = color_;
      }
    }
  }
}

// Takes a braced list or a single item, so \frac12 reads 1 and then 2. A command counts as one
// item together with its own arguments, as in x^\mathbf{b}.
vara::Result<MathList> Parser::parse_argument(std::string_view command) {
  Nesting nesting(*this);
  if (nesting.too_deep()) return too_deep();
  skip_spaces();
  char c = peek();
  if (at_end() || c == '}' || c == ']' || c == '&' || c == '^' || c == '_') {
    return vara::fail("missing argument for \\{}", command);
  }
  MathList list;
  if (c == '{') {
    ++pos_;
    auto body = TRY(parse_list());
    if (body.stop != Stop::Brace) return vara::fail("missing '}}' after the argument of \\{}", command);
    ++pos_;
    return std::move(body.list);
  }
  if (c == '\\') {
    std::string_view name = peek_command();
    if (name.empty() || name == "right" || name == "middle" || name == "end" || name == "\\" || name == "cr") {
      return vara::fail("missing argument for \\{}", command);
    }
    read_command();
    TRY(this->command(name, list));
    return list;
  }
  if (c == '\'') {
    attach_primes(list);
    return list;
  }
  if (c == '$' || c == '#' || c == '%') return vara::fail("unexpected '{}' in math", c);
  list.push_back(TRY(character()));
  // A single character does not pass through parse_list, so it gets its colour here.
  if (color_) list.back().color = color_;
  return list;
}

// An absent argument gives no value, while [] gives an empty list.
vara::Result<std::optional<MathList>> Parser::parse_optional_argument() {
  if (!read_if('[')) return std::optional<MathList>();
  auto body = TRY(parse_list(/*in_bracket=*/true));
  if (body.stop != Stop::Bracket) return vara::fail("missing ']'");
  ++pos_;
  return std::optional<MathList>(std::move(body.list));
}

// Returns the text verbatim up to the first '}'. Inner braces are refused rather than matched.
vara::Result<std::string> Parser::parse_raw_argument(std::string_view command) {
  if (!read_if('{')) return vara::fail("missing argument for \\{}", command);
  std::size_t start = pos_;
  while (!at_end() && source_[pos_] != '}') {
    if (source_[pos_] == '{') return vara::fail("unexpected '{{' in the argument of \\{}", command);
    ++pos_;
  }
  if (at_end()) return vara::fail("missing '}}' after the argument of \\{}", command);
  std::string raw(source_.substr(start, pos_ - start));
  ++pos_;
  return raw;
}

vara::Result<void> Parser::attach_script(MathList& list, bool superscript) {
  MathList script = TRY(parse_argument(superscript ? "^" : "_"));
  // Spaces, style changes and \middle cannot carry scripts, so in a\,^2 the 2 goes on an empty
  // atom after the space.
  if (list.empty() || !list.back().is_atom() || std::holds_alternative<Middle>(list.back().nucleus)) {
    list.push_back(empty_atom());
  }
  // A raised prime is written as a prime: the font's prime glyph already sits high.
  if (superscript && is_prime_list(script) && !list.back().sup) {
    // x^\prime becomes x followed by a prime atom, not a superscript, so a later _1 attaches to
    // the prime.
    for (Node& prime : script) list.push_back(std::move(prime));
    return {};
  }
  std::optional<MathList>& slot = superscript ? list.back().sup : list.back().sub;
  // One script of each kind is allowed: x^1_2 passes, x^1^2 fails.
  if (slot) return vara::fail("double {}", superscript ? "superscript" : "subscript");
  slot = std::move(script);
  return {};
}

// Must be called at a prime: the last line relies on at least one node having been added.
void Parser::attach_primes(MathList& list) {
  int count = 0;
  while (peek() == '\'') {
    ++pos_;
    ++count;
  }
  // x_1' is x'_1: the subscript moves to the primes, which stand beside the base.
  std::optional<MathList> subscript;
  if (!list.empty() && list.back().is_atom() && list.back().sub && !list.back().sup) {
    subscript = std::move(list.back().sub);
    // Moving from an optional leaves it engaged, so without the reset the base would keep an empty
    // subscript.
    list.back().sub.reset();
  }
  // ′ ″ ‴, and ⁗ for four or more.
  static constexpr char32_t kPrimes[] = {0x2032, 0x2033, 0x2034, 0x2057};
  while (count > 0) {
    // Five primes give one quadruple glyph and then a single one.
    int take = count >= 4 ? 4 : count;
    list.push_back(Node{AtomType::Ord, Symbol{kPrimes[take - 1], FaceId::Math}});
    if (color_) list.back().color = color_;
    count -= take;
  }
  list.back().sub = std::move(subscript);
}

vara::Result<MathList> Parser::parse_root() {
  if (source_.size() > kMaxSourceBytes) {
    return vara::fail("the formula is longer than {} bytes", kMaxSourceBytes);
  }
  Rows rows = TRY(parse_rows(""));
  if (rows.stop == Stop::Brace) return vara::fail("unexpected '}}'");
  if (rows.stop == Stop::Right) return vara::fail("\\right without \\left");
  if (rows.stop == Stop::Middle) return vara::fail("\\middle without \\left");
  if (rows.stop == Stop::EndEnvironment) return vara::fail("\\end without \\begin");
  return rows_as_formula(std::move(rows));
}

}  // namespace parser

// The nodes own their text, so the result does not depend on latex staying alive.
vara::Result<MathList> parse_math(std::string_view latex) { return parser::Parser(latex).parse_root(); }

}  // namespace xtypst
