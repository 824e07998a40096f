/*
 * Reads \begin{name}...\end{name} into one node. The name picks an entry of a constant table,
 * which says what argument follows, which array kind to build and which delimiters go around it.
 * parse_rows then splits the body into rows and cells by calling parse_list and acting on the
 * token it stopped at. The same row reader serves a whole formula when given an empty name, and
 * rows_as_formula decides whether such rows stay a plain list or become an array.
 */
#include "xtypst/parse/parser_state.h"

namespace xtypst::parser {

namespace {

// What follows \begin{name}: nothing, the columns ({l|c}), the number of column pairs
// (alignat's {2}) or the columns' alignment of a starred matrix ([r], optional).
enum class Argument : std::uint8_t { None, Columns, Count, Alignment };

// A left or right of 0 means no delimiter on that side, so cases has a brace on the left only and
// rcases on the right only.
struct EnvironmentKind {
  std::string_view name;
  Array::Kind kind;
  char32_t left = 0, right = 0;
  Argument argument = Argument::None;
  std::string_view columns = {};  // fixed columns (eqnarray)
};

// Formula, Array with no columns: the rows are set as a formula on its own would be.
constexpr Array::Kind kFormula = Array::Kind::Array;

constexpr EnvironmentKind kEnvironments[] = {
    {"matrix", Array::Kind::Matrix},
    {"pmatrix", Array::Kind::Matrix, '(', ')'},
    {"bmatrix", Array::Kind::Matrix, '[', ']'},
    {"Bmatrix", Array::Kind::Matrix, '{', '}'},
    {"vmatrix", Array::Kind::Matrix, '|', '|'},
    {"Vmatrix", Array::Kind::Matrix, 0x2016, 0x2016},
    {"matrix*", Array::Kind::Matrix, 0, 0, Argument::Alignment},
    {"pmatrix*", Array::Kind::Matrix, '(', ')', Argument::Alignment},
    {"bmatrix*", Array::Kind::Matrix, '[', ']', Argument::Alignment},
    {"Bmatrix*", Array::Kind::Matrix, '{', '}', Argument::Alignment},
    {"vmatrix*", Array::Kind::Matrix, '|', '|', Argument::Alignment},
    {"Vmatrix*", Array::Kind::Matrix, 0x2016, 0x2016, Argument::Alignment},
    {"smallmatrix", Array::Kind::SmallMatrix},
    {"psmallmatrix", Array::Kind::SmallMatrix, '(', ')'},
    {"bsmallmatrix", Array::Kind::SmallMatrix, '[', ']'},
    {"cases", Array::Kind::Cases, '{', 0},
    {"cases*", Array::Kind::Cases, '{', 0},
    {"dcases", Array::Kind::DisplayCases, '{', 0},
    {"dcases*", Array::Kind::DisplayCases, '{', 0},
    {"rcases", Array::Kind::Cases, 0, '}'},
    {"drcases", Array::Kind::DisplayCases, 0, '}'},
    {"aligned", Array::Kind::Aligned},
    {"align", Array::Kind::Aligned},
    {"align*", Array::Kind::Aligned},
    {"flalign", Array::Kind::Aligned},
    {"flalign*", Array::Kind::Aligned},
    {"split", Array::Kind::Aligned},
    {"alignat", Array::Kind::AlignedAt, 0, 0, Argument::Count},
    {"alignat*", Array::Kind::AlignedAt, 0, 0, Argument::Count},
    {"alignedat", Array::Kind::AlignedAt, 0, 0, Argument::Count},
    {"gathered", Array::Kind::Gathered},
    {"gather", Array::Kind::Gathered},
    {"gather*", Array::Kind::Gathered},
    {"multline", Array::Kind::Multline},
    {"multline*", Array::Kind::Multline},
    {"equation", kFormula},
    {"equation*", kFormula},
    {"displaymath", kFormula},
    {"math", kFormula},
    {"eqnarray", Array::Kind::Array, 0, 0, Argument::None, "rcl"},
    {"eqnarray*", Array::Kind::Array, 0, 0, Argument::None, "rcl"},
    {"array", Array::Kind::Array, 0, 0, Argument::Columns},
    {"subarray", Array::Kind::Substack, 0, 0, Argument::Columns},
};

// Keeps column_lines one longer than columns: it starts with one entry and gains one with each
// letter. For "l|c" the columns are Left, Center and the lines false, true, false.
vara::Result<void> read_columns(std::string_view columns, Array& array) {
  array.column_lines.assign(1, false);
  for (char c : columns) {
    switch (c) {
      case 'l': array.columns.push_back(ColumnAlign::Left), array.column_lines.push_back(false); break;
      case 'c': array.columns.push_back(ColumnAlign::Center), array.column_lines.push_back(false); break;
      case 'r': array.columns.push_back(ColumnAlign::Right), array.column_lines.push_back(false); break;
      // The last entry is the edge after the newest column, or the left edge when no letter has
      // come yet. A doubled bar sets the same flag again.
      case '|': array.column_lines.back() = true; break;
      case ' ': break;
      default: return vara::fail("unsupported column '{}' in \\begin{{array}}", c);
    }
    if (array.columns.size() > kMaxArrayColumns)
      return vara::fail("the array has more than {} columns", kMaxArrayColumns);
  }
  if (array.columns.empty()) return vara::fail("\\begin{{array}} needs its columns");
  return {};
}

}  // namespace

// Between rows, row_lines holds one entry more than rows and row_gaps exactly one per row. With an
// empty environment name no \end is expected, and the caller must judge rows.stop.
vara::Result<Rows> Parser::parse_rows(std::string_view environment) {
  Rows rows;
  rows.rows.emplace_back();
  rows.row_lines.assign(2, false);
  rows.row_gaps.assign(1, 0.0f);
  std::size_t cells = 0;
  bool row_start = true;
  while (true) {
    if (row_start) {
      skip_spaces();
      // \hline is taken only here, before a row's first cell, and marks the rule above that row.
      // Several in a row mark the same rule.
      while (peek() == '\\' && peek_command() == "hline") {
        read_command();
        rows.row_lines[rows.rows.size() - 1] = true;
        skip_spaces();
      }
      row_start = false;
    }
    // parse_list leaves the stopping token unread, so the branches below must step over it or the
    // loop would meet it again.
    ParsedList cell = TRY(parse_list());
    rows.rows.back().push_back(std::move(cell.list));
    if (++cells > kMaxArrayCells) return vara::fail("the matrix has more than {} cells", kMaxArrayCells);
    if (rows.rows.back().size() > kMaxArrayColumns) {
      return vara::fail("the matrix has more than {} columns", kMaxArrayColumns);
    }
    if (cell.stop == Stop::Ampersand) {
      ++pos_;
      continue;
    }
    if (cell.stop == Stop::Newline) {
      read_command();
      skip_spaces();
      if (peek() == '[') {
        ++pos_;
        std::size_t start = pos_;
        while (!at_end() && peek() != ']') ++pos_;
        if (at_end()) return vara::fail("missing ']' after \\\\");
        std::string_view dimension = source_.substr(start, pos_ - start);
        ++pos_;
        // The bracket's text gets a parser of its own, so reading the dimension cannot run past
        // the ']'.
        Parser inner(dimension);
        Space gap = TRY(inner.parse_dimension("\\"));
        // Gaps are stored in em, and 18 mu make 1 em: a gap of 9 mu becomes 0.5.
        rows.row_gaps.back() = gap.math_units ? gap.em / 18 : gap.em;
      }
      rows.rows.emplace_back();
      rows.row_lines.push_back(false);
      rows.row_gaps.push_back(0.0f);
      row_start = true;
      continue;
    }
    // Ampersand and Newline were handled above, so what remains ends the rows.
    rows.stop = cell.stop;
    if (!environment.empty()) {
      if (cell.stop != Stop::EndEnvironment) return vara::fail("missing \\end{{{}}}", environment);
      read_command();
      std::string name = TRY(parse_raw_argument("end"));
      if (name != environment) return vara::fail("\\begin{{{}}} ended by \\end{{{}}}", environment, name);
    }
    break;
  }
  // A final \\ opens no row of its own.
  if (rows.rows.size() > 1 && rows.rows.back().size() == 1 && rows.rows.back()[0].empty()) {
    rows.rows.pop_back();
    rows.row_lines[rows.rows.size()] = rows.row_lines[rows.rows.size()] || rows.row_lines.back();
    rows.row_lines.pop_back();
    rows.row_gaps.pop_back();
  }
  return rows;
}

vara::Result<void> Parser::environment(MathList& out) {
  std::string name = TRY(parse_raw_argument("begin"));
  const EnvironmentKind* kind = nullptr;
  for (const EnvironmentKind& candidate : kEnvironments) {
    if (candidate.name == name) kind = &candidate;
  }
  if (!kind) return vara::fail("unknown environment {}", name);
  Array array;
  array.kind = kind->kind;
  if (!kind->columns.empty()) TRY(read_columns(kind->columns, array));
  switch (kind->argument) {
    case Argument::None: break;
    // The nested name only serves the error messages, which then read \begin{array}.
    case Argument::Columns: TRY(read_columns(TRY(parse_raw_argument("begin{" + name + "}")), array)); break;
    // The count is consumed and dropped; the ampersands in the rows decide the cells.
    case Argument::Count: TRY(parse_raw_argument("begin{" + name + "}")); break;
    case Argument::Alignment: {
      skip_spaces();
      if (peek() != '[') break;
      ++pos_;
      // A scratch array takes the letters, so that array.columns stays empty and only matrix_align
      // is set.
      Array columns;
      std::size_t start = pos_;
      while (!at_end() && peek() != ']') ++pos_;
      if (at_end()) return vara::fail("missing ']' after \\begin{{{}}}", name);
      // The post-increment gives the length up to the ']' and also steps over it.
      TRY(read_columns(source_.substr(start, pos_++ - start), columns));
      // read_columns fails on an empty list, so a first column exists. Only that one counts: [rl]
      // aligns like [r].
      array.matrix_align = columns.columns[0];
      break;
    }
  }
  Rows rows = TRY(parse_rows(name));
  // array and eqnarray share this kind with equation. The column argument of the first and the
  // fixed columns of the second keep them out of this branch.
  if (kind->kind == kFormula && kind->argument == Argument::None && kind->columns.empty()) {
    out.push_back(Node{AtomType::Ord, Group{rows_as_formula(std::move(rows))}});
    return {};
  }
  array.rows = std::move(rows.rows);
  array.row_lines = std::move(rows.row_lines);
  array.row_gaps = std::move(rows.row_gaps);
  // One delimiter is enough for the wrapped form below, which is an Inner atom; a bare array is an
  // Ord atom.
  if (kind->left == 0 && kind->right == 0) {
    out.push_back(Node{AtomType::Ord, std::move(array)});
    return {};
  }
  MathList body;
  body.push_back(Node{AtomType::Ord, std::move(array)});
  out.push_back(Node{AtomType::Inner, Delimited{kind->left, std::move(body), kind->right}});
  return {};
}

// Expects rows as parse_rows leaves them: at least one row and two line flags.
MathList Parser::rows_as_formula(Rows rows) {
  // A single cell without rules needs no array, so its nodes are returned directly.
  if (rows.rows.size() == 1 && rows.rows[0].size() == 1 && !rows.row_lines[0] && !rows.row_lines[1]) {
    return std::move(rows.rows[0][0]);
  }
  bool columns = false;
  for (const auto& row : rows.rows) columns = columns || row.size() > 1;
  Array array;
  // One row with an ampersand is enough for aligned columns; otherwise the rows are gathered.
  array.kind = columns ? Array::Kind::Aligned : Array::Kind::Gathered;
  array.rows = std::move(rows.rows);
  array.row_lines = std::move(rows.row_lines);
  array.row_gaps = std::move(rows.row_gaps);
  MathList list;
  list.push_back(Node{AtomType::Ord, std::move(array)});
  return list;
}

}  // namespace xtypst::parser
