// What a view of the chat window keeps between frames: a value stored as the window's element
// state under `key`, made by `make()` on the first frame in which it is asked for, and dropped
// after a frame that does not ask for it. The value is handed out by copy, so it is a handle
// (an entity, a shared pointer).
#pragma once

#include <optional>
#include <utility>

#include "dore/window/window.h"

namespace vantrel_ai_chat::ai_chat_window {

// The same under `unique` as it stands, not under the element being drawn: one value for the
// whole window.
template <typename S, typename Make>
S element_state_at(dore::Window& window, const dore::UniqueElementId& unique, Make&& make) {
  return window.with_element_state<S>(unique, [&](std::optional<S> state, dore::Window&) {
    S value = state ? std::move(*state) : make(unique);
    return std::pair{value, value};
  });
}

template <typename S, typename Make>
S element_state(dore::Window& window, dore::ElementId key, Make&& make) {
  return window.with_element_id(std::move(key), [&](std::optional<dore::UniqueElementId> unique) {
    return element_state_at<S>(window, *unique, make);
  });
}

// The key of a named part of an element's state ("list_state" of a thread section).
inline dore::ElementId state_key(dore::ElementId parent, const char* name) {
  return dore::ElementId::named_child(std::move(parent), dore::SharedString::from_static(name));
}

}  // namespace vantrel_ai_chat::ai_chat_window
