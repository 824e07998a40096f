// The command tables of the parser: symbol commands (\alpha, \leq, \sum, ...) with their code
// point and atom class, the atom class of a character typed directly, and negated forms for \not.
#pragma once

#include <optional>
#include <string_view>

#include "xtypst/parse/math_list.h"

namespace xtypst {

struct SymbolInfo {
  char32_t codepoint = 0;
  AtomType type = AtomType::Ord;
  bool letter = false;     // a Greek letter: the alphabets restyle it
  bool delimiter = false;  // may follow \left, \right, \middle and \big
  Limits limits = Limits::Default;
};

std::optional<SymbolInfo> symbol_command(std::string_view name);

// The class of a character typed as itself (ASCII punctuation, or a Unicode math symbol).
AtomType class_of(char32_t codepoint);
// Whether a character typed as itself may stand as a delimiter.
bool is_delimiter(char32_t codepoint);
// The precomposed negation of a relation (= becomes ≠), or nothing.
std::optional<char32_t> negated(char32_t codepoint);

// What a typed ASCII character is drawn as (- is the minus sign, * the asterisk operator).
char32_t math_form(char32_t codepoint);

}  // namespace xtypst
