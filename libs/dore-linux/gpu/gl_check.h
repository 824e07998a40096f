// Turns pending OpenGL errors into an error value naming the operation that raised them.
#pragma once

#include <string_view>

#include "vara/error/error.h"

namespace dore_linux {

// Clears every pending GL error; fails with the first one, as "<what>: GL error 0x0505".
vara::Result<void> gl_check(std::string_view what);

}  // namespace dore_linux
