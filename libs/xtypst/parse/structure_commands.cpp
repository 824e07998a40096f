// The commands that build a construct from their arguments.
#include "xtypst/parse/command_table.h"
#include "xtypst/parse/symbols.h"

namespace xtypst::parser {

namespace {

constexpr int kWide = 1;
constexpr int kUnder = 2;
// Command holds plain integers, so the enum values are cast here for the table and cast back in
// the handlers.
constexpr int level(Level l) { return static_cast<int>(l); }
constexpr int type(AtomType t) { return static_cast<int>(t); }

// \frac and \binom and their kin: value, the style (-1: the surrounding one); extra 1 for a binomial.
vara::Result<void> fraction(Parser& p, std::string_view name, const Command& c, MathList& out) {
  // The arguments are read in source order, numerator first; TRY leaves at the first error, before
  // anything is added to out.
  Fraction fraction;
  fraction.numerator = TRY(p.parse_argument(name));
  fraction.denominator = TRY(p.parse_argument(name));
  // A negative value leaves the level as Fraction initialises it. \dfrac passes Display and \tfrac
  // passes Text, which fix the style wherever the fraction stands.
  if (c.value >= 0) fraction.level = static_cast<Level>(c.value);
  if (c.extra == 1) {
    fraction.rule = false;
    fraction.left = '(';
    fraction.right = ')';
  }
  out.push_back(Node{AtomType::Inner, std::move(fraction)});
  return {};
}

// \over, \atop, \choose, \brack and \brace: what stands before them in the group is the
// numerator, the rest of the group the denominator. Value: whether there is a rule; extra, the
// delimiters as (left << 8 | right) of ASCII characters.
vara::Result<void> infix_fraction(Parser& p, std::string_view, const Command& c, MathList& out) {
  Fraction fraction;
  // The whole list built so far becomes the numerator, so this command changes nodes already
  // written by its caller. In {a+b \over c} out holds a, + and b at this point.
  fraction.numerator = std::move(out);
  // A moved-from list has no promised contents, so it is emptied before the fraction becomes its
  // sole node.
  out.clear();
  // Reads up to whatever ends the group but leaves that stop unread, so the caller meets the same
  // brace or end next and closes its own list.
  ParsedList rest = TRY(p.parse_list());
  fraction.denominator = std::move(rest.list);
  fraction.rule = c.value == 1;
  // Unpacks the pair from the table: for \choose, '(' << 8 | ')' is 0x2829, which gives 0x28 on
  // the left and 0x29 on the right.
  fraction.left = static_cast<char32_t>((c.extra >> 8) & 0xFF);
  fraction.right = static_cast<char32_t>(c.extra & 0xFF);
  out.push_back(Node{AtomType::Inner, std::move(fraction)});
  return {};
}

// The bracketed degree has to be tried before the body, as in \sqrt[n]{x}; without a bracket the
// degree stays empty.
vara::Result<void> radical(Parser& p, std::string_view name, const Command&, MathList& out) {
  Radical radical;
  radical.degree = TRY(p.parse_optional_argument());
  radical.body = TRY(p.parse_argument(name));
  out.push_back(Node{AtomType::Ord, std::move(radical)});
  return {};
}

// Value: the combining character; extra: whether it grows with its base or sits below it.
vara::Result<void> accent(Parser& p, std::string_view name, const Command& c, MathList& out) {
  Accent accent{static_cast<char32_t>(c.value), TRY(p.parse_argument(name)), (c.extra & kWide) != 0,
                (c.extra & kUnder) != 0};
  out.push_back(Node{AtomType::Ord, std::move(accent)});
  return {};
}

vara::Result<void> bar(Parser& p, std::string_view name, const Command& c, MathList& out) {
  out.push_back(Node{AtomType::Ord, Bar{TRY(p.parse_argument(name)), c.value == 1}});
  return {};
}

// Value: the brace; extra 1 over the base.
vara::Result<void> brace(Parser& p, std::string_view name, const Command& c, MathList& out) {
  out.push_back(Node{AtomType::Ord, Brace{static_cast<char32_t>(c.value), TRY(p.parse_argument(name)), c.extra == 1}});
  return {};
}

// Value 1: over the base.
vara::Result<void> annotation(Parser& p, std::string_view name, const Command& c, MathList& out) {
  // The annotation comes first in the source and the base second: \overset{!}{=} puts ! over =.
  MathList annotation = TRY(p.parse_argument(name));
  MathList base = TRY(p.parse_argument(name));
  // Must be taken before base is moved into the Stack. The result keeps the spacing of its base,
  // so an annotated = is still a relation.
  AtomType type = class_of_base(base);
  out.push_back(Node{type, Stack{std::move(base), std::move(annotation), c.value == 1}});
  return {};
}

// Collects the parts between \left and \right into one body, with a Middle node at each \middle.
// An inner \left runs through this function again and consumes its own \right, so a Right stop
// seen here belongs to this pair.
vara::Result<void> left(Parser& p, std::string_view, const Command&, MathList& out) {
  Delimited delimited;
  delimited.left = TRY(p.parse_delimiter("left"));
  while (true) {
    ParsedList part = TRY(p.parse_list());
    for (Node& node : part.list) delimited.body.push_back(std::move(node));
    if (part.stop == Stop::Middle) {
      // parse_list leaves its stop unread, so the command name is consumed first; otherwise
      // parse_delimiter would find \middle itself in place of the delimiter.
      p.read_command();
      delimited.body.push_back(Node{AtomType::Ord, Middle{TRY(p.parse_delimiter("middle"))}});
      continue;
    }
    // Any other stop, such as the end of the source, a closing brace or an &, means that the pair
    // is not closed within its own group or cell.
    if (part.stop != Stop::Right) return vara::fail("\\left without \\right");
    p.read_command();
    delimited.right = TRY(p.parse_delimiter("right"));
    break;
  }
  out.push_back(Node{AtomType::Inner, std::move(delimited)});
  return {};
}

// \big and its kin: value, the size; extra, the class.
vara::Result<void> big(Parser& p, std::string_view name, const Command& c, MathList& out) {
  // The name is passed on for the error message. Value runs from 1 for \big to 4 for \Bigg, and
  // the l, r and m forms differ from the plain one in class alone: Open, Close or Rel in place of
  // Ord.
  char32_t delimiter = TRY(p.parse_delimiter(name));
  out.push_back(Node{static_cast<AtomType>(c.extra), SizedDelimiter{delimiter, c.value}});
  return {};
}

// \substack{a \\ b}: centred lines in the style of the script it stands in.
vara::Result<void> substack(Parser& p, std::string_view name, const Command&, MathList& out) {
  // The brace is read by hand because the body consists of rows, which parse_rows splits at \\,
  // and not of a single list.
  if (!p.read_if('{')) return vara::fail("missing argument for \\{}", name);
  // The empty name says that no environment is open, so the rows are expected to end at the brace.
  Rows rows = TRY(p.parse_rows(""));
  if (rows.stop != Stop::Brace) return vara::fail("missing '}}' after the argument of \\{}", name);
  // parse_rows stops in front of the closing brace; this steps over it.
  ++p.pos_;
  Array array;
  array.kind = Array::Kind::Substack;
  array.rows = std::move(rows.rows);
  array.row_lines = std::move(rows.row_lines);
  array.row_gaps = std::move(rows.row_gaps);
  out.push_back(Node{AtomType::Ord, std::move(array)});
  return {};
}

// \xrightarrow[under]{over} and its kin: value, the arrow.
vara::Result<void> extensible_arrow(Parser& p, std::string_view name, const Command& c, MathList& out) {
  ExtensibleArrow arrow;
  arrow.arrow = static_cast<char32_t>(c.value);
  // The bracketed text comes first in the source but goes under the arrow; the required argument
  // goes over it.
  arrow.below = TRY(p.parse_optional_argument());
  arrow.above = TRY(p.parse_argument(name));
  out.push_back(Node{AtomType::Rel, std::move(arrow)});
  return {};
}

// \boxed and the cancel strokes: value, the kind.
vara::Result<void> enclosure(Parser& p, std::string_view name, const Command& c, MathList& out) {
  MathList body = TRY(p.parse_argument(name));
  // A box is an ordinary atom whatever it holds, while a struck-out base keeps its class, so
  // \cancel{=} is still spaced as a relation. The class is read before body is moved.
  AtomType type = c.value == static_cast<int>(Enclosure::Kind::Box) ? AtomType::Ord : class_of_base(body);
  out.push_back(Node{type, Enclosure{static_cast<Enclosure::Kind>(c.value), std::move(body)}});
  return {};
}

// Value 1: keeps the width; extra 1: keeps the height and depth.
vara::Result<void> phantom(Parser& p, std::string_view name, const Command& c, MathList& out) {
  // The two flags are independent: \phantom sets both, \hphantom keeps the width alone and
  // \vphantom the height and depth alone.
  out.push_back(Node{AtomType::Ord, Phantom{TRY(p.parse_argument(name)), c.value == 1, c.extra == 1}});
  return {};
}

// Prefers a ready-made negated character and falls back to a stroke over the base.
vara::Result<void> negation(Parser& p, std::string_view name, const Command&, MathList& out) {
  MathList base = TRY(p.parse_argument(name));
  if (base.size() == 1) {
    if (auto* symbol = std::get_if<Symbol>(&base[0].nucleus)) {
      if (auto negation = negated(symbol->codepoint)) {
        // Changing the codepoint in place keeps the class and the other fields of the node: \not=
        // turns '=' into 0x2260 and it remains a relation.
        symbol->codepoint = *negation;
        out.push_back(std::move(base[0]));
        return {};
      }
    }
  }
  // Reached for several nodes, for a nucleus that is not a symbol, and for a symbol without a
  // negated form, such as \perp.
  AtomType type = class_of_base(base);
  out.push_back(Node{type, Negated{std::move(base)}});
  return {};
}

vara::Result<void> limits(Parser&, std::string_view name, const Command& c, MathList& out) {
  // Reads no argument but alters the node written just before it, so the operator must be the last
  // one in out. The check for an empty list comes first because back() needs an element.
  if (out.empty() || out.back().type != AtomType::Op) return vara::fail("\\{} must follow an operator", name);
  out.back().limits = static_cast<Limits>(c.value);
  return {};
}

// \mathop and its kin: value, the class.
vara::Result<void> atom_class(Parser& p, std::string_view name, const Command& c, MathList& out) {
  MathList body = TRY(p.parse_argument(name));
  Node node{static_cast<AtomType>(c.value), Group{std::move(body)}};
  // A single large operator keeps its glyph (and its growth in display style).
  if (node.type == AtomType::Op) {
    auto& group = std::get<Group>(node.nucleus);
    // A symbol with scripts of its own stays in the group, since lifting it out would mix them
    // with scripts that follow the \mathop.
    if (group.body.size() == 1 && std::holds_alternative<Symbol>(group.body[0].nucleus) && !group.body[0].sup &&
        !group.body[0].sub) {
      // The symbol is moved to a local first because it lives inside node; assigning it straight
      // to node would destroy the group it is being read from.
      Node single = std::move(group.body[0]);
      single.type = AtomType::Op;
      node = std::move(single);
    }
  }
  out.push_back(std::move(node));
  return {};
}

// \smallint: the integral sign at text size in every style, its scripts beside it.
vara::Result<void> small_integral(Parser&, std::string_view, const Command&, MathList& out) {
  MathList sign;
  // The sign is an Ord symbol inside an Op group, because a bare Op symbol is the form that grows
  // in display style.
  sign.push_back(Node{AtomType::Ord, Symbol{0x222B, FaceId::Math}});
  Node node{AtomType::Op, Group{std::move(sign)}};
  node.limits = Limits::NoLimits;
  out.push_back(std::move(node));
  return {};
}

// Gives Parser::environment the signature that the table expects.
vara::Result<void> begin(Parser& p, std::string_view, const Command&, MathList& out) { return p.environment(out); }

// Maps a command name to its handler, value and extra; the two numbers mean whatever that handler
// says, so a new row must follow the comment above the handler. \binom runs fraction with -1 and
// 1: the surrounding style, no rule and round brackets.
constexpr NamedCommand kStructureCommands[] = {
    {"frac", {fraction, -1}},
    {"cfrac", {fraction, level(Level::Display)}},
    {"dfrac", {fraction, level(Level::Display)}},
    {"tfrac", {fraction, level(Level::Text)}},
    {"binom", {fraction, -1, 1}},
    {"dbinom", {fraction, level(Level::Display), 1}},
    {"tbinom", {fraction, level(Level::Text), 1}},
    {"over", {infix_fraction, 1}},
    {"atop", {infix_fraction, 0}},
    {"choose", {infix_fraction, 0, '(' << 8 | ')'}},
    {"brack", {infix_fraction, 0, '[' << 8 | ']'}},
    {"brace", {infix_fraction, 0, '{' << 8 | '}'}},
    {"sqrt", {radical}},
    {"hat", {accent, 0x302}},
    {"check", {accent, 0x30C}},
    {"tilde", {accent, 0x303}},
    {"acute", {accent, 0x301}},
    {"grave", {accent, 0x300}},
    {"dot", {accent, 0x307}},
    {"ddot", {accent, 0x308}},
    {"dddot", {accent, 0x20DB}},
    {"breve", {accent, 0x306}},
    {"bar", {accent, 0x304}},
    {"mathring", {accent, 0x30A}},
    {"vec", {accent, 0x20D7}},
    {"widehat", {accent, 0x302, kWide}},
    {"widetilde", {accent, 0x303, kWide}},
    {"widecheck", {accent, 0x30C, kWide}},
    {"overrightarrow", {accent, 0x20D7, kWide}},
    {"overleftarrow", {accent, 0x20D6, kWide}},
    {"overleftrightarrow", {accent, 0x20E1, kWide}},
    {"underrightarrow", {accent, 0x20EF, kWide | kUnder}},
    {"underleftarrow", {accent, 0x20EE, kWide | kUnder}},
    {"overline", {bar, 1}},
    {"underline", {bar, 0}},
    {"overbrace", {brace, 0x23DE, 1}},
    {"underbrace", {brace, 0x23DF, 0}},
    {"overbracket", {brace, 0x23B4, 1}},
    {"underbracket", {brace, 0x23B5, 0}},
    {"overparen", {brace, 0x23DC, 1}},
    {"underparen", {brace, 0x23DD, 0}},
    {"overset", {annotation, 1}},
    {"stackrel", {annotation, 1}},
    {"underset", {annotation, 0}},
    {"substack", {substack}},
    {"xrightarrow", {extensible_arrow, 0x2192}},
    {"xleftarrow", {extensible_arrow, 0x2190}},
    {"xRightarrow", {extensible_arrow, 0x21D2}},
    {"xLeftarrow", {extensible_arrow, 0x21D0}},
    {"xleftrightarrow", {extensible_arrow, 0x2194}},
    {"xLeftrightarrow", {extensible_arrow, 0x21D4}},
    {"xmapsto", {extensible_arrow, 0x21A6}},
    {"xhookrightarrow", {extensible_arrow, 0x21AA}},
    {"xhookleftarrow", {extensible_arrow, 0x21A9}},
    {"xlongequal", {extensible_arrow, '='}},
    {"boxed", {enclosure, static_cast<int>(Enclosure::Kind::Box)}},
    {"cancel", {enclosure, static_cast<int>(Enclosure::Kind::Cancel)}},
    {"bcancel", {enclosure, static_cast<int>(Enclosure::Kind::BackCancel)}},
    {"xcancel", {enclosure, static_cast<int>(Enclosure::Kind::CrossCancel)}},
    {"left", {left}},
    {"big", {big, 1, type(AtomType::Ord)}},
    {"Big", {big, 2, type(AtomType::Ord)}},
    {"bigg", {big, 3, type(AtomType::Ord)}},
    {"Bigg", {big, 4, type(AtomType::Ord)}},
    {"bigl", {big, 1, type(AtomType::Open)}},
    {"Bigl", {big, 2, type(AtomType::Open)}},
    {"biggl", {big, 3, type(AtomType::Open)}},
    {"Biggl", {big, 4, type(AtomType::Open)}},
    {"bigr", {big, 1, type(AtomType::Close)}},
    {"Bigr", {big, 2, type(AtomType::Close)}},
    {"biggr", {big, 3, type(AtomType::Close)}},
    {"Biggr", {big, 4, type(AtomType::Close)}},
    {"bigm", {big, 1, type(AtomType::Rel)}},
    {"Bigm", {big, 2, type(AtomType::Rel)}},
    {"biggm", {big, 3, type(AtomType::Rel)}},
    {"Biggm", {big, 4, type(AtomType::Rel)}},
    {"phantom", {phantom, 1, 1}},
    {"hphantom", {phantom, 1, 0}},
    {"vphantom", {phantom, 0, 1}},
    {"not", {negation}},
    {"limits", {limits, static_cast<int>(Limits::Limits)}},
    {"nolimits", {limits, static_cast<int>(Limits::NoLimits)}},
    {"displaylimits", {limits, static_cast<int>(Limits::Default)}},
    {"mathord", {atom_class, type(AtomType::Ord)}},
    {"mathop", {atom_class, type(AtomType::Op)}},
    {"mathbin", {atom_class, type(AtomType::Bin)}},
    {"mathrel", {atom_class, type(AtomType::Rel)}},
    {"mathopen", {atom_class, type(AtomType::Open)}},
    {"mathclose", {atom_class, type(AtomType::Close)}},
    {"mathpunct", {atom_class, type(AtomType::Punct)}},
    {"mathinner", {atom_class, type(AtomType::Inner)}},
    {"smallint", {small_integral}},
    {"begin", {begin}},
};

}  // namespace

// A lone atom passes its class on, so a construct around + or = is spaced like the sign. An empty
// list, several nodes or a single node that is not an atom count as Ord; the size test comes
// first, so base[0] exists.
AtomType class_of_base(const MathList& base) {
  return base.size() == 1 && base[0].is_atom() ? base[0].type : AtomType::Ord;
}

// The span views a constant array that lives as long as the program, so callers may keep it.
std::span<const NamedCommand> structure_commands() { return kStructureCommands; }

}  // namespace xtypst::parser
