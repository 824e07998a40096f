// Whether bytes are a PDF document, by signature.
#pragma once

#include <string_view>

namespace xfile {

bool is_pdf_file(std::string_view bytes);

}  // namespace xfile
