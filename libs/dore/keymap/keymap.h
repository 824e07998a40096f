// The keymap: every key binding of the application, in the order added, with an index from an
// action's type to the positions of its bindings. The App owns one and shares it with the
// dispatch trees of its windows, which read it while matching typed keystrokes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "dore/entity/type_id.h"
#include "dore/keymap/key_binding.h"

namespace dore {

class Keymap {
 public:
  // Appends the bindings in order and counts one new version for the batch.
  void add_bindings(std::vector<KeyBinding> bindings);

  const std::vector<KeyBinding>& bindings() const { return bindings_; }
  // Positions in bindings() of the bindings of an action type, earliest first.
  const std::vector<std::size_t>& positions_for_action(TypeId action) const;
  // Increases by one with every batch of added bindings.
  std::uint64_t version() const { return version_; }

 private:
  std::vector<KeyBinding> bindings_;
  std::unordered_map<TypeId, std::vector<std::size_t>> by_action_;
  std::uint64_t version_ = 0;
};

}  // namespace dore
