// The XKB protocol header of xcb, which names a member after a C++ keyword.
#pragma once

#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
