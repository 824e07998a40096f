// The commands of spacing, style, fonts and text, named functions, colours, labels and tags.
#include "xtypst/parse/command_table.h"

namespace xtypst::parser {

namespace {

// Command stores plain ints, so the three helpers here turn an enum into its number for the table,
// and the handlers cast it back.
constexpr int level(Level l) { return static_cast<int>(l); }
constexpr int alphabet(Alphabet a) { return static_cast<int>(a); }
constexpr int change(TextChange c) { return static_cast<int>(c); }

// An upright word of the math face: the name of a function.
MathList upright_word(std::string_view word) {
  // Each char becomes one code point, so the word must be ASCII. The current alphabet is not
  // consulted, so \mathbf{\sin x} leaves the letters of sin as they are.
  MathList list;
  for (char c : word) list.push_back(Node{AtomType::Ord, Symbol{static_cast<char32_t>(c), FaceId::Math}});
  return list;
}

// Text nodes as one atom: the node itself when there is one, else a group of them.
Node text_atom(MathList nodes, FaceId face) {
  // Empty text still yields an atom, so a script after \text{} has a base to attach to. The face
  // parameter matters only here.
  if (nodes.empty()) return Node{AtomType::Ord, Text{"", face}};
  if (nodes.size() == 1) return std::move(nodes[0]);
  return Node{AtomType::Ord, Group{std::move(nodes)}};
}

// Spaces in mu (value / extra: value mu when extra is 0, value/extra em otherwise).
vara::Result<void> space(Parser&, std::string_view, const Command& c, MathList& out) {
  // extra is both the divisor and the switch: 0 selects mu and is never divided by. \, has value 3
  // and no extra, which gives 3 mu.
  if (c.extra == 0) {
    out.push_back(Node{AtomType::Ord, Space{static_cast<float>(c.value), true}});
  } else {
    out.push_back(Node{AtomType::Ord, Space{static_cast<float>(c.value) / static_cast<float>(c.extra), false}});
  }
  return {};
}

// Serves \hspace and \mspace alike; the unit written in the argument decides the kind of space. A
// star is accepted and changes nothing. The inner parser reads from raw, which therefore has to
// stay alive until the dimension is parsed.
vara::Result<void> hspace(Parser& p, std::string_view name, const Command&, MathList& out) {
  p.skip_spaces();
  p.read_if('*');
  std::string raw = TRY(p.parse_raw_argument(name));
  Parser inner(raw);
  out.push_back(Node{AtomType::Ord, TRY(inner.parse_dimension(name))});
  return {};
}

// Only records a node. Unlike the font switches, it changes no parser state.
vara::Result<void> style(Parser&, std::string_view, const Command& c, MathList& out) {
  out.push_back(Node{AtomType::Ord, StyleChange{static_cast<Level>(c.value)}});
  return {};
}

// \mathbf{...} and its kin: the alphabet for the argument.
vara::Result<void> alphabet_argument(Parser& p, std::string_view name, const Command& c, MathList& out) {
  // The alphabet is replaced, not combined: in \mathbf{a\mathit{b}c} the b is italic, and bold
  // returns for the c.
  Alphabet saved = p.alphabet_;
  p.alphabet_ = static_cast<Alphabet>(c.value);
  // TRY would return before the alphabet is put back, so the result is kept and checked after the
  // restore.
  auto body = p.parse_argument(name);
  p.alphabet_ = saved;
  if (!body) return vara::fail(std::move(body.error()));
  out.push_back(Node{AtomType::Ord, Group{std::move(*body)}});
  return {};
}

// \rm, \bf, \it, \cal ...: the alphabet for the rest of the group.
vara::Result<void> font_switch(Parser& p, std::string_view, const Command& c, MathList&) {
  // Adds no node. parse_list puts the old alphabet back when it stops, and a table cell is a list
  // of its own, so the switch also ends at & and \\.
  p.alphabet_ = static_cast<Alphabet>(c.value);
  return {};
}

// \text and its relatives: value, the change to the text font.
vara::Result<void> text(Parser& p, std::string_view name, const Command& c, MathList& out) {
  // Starts from a default TextFont, so the command sets its font without regard to the math
  // alphabet around it.
  TextFont font = changed(TextFont{}, static_cast<TextChange>(c.value));
  out.push_back(text_atom(TRY(p.parse_text(name, font)), font.face()));
  return {};
}

// Like alphabet_argument with a fixed upright alphabet, but the result is an Op atom, so it is
// spaced as \sin is. The star must be read before the argument.
vara::Result<void> operator_name(Parser& p, std::string_view name, const Command&, MathList& out) {
  bool limits = p.read_if('*');
  Alphabet saved = p.alphabet_;
  p.alphabet_ = Alphabet::Upright;
  auto body = p.parse_argument(name);
  p.alphabet_ = saved;
  if (!body) return vara::fail(std::move(body.error()));
  Node node{AtomType::Op, Group{std::move(*body)}};
  // The unstarred form keeps its scripts at the side; the starred one leaves them to the default
  // placement of operators.
  node.limits = limits ? Limits::Default : Limits::NoLimits;
  out.push_back(std::move(node));
  return {};
}

// Value 1: limits below and above in display style.
vara::Result<void> function(Parser&, std::string_view name, const Command& c, MathList& out) {
  // The printed word is the command's own name, so a table entry's name is also its output:
  // \limsup prints "limsup".
  Node node{AtomType::Op, Group{upright_word(name)}};
  node.limits = c.value == 1 ? Limits::Default : Limits::NoLimits;
  out.push_back(std::move(node));
  return {};
}

// Reads no argument: the operand after \bmod is parsed as ordinary input, and the Bin class gives
// the spacing on both sides.
vara::Result<void> bmod(Parser&, std::string_view, const Command&, MathList& out) {
  out.push_back(Node{AtomType::Bin, Group{upright_word("mod")}});
  return {};
}

// \pmod (value 1) and \mod.
vara::Result<void> modulus(Parser& p, std::string_view name, const Command& c, MathList& out) {
  // Read before anything is added, so a missing argument leaves out untouched. \pmod{n} then gives
  // 8 mu, "(", mod, 6 mu, n, ")", while \mod{n} gives 12 mu, mod, 6 mu, n.
  MathList argument = TRY(p.parse_argument(name));
  bool parenthesised = c.value == 1;
  out.push_back(Node{AtomType::Ord, Space{parenthesised ? 8.0f : 12.0f, true}});
  if (parenthesised) out.push_back(Node{AtomType::Open, Symbol{'(', FaceId::Math}});
  out.push_back(Node{AtomType::Ord, Group{upright_word("mod")}});
  out.push_back(Node{AtomType::Ord, Space{6.0f, true}});
  out.push_back(Node{AtomType::Ord, Group{std::move(argument)}});
  if (parenthesised) out.push_back(Node{AtomType::Close, Symbol{')', FaceId::Math}});
  return {};
}

// Adds no node. parse_list stamps the colour on the nodes that follow and restores the earlier
// colour at the end of the group.
vara::Result<void> color(Parser& p, std::string_view name, const Command&, MathList&) {
  p.color_ = TRY(p.parse_color(name));
  return {};
}

vara::Result<void> text_color(Parser& p, std::string_view name, const Command&, MathList& out) {
  dore::Rgba color = TRY(p.parse_color(name));
  // The saved value may be unset, meaning the surrounding colour, so it is kept as an optional.
  std::optional<dore::Rgba> saved = p.color_;
  p.color_ = color;
  // Kept without TRY, so that the colour is restored on failure too.
  auto body = p.parse_argument(name);
  p.color_ = saved;
  if (!body) return vara::fail(std::move(body.error()));
  Node node{AtomType::Ord, Group{std::move(*body)}};
  // Set on the group itself, because parse_list fills in only missing colours: inside a \color
  // group, this one would otherwise get the outer colour.
  node.color = color;
  out.push_back(std::move(node));
  return {};
}

// The name is consumed and dropped so that it is not set as math. A missing argument is still an
// error.
vara::Result<void> label(Parser& p, std::string_view name, const Command&, MathList&) {
  TRY(p.parse_raw_argument(name));
  return {};
}

// \tag{1} sets "(1)" after a quad; \tag*{1} sets "1". Formulas here have no number column.
vara::Result<void> tag(Parser& p, std::string_view name, const Command&, MathList& out) {
  bool bare = p.read_if('*');
  MathList nodes = TRY(p.parse_text(name, TextFont{}));
  // The parentheses are separate text nodes, so \tag{} still prints "()", and the unstarred form
  // always reaches text_atom with at least two nodes and becomes a group.
  if (!bare) {
    nodes.insert(nodes.begin(), Node{AtomType::Ord, Text{"(", FaceId::Text}});
    nodes.push_back(Node{AtomType::Ord, Text{")", FaceId::Text}});
  }
  // In em of the text size, the same width as \qquad.
  out.push_back(Node{AtomType::Ord, Space{2.0f, false}});
  out.push_back(text_atom(std::move(nodes), FaceId::Text));
  return {};
}

// \notag and \nonumber: there are no equation numbers to suppress.
vara::Result<void> nothing(Parser&, std::string_view, const Command&, MathList&) { return {}; }

// Omitted fields are 0, which the handlers give a meaning: {space, 3} is in mu, and {function}
// keeps its scripts at the side. The meaning of value depends on the handler, so it must not be
// read without checking which handler the entry has.
constexpr NamedCommand kFontCommands[] = {
    {",", {space, 3}},
    {"thinspace", {space, 3}},
    {":", {space, 4}},
    {">", {space, 4}},
    {"medspace", {space, 4}},
    {";", {space, 5}},
    {"thickspace", {space, 5}},
    {"!", {space, -3}},
    {"negthinspace", {space, -3}},
    {"negmedspace", {space, -4}},
    {"negthickspace", {space, -5}},
    {" ", {space, 1, 3}},
    {"enspace", {space, 1, 2}},
    {"quad", {space, 1, 1}},
    {"qquad", {space, 2, 1}},
    {"hspace", {hspace}},
    {"mspace", {hspace}},
    {"displaystyle", {style, level(Level::Display)}},
    {"textstyle", {style, level(Level::Text)}},
    {"scriptstyle", {style, level(Level::Script)}},
    {"scriptscriptstyle", {style, level(Level::ScriptScript)}},
    {"mathrm", {alphabet_argument, alphabet(Alphabet::Upright)}},
    {"mathup", {alphabet_argument, alphabet(Alphabet::Upright)}},
    {"mathit", {alphabet_argument, alphabet(Alphabet::Italic)}},
    {"mathnormal", {alphabet_argument, alphabet(Alphabet::Default)}},
    {"mathbf", {alphabet_argument, alphabet(Alphabet::Bold)}},
    {"boldsymbol", {alphabet_argument, alphabet(Alphabet::BoldItalic)}},
    {"bm", {alphabet_argument, alphabet(Alphabet::BoldItalic)}},
    {"mathsf", {alphabet_argument, alphabet(Alphabet::Sans)}},
    {"mathtt", {alphabet_argument, alphabet(Alphabet::Mono)}},
    {"mathcal", {alphabet_argument, alphabet(Alphabet::Script)}},
    {"mathscr", {alphabet_argument, alphabet(Alphabet::Script)}},
    {"mathfrak", {alphabet_argument, alphabet(Alphabet::Fraktur)}},
    {"mathbb", {alphabet_argument, alphabet(Alphabet::DoubleStruck)}},
    {"Bbb", {alphabet_argument, alphabet(Alphabet::DoubleStruck)}},
    {"rm", {font_switch, alphabet(Alphabet::Upright)}},
    {"bf", {font_switch, alphabet(Alphabet::Bold)}},
    {"it", {font_switch, alphabet(Alphabet::Italic)}},
    {"sf", {font_switch, alphabet(Alphabet::Sans)}},
    {"tt", {font_switch, alphabet(Alphabet::Mono)}},
    {"cal", {font_switch, alphabet(Alphabet::Script)}},
    {"mit", {font_switch, alphabet(Alphabet::Default)}},
    {"text", {text, change(TextChange::Keep)}},
    {"mbox", {text, change(TextChange::Keep)}},
    {"textnormal", {text, change(TextChange::Normal)}},
    {"textrm", {text, change(TextChange::Roman)}},
    {"textup", {text, change(TextChange::Upright)}},
    {"textbf", {text, change(TextChange::Bold)}},
    {"textit", {text, change(TextChange::Italic)}},
    {"textsl", {text, change(TextChange::Italic)}},
    {"emph", {text, change(TextChange::Emphasis)}},
    {"textsf", {text, change(TextChange::Sans)}},
    {"texttt", {text, change(TextChange::Mono)}},
    {"operatorname", {operator_name}},
    {"bmod", {bmod}},
    {"pmod", {modulus, 1}},
    {"mod", {modulus, 0}},
    {"color", {color}},
    {"textcolor", {text_color}},
    {"label", {label}},
    {"tag", {tag}},
    {"notag", {nothing}},
    {"nonumber", {nothing}},
    {"arccos", {function}},
    {"arcsin", {function}},
    {"arctan", {function}},
    {"arg", {function}},
    {"cos", {function}},
    {"cosh", {function}},
    {"cot", {function}},
    {"coth", {function}},
    {"csc", {function}},
    {"deg", {function}},
    {"dim", {function}},
    {"exp", {function}},
    {"hom", {function}},
    {"ker", {function}},
    {"lg", {function}},
    {"ln", {function}},
    {"log", {function}},
    {"sec", {function}},
    {"sin", {function}},
    {"sinh", {function}},
    {"tan", {function}},
    {"tanh", {function}},
    {"det", {function, 1}},
    {"gcd", {function, 1}},
    {"inf", {function, 1}},
    {"lim", {function, 1}},
    {"liminf", {function, 1}},
    {"limsup", {function, 1}},
    {"max", {function, 1}},
    {"min", {function, 1}},
    {"Pr", {function, 1}},
    {"sup", {function, 1}},
};

}  // namespace

// The span points at an array of static lifetime, so callers may keep it.
std::span<const NamedCommand> font_commands() { return kFontCommands; }

// Tells whether a name is one of the commands that change the text font, and which change it
// makes, using the same table so that the two cannot drift apart.
std::optional<TextChange> text_font_command(std::string_view name) {
  for (const NamedCommand& named : kFontCommands) {
    // The handler test matters because value is an Alphabet in other rows: "textbf" gives Bold,
    // while "mathbf" gives no value.
    if (named.name == name && named.command.handler == text) return static_cast<TextChange>(named.command.value);
  }
  return std::nullopt;
}

}  // namespace xtypst::parser
