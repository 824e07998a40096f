#include <unordered_map>

#include "xtypst/parse/parser_state.h"
#include "xtypst/parse/symbols.h"

namespace xtypst::parser {

namespace {

enum class Kind : std::uint8_t {
  Fraction,
  Binomial,
  Sqrt,
  Accent,
  Bar,
  Brace,
  OverSet,
  UnderSet,
  Left,
  Big,
  Space,
  HSpace,
  Style,
  Alphabet,
  Text,
  OperatorName,
  Function,
  Bmod,
  Pmod,
  Mod,
  Color,
  TextColor,
  Phantom,
  Not,
  Limits,
  Class,
  Begin,
  Label,
  Tag,
};

struct Command {
  Kind kind;
  // The meaning within its kind: a code point, a size, an alphabet, a class, ...
  int value = 0;
  int extra = 0;
};

constexpr int kWide = 1;
constexpr int kUnder = 2;

const std::unordered_map<std::string_view, Command>& commands() {
  static const auto table = [] {
    std::unordered_map<std::string_view, Command> t;
    t["frac"] = {Kind::Fraction, -1};
    t["cfrac"] = {Kind::Fraction, static_cast<int>(Level::Display)};
    t["dfrac"] = {Kind::Fraction, static_cast<int>(Level::Display)};
    t["tfrac"] = {Kind::Fraction, static_cast<int>(Level::Text)};
    t["binom"] = {Kind::Binomial, -1};
    t["dbinom"] = {Kind::Binomial, static_cast<int>(Level::Display)};
    t["tbinom"] = {Kind::Binomial, static_cast<int>(Level::Text)};
    t["sqrt"] = {Kind::Sqrt};
    // Accents: the combining character, and whether it grows with its base or sits below it.
    t["hat"] = {Kind::Accent, 0x302};
    t["check"] = {Kind::Accent, 0x30C};
    t["tilde"] = {Kind::Accent, 0x303};
    t["acute"] = {Kind::Accent, 0x301};
    t["grave"] = {Kind::Accent, 0x300};
    t["dot"] = {Kind::Accent, 0x307};
    t["ddot"] = {Kind::Accent, 0x308};
    t["dddot"] = {Kind::Accent, 0x20DB};
    t["breve"] = {Kind::Accent, 0x306};
    t["bar"] = {Kind::Accent, 0x304};
    t["mathring"] = {Kind::Accent, 0x30A};
    t["vec"] = {Kind::Accent, 0x20D7};
    t["widehat"] = {Kind::Accent, 0x302, kWide};
    t["widetilde"] = {Kind::Accent, 0x303, kWide};
    t["widecheck"] = {Kind::Accent, 0x30C, kWide};
    t["overrightarrow"] = {Kind::Accent, 0x20D7, kWide};
    t["overleftarrow"] = {Kind::Accent, 0x20D6, kWide};
    t["overleftrightarrow"] = {Kind::Accent, 0x20E1, kWide};
    t["underrightarrow"] = {Kind::Accent, 0x20EF, kWide | kUnder};
    t["underleftarrow"] = {Kind::Accent, 0x20EE, kWide | kUnder};
    t["overline"] = {Kind::Bar, 1};
    t["underline"] = {Kind::Bar, 0};
    t["overbrace"] = {Kind::Brace, 0x23DE, 1};
    t["underbrace"] = {Kind::Brace, 0x23DF, 0};
    t["overbracket"] = {Kind::Brace, 0x23B4, 1};
    t["underbracket"] = {Kind::Brace, 0x23B5, 0};
    t["overparen"] = {Kind::Brace, 0x23DC, 1};
    t["underparen"] = {Kind::Brace, 0x23DD, 0};
    t["overset"] = {Kind::OverSet};
    t["stackrel"] = {Kind::OverSet};
    t["underset"] = {Kind::UnderSet};
    t["left"] = {Kind::Left};
    // \big and its kin: the size, and the class (-1: ordinary).
    t["big"] = {Kind::Big, 1, static_cast<int>(AtomType::Ord)};
    t["Big"] = {Kind::Big, 2, static_cast<int>(AtomType::Ord)};
    t["bigg"] = {Kind::Big, 3, static_cast<int>(AtomType::Ord)};
    t["Bigg"] = {Kind::Big, 4, static_cast<int>(AtomType::Ord)};
    t["bigl"] = {Kind::Big, 1, static_cast<int>(AtomType::Open)};
    t["Bigl"] = {Kind::Big, 2, static_cast<int>(AtomType::Open)};
    t["biggl"] = {Kind::Big, 3, static_cast<int>(AtomType::Open)};
    t["Biggl"] = {Kind::Big, 4, static_cast<int>(AtomType::Open)};
    t["bigr"] = {Kind::Big, 1, static_cast<int>(AtomType::Close)};
    t["Bigr"] = {Kind::Big, 2, static_cast<int>(AtomType::Close)};
    t["biggr"] = {Kind::Big, 3, static_cast<int>(AtomType::Close)};
    t["Biggr"] = {Kind::Big, 4, static_cast<int>(AtomType::Close)};
    t["bigm"] = {Kind::Big, 1, static_cast<int>(AtomType::Rel)};
    t["Bigm"] = {Kind::Big, 2, static_cast<int>(AtomType::Rel)};
    t["biggm"] = {Kind::Big, 3, static_cast<int>(AtomType::Rel)};
    t["Biggm"] = {Kind::Big, 4, static_cast<int>(AtomType::Rel)};
    // Spaces in mu (value / extra: value mu when extra is 0, value/extra em otherwise).
    t[","] = {Kind::Space, 3};
    t["thinspace"] = {Kind::Space, 3};
    t[":"] = {Kind::Space, 4};
    t[">"] = {Kind::Space, 4};
    t["medspace"] = {Kind::Space, 4};
    t[";"] = {Kind::Space, 5};
    t["thickspace"] = {Kind::Space, 5};
    t["!"] = {Kind::Space, -3};
    t["negthinspace"] = {Kind::Space, -3};
    t["negmedspace"] = {Kind::Space, -4};
    t["negthickspace"] = {Kind::Space, -5};
    t[" "] = {Kind::Space, 1, 3};
    t["enspace"] = {Kind::Space, 1, 2};
    t["quad"] = {Kind::Space, 1, 1};
    t["qquad"] = {Kind::Space, 2, 1};
    t["hspace"] = {Kind::HSpace};
    t["mspace"] = {Kind::HSpace};
    t["displaystyle"] = {Kind::Style, static_cast<int>(Level::Display)};
    t["textstyle"] = {Kind::Style, static_cast<int>(Level::Text)};
    t["scriptstyle"] = {Kind::Style, static_cast<int>(Level::Script)};
    t["scriptscriptstyle"] = {Kind::Style, static_cast<int>(Level::ScriptScript)};
    t["mathrm"] = {Kind::Alphabet, static_cast<int>(Alphabet::Upright)};
    t["mathup"] = {Kind::Alphabet, static_cast<int>(Alphabet::Upright)};
    t["mathit"] = {Kind::Alphabet, static_cast<int>(Alphabet::Italic)};
    t["mathnormal"] = {Kind::Alphabet, static_cast<int>(Alphabet::Default)};
    t["mathbf"] = {Kind::Alphabet, static_cast<int>(Alphabet::Bold)};
    t["boldsymbol"] = {Kind::Alphabet, static_cast<int>(Alphabet::BoldItalic)};
    t["bm"] = {Kind::Alphabet, static_cast<int>(Alphabet::BoldItalic)};
    t["mathsf"] = {Kind::Alphabet, static_cast<int>(Alphabet::Sans)};
    t["mathtt"] = {Kind::Alphabet, static_cast<int>(Alphabet::Mono)};
    t["mathcal"] = {Kind::Alphabet, static_cast<int>(Alphabet::Script)};
    t["mathscr"] = {Kind::Alphabet, static_cast<int>(Alphabet::Script)};
    t["mathfrak"] = {Kind::Alphabet, static_cast<int>(Alphabet::Fraktur)};
    t["mathbb"] = {Kind::Alphabet, static_cast<int>(Alphabet::DoubleStruck)};
    t["Bbb"] = {Kind::Alphabet, static_cast<int>(Alphabet::DoubleStruck)};
    t["text"] = {Kind::Text};
    t["textrm"] = {Kind::Text};
    t["textnormal"] = {Kind::Text};
    t["textup"] = {Kind::Text};
    t["mbox"] = {Kind::Text};
    t["operatorname"] = {Kind::OperatorName};
    // Named functions; value 1: limits below and above in display style.
    for (std::string_view name :
         {"arccos", "arcsin", "arctan", "arg", "cos", "cosh", "cot", "coth", "csc",  "deg", "dim",
          "exp",    "hom",    "ker",    "lg",  "ln",  "log",  "sec", "sin",  "sinh", "tan", "tanh"}) {
      t[name] = {Kind::Function, 0};
    }
    for (std::string_view name : {"det", "gcd", "inf", "lim", "liminf", "limsup", "max", "min", "Pr", "sup"}) {
      t[name] = {Kind::Function, 1};
    }
    t["bmod"] = {Kind::Bmod};
    t["pmod"] = {Kind::Pmod};
    t["mod"] = {Kind::Mod};
    t["color"] = {Kind::Color};
    t["textcolor"] = {Kind::TextColor};
    t["phantom"] = {Kind::Phantom, 1, 1};
    t["hphantom"] = {Kind::Phantom, 1, 0};
    t["vphantom"] = {Kind::Phantom, 0, 1};
    t["not"] = {Kind::Not};
    t["limits"] = {Kind::Limits, static_cast<int>(xtypst::Limits::Limits)};
    t["nolimits"] = {Kind::Limits, static_cast<int>(xtypst::Limits::NoLimits)};
    t["displaylimits"] = {Kind::Limits, static_cast<int>(xtypst::Limits::Default)};
    t["mathord"] = {Kind::Class, static_cast<int>(AtomType::Ord)};
    t["mathop"] = {Kind::Class, static_cast<int>(AtomType::Op)};
    t["mathbin"] = {Kind::Class, static_cast<int>(AtomType::Bin)};
    t["mathrel"] = {Kind::Class, static_cast<int>(AtomType::Rel)};
    t["mathopen"] = {Kind::Class, static_cast<int>(AtomType::Open)};
    t["mathclose"] = {Kind::Class, static_cast<int>(AtomType::Close)};
    t["mathpunct"] = {Kind::Class, static_cast<int>(AtomType::Punct)};
    t["mathinner"] = {Kind::Class, static_cast<int>(AtomType::Inner)};
    t["begin"] = {Kind::Begin};
    t["label"] = {Kind::Label};
    t["tag"] = {Kind::Tag, 1};
    return t;
  }();
  return table;
}

// The class a base gives an annotated stack: its own when it is one atom.
AtomType class_of_base(const MathList& base) {
  return base.size() == 1 && base[0].is_atom() ? base[0].type : AtomType::Ord;
}

// An upright word of the math face: the name of a function.
MathList upright_word(std::string_view word) {
  MathList list;
  for (char c : word) list.push_back(Node{AtomType::Ord, Symbol{static_cast<char32_t>(c), FaceId::Math}});
  return list;
}

}  // namespace

vara::Result<char32_t> Parser::parse_delimiter(std::string_view command) {
  skip_spaces();
  if (at_end()) return vara::fail("missing delimiter after \\{}", command);
  if (peek() == '\\') {
    std::string_view name = read_command();
    auto symbol = symbol_command(name);
    if (!symbol || !symbol->delimiter) return vara::fail("\\{} is not a delimiter for \\{}", name, command);
    return symbol->codepoint;
  }
  char32_t c = TRY(read_codepoint());
  if (c == '.') return 0;
  if (c == '<') return 0x27E8;
  if (c == '>') return 0x27E9;
  if (!is_delimiter(c)) {
    if (c > 0x20 && c < 0x7F) return vara::fail("'{}' is not a delimiter for \\{}", static_cast<char>(c), command);
    return vara::fail("U+{:04X} is not a delimiter for \\{}", static_cast<std::uint32_t>(c), command);
  }
  return c;
}

vara::Result<void> Parser::command(std::string_view name, MathList& out) {
  if (auto symbol = symbol_command(name)) {
    char32_t codepoint = symbol->letter ? in_alphabet(symbol->codepoint, alphabet_) : symbol->codepoint;
    Node node{symbol->type, Symbol{codepoint, FaceId::Math}};
    node.limits = symbol->limits;
    out.push_back(std::move(node));
    return {};
  }
  const auto& table = commands();
  auto found = table.find(name);
  if (found == table.end()) return vara::fail("unknown command \\{}", name);
  const Command& c = found->second;
  switch (c.kind) {
    case Kind::Fraction:
    case Kind::Binomial: {
      Fraction fraction;
      fraction.numerator = TRY(parse_argument(name));
      fraction.denominator = TRY(parse_argument(name));
      if (c.value >= 0) fraction.level = static_cast<Level>(c.value);
      if (c.kind == Kind::Binomial) {
        fraction.rule = false;
        fraction.left = '(';
        fraction.right = ')';
      }
      out.push_back(Node{AtomType::Inner, std::move(fraction)});
      return {};
    }
    case Kind::Sqrt: {
      Radical radical;
      radical.degree = TRY(parse_optional_argument());
      radical.body = TRY(parse_argument(name));
      out.push_back(Node{AtomType::Ord, std::move(radical)});
      return {};
    }
    case Kind::Accent: {
      Accent accent{static_cast<char32_t>(c.value), TRY(parse_argument(name)), (c.extra & kWide) != 0,
                    (c.extra & kUnder) != 0};
      out.push_back(Node{AtomType::Ord, std::move(accent)});
      return {};
    }
    case Kind::Bar: out.push_back(Node{AtomType::Ord, Bar{TRY(parse_argument(name)), c.value == 1}}); return {};
    case Kind::Brace:
      out.push_back(
          Node{AtomType::Ord, Brace{static_cast<char32_t>(c.value), TRY(parse_argument(name)), c.extra == 1}});
      return {};
    case Kind::OverSet:
    case Kind::UnderSet: {
      MathList annotation = TRY(parse_argument(name));
      MathList base = TRY(parse_argument(name));
      AtomType type = class_of_base(base);
      out.push_back(Node{type, Stack{std::move(base), std::move(annotation), c.kind == Kind::OverSet}});
      return {};
    }
    case Kind::Left: {
      Delimited delimited;
      delimited.left = TRY(parse_delimiter("left"));
      while (true) {
        ParsedList part = TRY(parse_list());
        for (Node& node : part.list) delimited.body.push_back(std::move(node));
        if (part.stop == Stop::Middle) {
          read_command();
          delimited.body.push_back(Node{AtomType::Ord, Middle{TRY(parse_delimiter("middle"))}});
          continue;
        }
        if (part.stop != Stop::Right) return vara::fail("\\left without \\right");
        read_command();
        delimited.right = TRY(parse_delimiter("right"));
        break;
      }
      out.push_back(Node{AtomType::Inner, std::move(delimited)});
      return {};
    }
    case Kind::Big: {
      char32_t delimiter = TRY(parse_delimiter(name));
      out.push_back(Node{static_cast<AtomType>(c.extra), SizedDelimiter{delimiter, c.value}});
      return {};
    }
    case Kind::Space:
      if (c.extra == 0) {
        out.push_back(Node{AtomType::Ord, Space{static_cast<float>(c.value), true}});
      } else {
        out.push_back(Node{AtomType::Ord, Space{static_cast<float>(c.value) / static_cast<float>(c.extra), false}});
      }
      return {};
    case Kind::HSpace: {
      skip_spaces();
      read_if('*');
      std::string raw = TRY(parse_raw_argument(name));
      Parser inner(raw);
      out.push_back(Node{AtomType::Ord, TRY(inner.parse_dimension(name))});
      return {};
    }
    case Kind::Style: out.push_back(Node{AtomType::Ord, StyleChange{static_cast<Level>(c.value)}}); return {};
    case Kind::Alphabet: {
      Alphabet saved = alphabet_;
      alphabet_ = static_cast<Alphabet>(c.value);
      auto body = parse_argument(name);
      alphabet_ = saved;
      if (!body) return vara::fail(std::move(body.error()));
      out.push_back(Node{AtomType::Ord, Group{std::move(*body)}});
      return {};
    }
    case Kind::Text: out.push_back(Node{AtomType::Ord, Text{TRY(parse_text(name)), FaceId::Text}}); return {};
    case Kind::OperatorName: {
      bool limits = read_if('*');
      Alphabet saved = alphabet_;
      alphabet_ = Alphabet::Upright;
      auto body = parse_argument(name);
      alphabet_ = saved;
      if (!body) return vara::fail(std::move(body.error()));
      Node node{AtomType::Op, Group{std::move(*body)}};
      node.limits = limits ? xtypst::Limits::Default : xtypst::Limits::NoLimits;
      out.push_back(std::move(node));
      return {};
    }
    case Kind::Function: {
      Node node{AtomType::Op, Group{upright_word(name)}};
      node.limits = c.value == 1 ? xtypst::Limits::Default : xtypst::Limits::NoLimits;
      out.push_back(std::move(node));
      return {};
    }
    case Kind::Bmod: out.push_back(Node{AtomType::Bin, Group{upright_word("mod")}}); return {};
    case Kind::Pmod:
    case Kind::Mod: {
      MathList argument = TRY(parse_argument(name));
      bool parenthesised = c.kind == Kind::Pmod;
      out.push_back(Node{AtomType::Ord, Space{parenthesised ? 8.0f : 12.0f, true}});
      if (parenthesised) out.push_back(Node{AtomType::Open, Symbol{'(', FaceId::Math}});
      out.push_back(Node{AtomType::Ord, Group{upright_word("mod")}});
      out.push_back(Node{AtomType::Ord, Space{6.0f, true}});
      out.push_back(Node{AtomType::Ord, Group{std::move(argument)}});
      if (parenthesised) out.push_back(Node{AtomType::Close, Symbol{')', FaceId::Math}});
      return {};
    }
    case Kind::Color: color_ = TRY(parse_color(name)); return {};
    case Kind::TextColor: {
      dore::Rgba color = TRY(parse_color(name));
      std::optional<dore::Rgba> saved = color_;
      color_ = color;
      auto body = parse_argument(name);
      color_ = saved;
      if (!body) return vara::fail(std::move(body.error()));
      Node node{AtomType::Ord, Group{std::move(*body)}};
      node.color = color;
      out.push_back(std::move(node));
      return {};
    }
    case Kind::Phantom:
      out.push_back(Node{AtomType::Ord, Phantom{TRY(parse_argument(name)), c.value == 1, c.extra == 1}});
      return {};
    case Kind::Not: {
      MathList base = TRY(parse_argument(name));
      if (base.size() == 1) {
        if (auto* symbol = std::get_if<Symbol>(&base[0].nucleus)) {
          if (auto negation = negated(symbol->codepoint)) {
            symbol->codepoint = *negation;
            out.push_back(std::move(base[0]));
            return {};
          }
        }
      }
      AtomType type = class_of_base(base);
      out.push_back(Node{type, Negated{std::move(base)}});
      return {};
    }
    case Kind::Limits:
      if (out.empty() || out.back().type != AtomType::Op) return vara::fail("\\{} must follow an operator", name);
      out.back().limits = static_cast<xtypst::Limits>(c.value);
      return {};
    case Kind::Class: {
      MathList body = TRY(parse_argument(name));
      Node node{static_cast<AtomType>(c.value), Group{std::move(body)}};
      // A single large operator keeps its glyph (and its growth in display style).
      if (node.type == AtomType::Op) {
        auto& group = std::get<Group>(node.nucleus);
        if (group.body.size() == 1 && std::holds_alternative<Symbol>(group.body[0].nucleus) && !group.body[0].sup &&
            !group.body[0].sub) {
          Node single = std::move(group.body[0]);
          single.type = AtomType::Op;
          node = std::move(single);
        }
      }
      out.push_back(std::move(node));
      return {};
    }
    case Kind::Begin: return environment(out);
    case Kind::Label: TRY(parse_raw_argument(name)); return {};
    case Kind::Tag: {
      bool bare = read_if('*');
      std::string text = TRY(parse_text(name));
      out.push_back(Node{AtomType::Ord, Space{2.0f, false}});
      out.push_back(Node{AtomType::Ord, Text{bare ? text : "(" + text + ")", FaceId::Text}});
      return {};
    }
  }
  return vara::fail("unknown command \\{}", name);
}

}  // namespace xtypst::parser
