// The LaTeX math parser: the text between the math delimiters of a message, as a math list.
//
// It reads the commands models write: symbols by name, scripts and primes, fractions and
// binomials, roots, big operators, named functions, \left \middle \right and \big to \Bigg,
// accents, braces, \overset \underset \not, the alphabets, spacing, \phantom, the four styles,
// \color, \text, and the matrix, cases, aligned, gathered and array environments. Rows split by
// \\ outside an environment are set as gathered (or aligned, with &) lines.
//
// Input from models is bounded: a source longer than kMaxSourceBytes, nesting deeper than
// kMaxNesting or an environment of more than kMaxArrayCells cells is an error, as is any unknown
// command, a missing argument or an unbalanced group. The parser never recurses past the
// nesting limit.
#pragma once

#include <cstddef>
#include <string_view>

#include "vara/error/error.h"
#include "xtypst/parse/math_list.h"

namespace xtypst {

inline constexpr std::size_t kMaxSourceBytes = 32 * 1024;
inline constexpr int kMaxNesting = 64;
inline constexpr std::size_t kMaxArrayCells = 2500;
inline constexpr std::size_t kMaxArrayColumns = 64;

vara::Result<MathList> parse_math(std::string_view latex);

}  // namespace xtypst
