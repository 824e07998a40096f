/*
 * Passes over one JSON value by recursion, checking it in full but keeping nothing; the depth that
 * begin_object and begin_array count down bounds the recursion.
 */
#include "xjson/value/text_reader.h"

namespace xjson {

bool TextReader::skip() {
  char c = peek();
  switch (c) {
    case 'n': return lex_.ident("null");
    case 't': return lex_.ident("true");
    case 'f': return lex_.ident("false");
    case '"': ++lex_.p; return lex_.skip_string();
    case '{': {
      if (!begin_object()) return false;
      for (bool first = true;; first = false) {
        Step step = skipped_member(first);
        if (step != Step::Item) return step == Step::End;
        if (!skip()) return false;
      }
    }
    case '[': {
      if (!begin_array()) return false;
      for (bool first = true;; first = false) {
        Step step = element(first);
        if (step != Step::Item) return step == Step::End;
        if (!skip()) return false;
      }
    }
    // The end of the text, for which peek() gives 0, lands here too, and number() refuses it.
    default: {
      detail::Number value;
      return number(value);
    }
  }
}

}  // namespace xjson
