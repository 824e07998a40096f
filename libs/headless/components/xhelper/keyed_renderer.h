// The renderer entity a component keeps between frames: element state of the window under the
// component's element id extended by the name "renderer", made on first use. The entity lives as
// long as some element asks for it every frame; the window redraws whatever read it when it is
// notified. A state of another type under that id stops the program.
#pragma once

#include <utility>

#include "dore/app/app.h"
#include "dore/element/element_id.h"
#include "dore/window/window.h"

namespace headless {

// `make(const dore::UniqueElementId&) -> dore::Entity<R>` makes the renderer the first time.
template <typename R, typename Make>
dore::Entity<R> keyed_renderer(const dore::ElementId& element_id, dore::Window& window, Make&& make) {
  dore::ElementId key = dore::ElementId::named_child(element_id, dore::SharedString::from_static("renderer"));
  return window.with_element_id(key, [&](std::optional<dore::UniqueElementId> unique) {
    return window.with_element_state<dore::Entity<R>>(
        *unique, [&](std::optional<dore::Entity<R>> state, dore::Window&) {
          dore::Entity<R> entity = state ? std::move(*state) : make(*unique);
          return std::pair{entity, entity};
        });
  });
}

}  // namespace headless
