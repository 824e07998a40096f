/*
 * Renders an id as text; the index alone decides whether it is null.
 */
#include "dore/entity/entity_id.h"

#include <fmt/format.h>

namespace dore {

std::string EntityId::debug() const {
  if (is_null()) return "EntityId(null)";
  return fmt::format("EntityId({}v{})", index, version);
}

}  // namespace dore
