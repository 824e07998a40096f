// The framework spells the program's shared string (vara/shared_string) as dore::SharedString.
#pragma once

#include "vara/shared_string/shared_string.h"

namespace dore {
using vara::SharedString;
}  // namespace dore
