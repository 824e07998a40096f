// The store uses the shared message content types under its own names.
#pragma once

#include "vara/shared_string/shared_string.h"
#include "xcontent/content/content.h"

namespace vantrel_ai_chat::xdb {

using ::vara::SharedString;
using ::xcontent::Content;
using ::xcontent::File;
using ::xcontent::file_type_text;
using ::xcontent::FileType;
using ::xcontent::Link;
using ::xcontent::parse_file_type;
using ::xcontent::Part;

}  // namespace vantrel_ai_chat::xdb
