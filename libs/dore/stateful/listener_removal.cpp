/*
 * Gives an Interactivity block its element id and reads it back, with one shared fallback for
 * blocks without one.
 */
#include "dore/stateful/listener_removal.h"

namespace dore {

Interactivity interactivity_new_with_id(ElementId id) {
  Interactivity interactivity;
  interactivity.element_id = std::move(id);
  return interactivity;
}

ElementId element_id_or_default(const Interactivity& interactivity) {
  return interactivity.element_id.value_or(ElementId::integer(0));
}

}  // namespace dore
