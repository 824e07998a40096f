/*
 * Empties the block's listener stores one by one, so a store that is to be covered needs a line of
 * its own here.
 */
#include "headless/components/xhelper/clear_listeners.h"

#include "dore/stateful/listener_removal.h"

namespace headless {

void clear_listeners(dore::Interactivity& block, KeepMouseMoves keep) {
  using dore::clear_keyed_listener_list;
  using dore::clear_listener_list;
  clear_listener_list(block.mouse_down_listeners);
  clear_listener_list(block.mouse_up_listeners);
  if (keep == KeepMouseMoves::No) clear_listener_list(block.mouse_move_listeners);
  clear_listener_list(block.scroll_wheel_listeners);
  clear_listener_list(block.click_listeners);
  clear_listener_list(block.aux_click_listeners);
  // Drop and action listeners are kept by key and need the keyed helper.
  clear_keyed_listener_list(block.drop_listeners);
  clear_listener_list(block.key_down_listeners);
  clear_listener_list(block.key_up_listeners);
  clear_listener_list(block.modifiers_changed_listeners);
  clear_keyed_listener_list(block.action_listeners);
  // These three hold at most one value instead of a list, so they are reset.
  block.hover_listener.reset();
  block.drag_listener.reset();
  block.drop_filter.reset();
}

}  // namespace headless
