// The parser's state and steps, shared by the files of the parser (parser.cpp: the main loop,
// scripts and arguments; commands.cpp with command_table.h: commands; environments.cpp: \begin
// ... \end and rows; text_mode.cpp: \text, colours and dimensions). Internal to the parser.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vara/error/error.h"
#include "xtypst/parse/alphabets.h"
#include "xtypst/parse/math_list.h"
#include "xtypst/parse/parser.h"

namespace xtypst::parser {

// What ended a list.
enum class Stop { End, Brace, Bracket, Right, Middle, EndEnvironment, Ampersand, Newline, Dollar };

struct ParsedList {
  MathList list;
  Stop stop = Stop::End;
};

// A row-and-cell body: of an environment, or of a whole formula split by \\.
struct Rows {
  std::vector<std::vector<MathList>> rows;
  std::vector<bool> row_lines;
  std::vector<float> row_gaps;
  Stop stop = Stop::End;
};

// The font of text mode: family, weight and shape, and how a text command changes it.
struct TextFont {
  enum class Family : std::uint8_t { Roman, Sans, Mono };
  Family family = Family::Roman;
  bool bold = false;
  bool italic = false;
  FaceId face() const;
};
enum class TextChange : std::uint8_t { Keep, Normal, Roman, Sans, Mono, Bold, Italic, Upright, Emphasis };
TextFont changed(TextFont font, TextChange change);

// Text-mode commands: what a text command (\textbf) changes, what a switch (\bf) changes, and
// what a symbol command (\%, \quad) stands for.
std::optional<TextChange> text_font_command(std::string_view name);
std::optional<TextChange> text_font_switch(std::string_view name);
std::optional<std::string_view> text_symbol(std::string_view name);

class Parser {
 public:
  explicit Parser(std::string_view source) : source_(source) {}

  vara::Result<MathList> parse_root();

  // ---- parser.cpp ----
  // Atoms up to the end, a closing brace (or bracket, when `in_bracket`), \right, \middle, \end,
  // & or \\; the stop is left unread.
  vara::Result<ParsedList> parse_list(bool in_bracket = false);
  // One argument: a group in braces or a single token.
  vara::Result<MathList> parse_argument(std::string_view command);
  // An optional argument in brackets.
  vara::Result<std::optional<MathList>> parse_optional_argument();
  // The characters of a braced argument, unparsed (names, colours, dimensions).
  vara::Result<std::string> parse_raw_argument(std::string_view command);
  // The character at the cursor as an atom, in the alphabet in force.
  vara::Result<Node> character();
  vara::Result<void> attach_script(MathList& list, bool superscript);
  void attach_primes(MathList& list);

  // ---- commands.cpp ----
  vara::Result<void> command(std::string_view name, MathList& out);
  vara::Result<char32_t> parse_delimiter(std::string_view command);

  // ---- environments.cpp ----
  vara::Result<void> environment(MathList& out);
  vara::Result<Rows> parse_rows(std::string_view environment);
  // Rows as a formula on its own sets them: one cell as it is, else gathered or aligned lines.
  static MathList rows_as_formula(Rows rows);

  // ---- text_mode.cpp ----
  // The argument of a text command as Text nodes in `font`, with the text commands inside it and
  // the math between its $ signs (as groups).
  vara::Result<MathList> parse_text(std::string_view command, TextFont font);
  // The math from the $ at the cursor to the next.
  vara::Result<MathList> parse_text_math(std::string_view command);
  vara::Result<dore::Rgba> parse_color(std::string_view command);
  vara::Result<Space> parse_dimension(std::string_view command);

  // ---- reading ----
  bool at_end() const { return pos_ >= source_.size(); }
  char peek() const { return at_end() ? '\0' : source_[pos_]; }
  void skip_spaces();
  // The name of the command at the cursor (after its backslash), without reading it.
  std::string_view peek_command() const;
  std::string_view read_command();
  vara::Result<char32_t> read_codepoint();
  bool read_if(char c);
  vara::Result<void> expect(char c, std::string_view what);

  // Counts one level of nesting while alive; the first level past the limit is an error.
  struct Nesting {
    explicit Nesting(Parser& parser) : parser(parser) { ++parser.depth_; }
    ~Nesting() { --parser.depth_; }
    bool too_deep() const { return parser.depth_ > kMaxNesting; }
    Parser& parser;
  };
  std::string_view source_;
  std::size_t pos_ = 0;
  int depth_ = 0;
  Alphabet alphabet_ = Alphabet::Default;
  std::optional<dore::Rgba> color_;
  int math_in_text_ = 0;  // how many \text{... $ open here: a $ ends the list
};

vara::Unexpected too_deep();

}  // namespace xtypst::parser
