/*
 * Defines the cursor's two panics out of line, apart from its templates.
 */
#include "sum_tree/cursor/cursor.h"

namespace sum_tree {

void panic_seek_backward() { vara::panic("cannot seek backward"); }
void panic_cursor_not_moved() { vara::panic("Must call `seek`, `next` or `prev` before calling this method"); }

}  // namespace sum_tree
