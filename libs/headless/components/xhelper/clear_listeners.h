// Takes the listeners off an element's interactivity block, for a control that is disabled: it
// keeps its look (and its tooltip) but answers nothing.
#pragma once

#include "dore/interactivity/interactivity.h"

namespace headless {

enum class KeepMouseMoves : bool { No = false, Yes = true };

// Empties every listener store of the block; with KeepMouseMoves::Yes the mouse-move listeners
// stay (a disabled menu row is still focused by the pointer).
void clear_listeners(dore::Interactivity& interactivity, KeepMouseMoves keep = KeepMouseMoves::No);

}  // namespace headless
