/*
 * Hands the text to the record descriptions, which hold the reading rules.
 */
#include "syntax/syntax_theme/syntax_theme.h"

#include "xjson/xjson.h"

namespace syntax {

vara::Result<SyntaxThemePack> parse_syntax_theme_pack(std::string_view text) {
  return xjson::from_str<SyntaxThemePack>(text);
}

}  // namespace syntax
