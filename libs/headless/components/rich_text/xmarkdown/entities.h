// Decoding one HTML character reference as the Markdown parser reports it ("&amp;", "&#65;",
// "&#x42;"). Numeric references are decoded here (zero, surrogates and values past U+10FFFF give
// U+FFFD); named ones through the HTML parser's table. A name the table does not know stays as
// written.
#pragma once

#include <string>
#include <string_view>

namespace headless::rich_text {

std::string decode_entity(std::string_view entity);

}  // namespace headless::rich_text
