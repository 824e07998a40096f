#include "xtypst/parse/parser_state.h"

namespace xtypst::parser {

namespace {

struct EnvironmentKind {
  std::string_view name;
  Array::Kind kind;
  char32_t left = 0, right = 0;
};

constexpr EnvironmentKind kEnvironments[] = {
    {"matrix", Array::Kind::Matrix},
    {"pmatrix", Array::Kind::Matrix, '(', ')'},
    {"bmatrix", Array::Kind::Matrix, '[', ']'},
    {"Bmatrix", Array::Kind::Matrix, '{', '}'},
    {"vmatrix", Array::Kind::Matrix, '|', '|'},
    {"Vmatrix", Array::Kind::Matrix, 0x2016, 0x2016},
    {"smallmatrix", Array::Kind::SmallMatrix},
    {"cases", Array::Kind::Cases, '{', 0},
    {"aligned", Array::Kind::Aligned},
    {"align", Array::Kind::Aligned},
    {"align*", Array::Kind::Aligned},
    {"split", Array::Kind::Aligned},
    {"gathered", Array::Kind::Gathered},
    {"gather", Array::Kind::Gathered},
    {"gather*", Array::Kind::Gathered},
    {"array", Array::Kind::Array},
};

vara::Result<void> read_columns(std::string_view columns, Array& array) {
  array.column_lines.assign(1, false);
  for (char c : columns) {
    switch (c) {
      case 'l': array.columns.push_back(ColumnAlign::Left), array.column_lines.push_back(false); break;
      case 'c': array.columns.push_back(ColumnAlign::Center), array.column_lines.push_back(false); break;
      case 'r': array.columns.push_back(ColumnAlign::Right), array.column_lines.push_back(false); break;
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
      while (peek() == '\\' && peek_command() == "hline") {
        read_command();
        rows.row_lines[rows.rows.size() - 1] = true;
        skip_spaces();
      }
      row_start = false;
    }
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
        Parser inner(dimension);
        Space gap = TRY(inner.parse_dimension("\\"));
        rows.row_gaps.back() = gap.math_units ? gap.em / 18 : gap.em;
      }
      rows.rows.emplace_back();
      rows.row_lines.push_back(false);
      rows.row_gaps.push_back(0.0f);
      row_start = true;
      continue;
    }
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
  if (kind->kind == Array::Kind::Array) {
    std::string columns = TRY(parse_raw_argument("begin{array}"));
    TRY(read_columns(columns, array));
  }
  Rows rows = TRY(parse_rows(name));
  array.rows = std::move(rows.rows);
  array.row_lines = std::move(rows.row_lines);
  array.row_gaps = std::move(rows.row_gaps);
  if (kind->left == 0 && kind->right == 0) {
    out.push_back(Node{AtomType::Ord, std::move(array)});
    return {};
  }
  MathList body;
  body.push_back(Node{AtomType::Ord, std::move(array)});
  out.push_back(Node{AtomType::Inner, Delimited{kind->left, std::move(body), kind->right}});
  return {};
}

}  // namespace xtypst::parser
