// The store uses the shared message content types of the xdb library under its own names.
#pragma once

#include "xdb/content/content.h"

namespace vantrel_ai_chat::xdb {

using ::xdb::Content;
using ::xdb::File;
using ::xdb::file_type_text;
using ::xdb::FileType;
using ::xdb::Link;
using ::xdb::parse_file_type;
using ::xdb::Part;
using ::xdb::SharedString;

}  // namespace vantrel_ai_chat::xdb
