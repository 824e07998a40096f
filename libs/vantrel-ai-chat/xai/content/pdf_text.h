// The text of a PDF document, page after page, through poppler. A document that poppler cannot
// open (damaged, encrypted) is an error; poppler's own diagnostics are not printed.
#pragma once

#include <string>
#include <string_view>

#include "vara/error/error.h"

namespace vantrel_ai_chat::xai {

vara::Result<std::string> pdf_text(std::string_view bytes);

}  // namespace vantrel_ai_chat::xai
