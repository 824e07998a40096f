// WindowTextContext: what a window's text code works with: the application's text system and
// the window's own cache of laid-out lines.
#pragma once

#include <memory>

#include "dore/text/line_box_state_cache.h"
#include "dore/text/text_system.h"

namespace dore {

struct WindowTextContext {
  explicit WindowTextContext(std::shared_ptr<TextSystem> text_system)
      : line_box_state_cache(text_system->platform()), text_system(std::move(text_system)) {}

  LineBoxStateCache line_box_state_cache;
  std::shared_ptr<TextSystem> text_system;
};

}  // namespace dore
