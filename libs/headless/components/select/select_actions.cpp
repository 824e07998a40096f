/*
 * Binds three keys under one context string, which must equal SelectKind::kKeyContext for the keys
 * to reach a select's content.
 */
#include "headless/components/select/select_actions.h"

namespace headless::select {

std::vector<dore::KeyBinding> select_key_bindings() {
  constexpr std::string_view kContext = "SelectContent";
  return {
      dore::KeyBinding::make("up", SelectPrevious{}, kContext),
      dore::KeyBinding::make("down", SelectNext{}, kContext),
      dore::KeyBinding::make("escape", Cancel{}, kContext),
  };
}

}  // namespace headless::select
