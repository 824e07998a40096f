// The math alphabets: a Latin letter, digit or Greek letter moved to the Unicode mathematical
// alphanumeric symbol of an alphabet (\mathbf, \mathbb, ...). Latin letters and lower-case Greek
// default to italic, upper-case Greek and digits to upright, as in TeX.
#pragma once

#include <cstdint>

namespace xtypst {

enum class Alphabet : std::uint8_t {
  Default,
  Upright,  // \mathrm
  Italic,
  Bold,
  BoldItalic,  // \boldsymbol
  Sans,
  Script,  // \mathcal, \mathscr
  Fraktur,
  DoubleStruck,
  Mono,  // \mathtt: drawn with the monospaced text face
};

// The code point of `c` in the alphabet; characters the alphabet has no form of come back unchanged.
char32_t in_alphabet(char32_t c, Alphabet alphabet);

// Whether `c` is a character the alphabets restyle (Latin letters, digits, Greek letters).
bool is_alphanumeric(char32_t c);

}  // namespace xtypst
