// The JSON reader's UTF-8 checks are vara's.
#pragma once

#include "vara/text/utf8.h"

namespace xjson {

using vara::is_valid_utf8;
using vara::utf8_sequence_length;

}  // namespace xjson
