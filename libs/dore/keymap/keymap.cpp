/*
 * Appends bindings to one list and records, per action type, the positions they take in it.
 */
#include "dore/keymap/keymap.h"

namespace dore {

void Keymap::add_bindings(std::vector<KeyBinding> bindings) {
  bindings_.reserve(bindings_.size() + bindings.size());
  for (KeyBinding& binding : bindings) {
    // Must precede the push: the size is still the new binding's position, and its action has not
    // been moved away.
    by_action_[binding.action().type_id()].push_back(bindings_.size());
    bindings_.push_back(std::move(binding));
  }
  ++version_;
}

const std::vector<std::size_t>& Keymap::positions_for_action(TypeId action) const {
  static const std::vector<std::size_t> none;
  auto at = by_action_.find(action);
  return at == by_action_.end() ? none : at->second;
}

}  // namespace dore
