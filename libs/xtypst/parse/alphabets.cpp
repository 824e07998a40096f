#include "xtypst/parse/alphabets.h"

namespace xtypst {

namespace {

bool is_upper(char32_t c) { return c >= 'A' && c <= 'Z'; }
bool is_lower(char32_t c) { return c >= 'a' && c <= 'z'; }
bool is_digit(char32_t c) { return c >= '0' && c <= '9'; }

// The index of a Greek letter in a block of mathematical Greek: capitals Alpha to Omega (theta
// symbol at the unused final-sigma slot), nabla, small alpha to omega, then partial and the
// letter variants. -1 when `c` is not one of them.
int greek_index(char32_t c) {
  if (c >= 0x391 && c <= 0x3A9) return static_cast<int>(c - 0x391);
  if (c >= 0x3B1 && c <= 0x3C9) return static_cast<int>(c - 0x3B1) + 26;
  switch (c) {
    case 0x3F4: return 17;  // capital theta symbol
    case 0x2207: return 25;
    case 0x2202: return 51;
    case 0x3F5: return 52;
    case 0x3D1: return 53;
    case 0x3F0: return 54;
    case 0x3D5: return 55;
    case 0x3F1: return 56;
    case 0x3D6: return 57;
    default: return -1;
  }
}

bool is_greek_letter(char32_t c) {
  return (c >= 0x391 && c <= 0x3A9) || (c >= 0x3B1 && c <= 0x3C9) || (c >= 0x3D1 && c <= 0x3F5 && greek_index(c) >= 0);
}

// Letters that the Unicode blocks leave out because they were encoded earlier.
char32_t latin_hole(char32_t c, Alphabet alphabet) {
  switch (alphabet) {
    case Alphabet::Italic: return c == 'h' ? 0x210E : 0;
    case Alphabet::Script:
      switch (c) {
        case 'B': return 0x212C;
        case 'E': return 0x2130;
        case 'F': return 0x2131;
        case 'H': return 0x210B;
        case 'I': return 0x2110;
        case 'L': return 0x2112;
        case 'M': return 0x2133;
        case 'R': return 0x211B;
        case 'e': return 0x212F;
        case 'g': return 0x210A;
        case 'o': return 0x2134;
        default: return 0;
      }
    case Alphabet::Fraktur:
      switch (c) {
        case 'C': return 0x212D;
        case 'H': return 0x210C;
        case 'I': return 0x2111;
        case 'R': return 0x211C;
        case 'Z': return 0x2128;
        default: return 0;
      }
    case Alphabet::DoubleStruck:
      switch (c) {
        case 'C': return 0x2102;
        case 'H': return 0x210D;
        case 'N': return 0x2115;
        case 'P': return 0x2119;
        case 'Q': return 0x211A;
        case 'R': return 0x211D;
        case 'Z': return 0x2124;
        default: return 0;
      }
    default: return 0;
  }
}

// The first letter (capital A) of each Latin block.
char32_t latin_block(Alphabet alphabet) {
  switch (alphabet) {
    case Alphabet::Bold: return 0x1D400;
    case Alphabet::Italic: return 0x1D434;
    case Alphabet::BoldItalic: return 0x1D468;
    case Alphabet::Script: return 0x1D49C;
    case Alphabet::Fraktur: return 0x1D504;
    case Alphabet::DoubleStruck: return 0x1D538;
    case Alphabet::Sans: return 0x1D5A0;
    default: return 0;
  }
}

char32_t digit_block(Alphabet alphabet) {
  switch (alphabet) {
    case Alphabet::Bold:
    case Alphabet::BoldItalic: return 0x1D7CE;
    case Alphabet::DoubleStruck: return 0x1D7D8;
    case Alphabet::Sans: return 0x1D7E2;
    default: return 0;
  }
}

char32_t greek_block(Alphabet alphabet) {
  switch (alphabet) {
    case Alphabet::Bold: return 0x1D6A8;
    case Alphabet::Italic: return 0x1D6E2;
    case Alphabet::BoldItalic: return 0x1D71C;
    default: return 0;
  }
}

}  // namespace

bool is_alphanumeric(char32_t c) { return is_upper(c) || is_lower(c) || is_digit(c) || is_greek_letter(c); }

char32_t in_alphabet(char32_t c, Alphabet alphabet) {
  if (alphabet == Alphabet::Mono) return c;
  if (is_upper(c) || is_lower(c)) {
    if (alphabet == Alphabet::Default) alphabet = Alphabet::Italic;
    if (alphabet == Alphabet::Upright) return c;
    if (char32_t hole = latin_hole(c, alphabet)) return hole;
    char32_t block = latin_block(alphabet);
    if (block == 0) return c;
    return block + (is_upper(c) ? c - 'A' : 26 + (c - 'a'));
  }
  if (is_digit(c)) {
    char32_t block = digit_block(alphabet);
    return block == 0 ? c : block + (c - '0');
  }
  int index = greek_index(c);
  if (index < 0 || c == 0x2207 || c == 0x2202) return c;
  // Capitals stay upright unless an italic alphabet is asked for.
  bool capital = index < 25;
  if (alphabet == Alphabet::Default) alphabet = capital ? Alphabet::Upright : Alphabet::Italic;
  char32_t block = greek_block(alphabet);
  return block == 0 ? c : block + static_cast<char32_t>(index);
}

}  // namespace xtypst
