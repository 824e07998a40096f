/*
 * Reads the arguments that are not plain math: styled text, colours and lengths. parse_text walks
 * the source from pos_ and returns a list of text nodes, each with one resolved font face. It
 * calls itself for nested font commands and hands $...$ to parse_text_math, which runs the math
 * parser and comes back after the closing dollar. parse_color and parse_dimension share the small
 * number reader, which consumes what it reads from a view so that the caller can check the rest.
 * Bad input ends in a failed Result that names the command or the value.
 */
#include <charconv>
#include <cmath>
#include <cstdint>

#include "xtypst/parse/parser_state.h"

namespace xtypst::parser {

namespace {

// Limit in em for parse_dimension, on the absolute value, so it holds for negative lengths too;
// exactly 100 em still passes.
constexpr float kMaxSpaceEm = 100;

// Channels run from 0 to 1; parse_color adds the opaque alpha.
struct NamedColor {
  std::string_view name;
  float r, g, b;
};

// The base colours of LaTeX's colour package.
constexpr NamedColor kColors[] = {
    {"black", 0, 0, 0},
    {"white", 1, 1, 1},
    {"red", 1, 0, 0},
    {"green", 0, 1, 0},
    {"blue", 0, 0, 1},
    {"cyan", 0, 1, 1},
    {"magenta", 1, 0, 1},
    {"yellow", 1, 1, 0},
    {"gray", 0.5f, 0.5f, 0.5f},
    {"grey", 0.5f, 0.5f, 0.5f},
    {"darkgray", 0.25f, 0.25f, 0.25f},
    {"lightgray", 0.75f, 0.75f, 0.75f},
    {"brown", 0.75f, 0.5f, 0.25f},
    {"lime", 0.75f, 1, 0},
    {"olive", 0.5f, 0.5f, 0},
    {"orange", 1, 0.5f, 0},
    {"pink", 1, 0.75f, 0.75f},
    {"purple", 0.75f, 0, 0.25f},
    {"teal", 0, 0.5f, 0.5f},
    {"violet", 0.5f, 0, 0.5f},
};

// Strips spaces and tabs but not line breaks. The result is a view into the caller's characters,
// so it must not outlive them.
std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Takes a number off the front of text and leaves the rest, so "2em" gives 2 and leaves "em": an e
// without exponent digits is not part of the number. Even on failure the leading blanks are gone
// from text.
std::optional<float> read_number(std::string_view& text) {
  text = trim(text);
  float value = 0;
  const char* begin = text.data();
  // from_chars does not accept a leading plus sign, so it is stepped over by hand.
  if (!text.empty() && text.front() == '+') ++begin;
  auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
  // from_chars also parses "inf" and "nan". A NaN would slip through the range checks of the
  // callers, since its comparisons are false.
  if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
  // Measured from text.data(), not from begin, so a skipped plus sign is removed as well.
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

// Takes the digits without '#'. Three digits are doubled and parsed again: "f80" becomes "ff8800",
// that is 1, 136/255 and 0.
std::optional<dore::Rgba> hex_color(std::string_view hex) {
  if (hex.size() == 3) {
    std::string wide;
    for (char c : hex) wide += std::string(2, c);
    return hex_color(wide);
  }
  if (hex.size() != 6) return std::nullopt;
  std::uint32_t value = 0;
  auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
  // The end check refuses a partly read value: "12x456" would otherwise stop after "12" and count
  // as a colour.
  if (error != std::errc() || end != hex.data() + hex.size()) return std::nullopt;
  return dore::Rgba{static_cast<float>((value >> 16) & 0xFF) / 255.0f, static_cast<float>((value >> 8) & 0xFF) / 255.0f,
                    static_cast<float>(value & 0xFF) / 255.0f, 1.0f};
}

// "r,g,b" with each channel from 0 to `scale`.
std::optional<dore::Rgba> channel_color(std::string_view text, float scale) {
  float channels[3];
  for (int i = 0; i < 3; ++i) {
    auto value = read_number(text);
    // The range check comes before the division, so channels stay within 0 to 1. With scale 255,
    // "255, 128, 0" gives 1, about 0.502 and 0.
    if (!value || *value < 0 || *value > scale) return std::nullopt;
    channels[i] = *value / scale;
    text = trim(text);
    if (i < 2) {
      if (text.empty() || text.front() != ',') return std::nullopt;
      text.remove_prefix(1);
    }
  }
  // Anything after the third channel, such as a fourth value, makes the whole colour invalid.
  if (!trim(text).empty()) return std::nullopt;
  return dore::Rgba{channels[0], channels[1], channels[2], 1.0f};
}

}  // namespace

// What a command stands for in text: escaped characters, spaces and dots.
std::optional<std::string_view> text_symbol(std::string_view name) {
  struct Entry {
    std::string_view name, text;
  };
  // The names come without their backslash, so " " is the backslash followed by a space. The texts
  // are literals, so the returned view stays valid after the call.
  static constexpr Entry kTextSymbols[] = {
      {"{", "{"},
      {"}", "}"},
      {"$", "$"},
      {"%", "%"},
      {"&", "&"},
      {"#", "#"},
      {"_", "_"},
      {" ", " "},
      {",", "\u2009"},
      {"quad", "\u2003"},
      {"qquad", "\u2003\u2003"},
      {"textbackslash", "\\"},
      {"ldots", "\u2026"},
      {"dots", "\u2026"},
      {"textendash", "\u2013"},
      {"textemdash", "\u2014"},
  };
  for (const Entry& entry : kTextSymbols) {
    if (entry.name == name) return entry.text;
  }
  return std::nullopt;
}

// The old switches of text mode: \bf, \itshape, ...
std::optional<TextChange> text_font_switch(std::string_view name) {
  struct Entry {
    std::string_view name;
    TextChange change;
  };
  static constexpr Entry kSwitches[] = {
      {"bf", TextChange::Bold},         {"bfseries", TextChange::Bold},     {"it", TextChange::Italic},
      {"itshape", TextChange::Italic},  {"sl", TextChange::Italic},         {"em", TextChange::Emphasis},
      {"rm", TextChange::Roman},        {"rmfamily", TextChange::Roman},    {"sf", TextChange::Sans},
      {"sffamily", TextChange::Sans},   {"tt", TextChange::Mono},           {"ttfamily", TextChange::Mono},
      {"upshape", TextChange::Upright}, {"normalfont", TextChange::Normal},
  };
  for (const Entry& entry : kSwitches) {
    if (entry.name == name) return entry.change;
  }
  return std::nullopt;
}

// Applies one change to a copy, so the font of the enclosing group stays as it was. Family, bold
// and italic are independent, and only Normal resets all of them. Emphasis toggles: inside italic
// text it gives upright, and nested once more italic again.
TextFont changed(TextFont font, TextChange change) {
  switch (change) {
    case TextChange::Keep: break;
    case TextChange::Normal: font = TextFont{}; break;
    case TextChange::Roman: font.family = TextFont::Family::Roman; break;
    case TextChange::Sans: font.family = TextFont::Family::Sans; break;
    case TextChange::Mono: font.family = TextFont::Family::Mono; break;
    case TextChange::Bold: font.bold = true; break;
    case TextChange::Italic: font.italic = true; break;
    case TextChange::Upright: font.italic = false; break;
    case TextChange::Emphasis: font.italic = !font.italic; break;
  }
  return font;
}

// Only the roman family has bold and italic faces here. Sans and mono ignore both flags, but the
// flags stay set and show again after a change back to roman.
FaceId TextFont::face() const {
  switch (family) {
    case Family::Sans: return FaceId::TextSans;
    case Family::Mono: return FaceId::Mono;
    case Family::Roman: break;
  }
  if (bold) return italic ? FaceId::TextBoldItalic : FaceId::TextBold;
  return italic ? FaceId::TextItalic : FaceId::Text;
}

// Parses one argument, starting in the given font. Each recursive call counts towards the nesting
// limit through the Nesting guard.
vara::Result<MathList> Parser::parse_text(std::string_view command, TextFont font) {
  Nesting nesting(*this);
  if (nesting.too_deep()) return too_deep();
  skip_spaces();
  if (at_end()) return vara::fail("missing argument for \\{}", command);
  MathList nodes;
  // Without a brace the argument is a single code point, copied as its whole byte sequence.
  if (peek() != '{') {
    std::size_t start = pos_;
    TRY(read_codepoint());
    nodes.push_back(Node{AtomType::Ord, Text{std::string(source_.substr(start, pos_ - start)), font.face()}});
    return nodes;
  }
  // The first entry of fonts stands for this opening brace, so the stack runs empty exactly when
  // the matching brace closes.
  ++pos_;
  // The font of each open group; a switch (\bf) lasts to the end of its group.
  std::vector<TextFont> fonts{font};
  std::string text;
  // Pending text is always in the font fonts.back(). Flush must therefore run before that font
  // changes or is popped, and before another node is added, or the order of the nodes would be
  // wrong.
  auto flush = [&] {
    if (text.empty()) return;
    nodes.push_back(Node{AtomType::Ord, Text{std::move(text), fonts.back().face()}});
    // A moved-from string has unspecified contents, so it is emptied explicitly before reuse.
    text.clear();
  };
  while (!at_end()) {
    char c = peek();
    if (c == '{') {
      // Brace groups grow this vector and do not recurse, so the Nesting guard does not see them
      // and they need their own limit.
      if (static_cast<int>(fonts.size()) >= kMaxNesting) return too_deep();
      // The new group starts in the same font, so pending text need not be flushed: "a{b}" becomes
      // one node "ab".
      fonts.push_back(fonts.back());
      ++pos_;
    } else if (c == '}') {
      ++pos_;
      flush();
      fonts.pop_back();
      if (fonts.empty()) return nodes;
    } else if (c == '\\') {
      std::string_view name = read_command();
      if (auto symbol = text_symbol(name)) {
        text += *symbol;
      } else if (auto change = text_font_command(name)) {
        flush();
        // The inner call reads its own argument and leaves pos_ after it; its nodes are spliced in
        // here, already carrying their faces.
        MathList inner = TRY(parse_text(name, changed(fonts.back(), *change)));
        for (Node& node : inner) nodes.push_back(std::move(node));
      } else if (auto change = text_font_switch(name)) {
        flush();
        // Replaces only the top entry, so closing the group brings back the outer font.
        fonts.back() = changed(fonts.back(), *change);
      } else {
        return vara::fail("unknown command \\{} in \\{}", name, command);
      }
    } else if (c == '$') {
      flush();
      nodes.push_back(Node{AtomType::Ord, Group{TRY(parse_text_math(command))}});
    } else if (c == '~') {
      ++pos_;
      text += "\u00A0";
    } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      // A run of blanks and line breaks collapses to one space. The no-break space from ~ does not
      // count as a blank here, so a space after it is kept.
      if (text.empty() || text.back() != ' ') text += ' ';
      ++pos_;
    } else {
      std::size_t start = pos_;
      TRY(read_codepoint());
      text += source_.substr(start, pos_ - start);
    }
  }
  return vara::fail("missing '}}' after the argument of \\{}", command);
}

// Called with pos_ on the opening '$'; on success pos_ is just past the closing one.
vara::Result<MathList> Parser::parse_text_math(std::string_view command) {
  ++pos_;
  Alphabet saved_alphabet = alphabet_;
  // An alphabet set in the surrounding math does not carry into math inside text.
  alphabet_ = Alphabet::Default;
  ++math_in_text_;
  // The result is kept rather than unwrapped with TRY, because an early return would skip
  // restoring the counter and the alphabet.
  auto body = parse_list();
  --math_in_text_;
  alphabet_ = saved_alphabet;
  if (!body) return vara::fail(std::move(body.error()));
  if (body->stop != Stop::Dollar) return vara::fail("missing '$' after the math in \\{}", command);
  ++pos_;
  return std::move(body->list);
}

vara::Result<dore::Rgba> Parser::parse_color(std::string_view command) {
  // Empty optional means no brackets at all; "[]" gives an empty model name, which is refused as
  // unknown.
  std::optional<std::string> model;
  if (read_if('[')) {
    std::size_t start = pos_;
    while (!at_end() && peek() != ']') ++pos_;
    if (at_end()) return vara::fail("missing ']' after the colour model of \\{}", command);
    model = std::string(trim(source_.substr(start, pos_ - start)));
    ++pos_;
  }
  std::string raw = TRY(parse_raw_argument(command));
  std::string_view value = trim(raw);
  std::optional<dore::Rgba> color;
  if (!model) {
    if (!value.empty() && value.front() == '#') {
      color = hex_color(value.substr(1));
    } else {
      for (const NamedColor& named : kColors) {
        if (named.name == value) color = dore::Rgba{named.r, named.g, named.b, 1.0f};
      }
    }
  } else if (*model == "HTML") {
    // This model takes bare digits; a leading '#' is accepted only when no model is given.
    color = hex_color(value);
  } else if (*model == "rgb") {
    color = channel_color(value, 1.0f);
  } else if (*model == "RGB") {
    color = channel_color(value, 255.0f);
  } else if (*model == "gray") {
    std::string_view rest = value;
    auto level = read_number(rest);
    if (level && *level >= 0 && *level <= 1 && trim(rest).empty()) color = dore::Rgba{*level, *level, *level, 1.0f};
  } else {
    return vara::fail("unknown colour model {}", *model);
  }
  if (!color) return vara::fail("unknown colour {}", value);
  return *color;
}

// Reads the whole of source_, not from pos_, and leaves pos_ alone, so the source must be nothing
// but the length. Whatever follows the number has to match a unit exactly.
vara::Result<Space> Parser::parse_dimension(std::string_view command) {
  std::string_view text = source_;
  auto value = read_number(text);
  if (!value) return vara::fail("missing length for \\{}", command);
  std::string_view unit = trim(text);
  struct Unit {
    std::string_view name;
    float em;
  };
  // Lengths of a 10 pt font: one point is a tenth of an em.
  static constexpr Unit kUnits[] = {{"em", 1},    {"ex", 0.431f},  {"pt", 0.1f},   {"px", 0.1f},  {"bp", 0.100375f},
                                    {"pc", 1.2f}, {"mm", 0.2845f}, {"cm", 2.845f}, {"in", 7.227f}};
  Space space;
  if (unit == "mu") {
    space = Space{*value, true};
  } else {
    const Unit* found = nullptr;
    for (const Unit& candidate : kUnits) {
      if (candidate.name == unit) found = &candidate;
    }
    if (!found) return vara::fail("unknown unit '{}' for \\{}", unit, command);
    space = Space{*value * found->em, false};
  }
  // Eighteen math units make one em, so the limit compares like with like: 1800mu is 100 em and
  // passes. The returned Space keeps its original unit.
  float em = space.math_units ? space.em / 18 : space.em;
  if (std::fabs(em) > kMaxSpaceEm) return vara::fail("the length for \\{} is longer than {} em", command, kMaxSpaceEm);
  return space;
}

}  // namespace xtypst::parser
