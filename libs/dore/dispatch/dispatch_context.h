// What a key or action listener is handed besides its event: the window and the App it runs
// in, and the window's propagation flag, which a listener clears to stop the event.
#pragma once

#include <cstdint>

#include "dore/entity/type_id.h"

namespace dore {

class Window;
class App;

class DispatchContext {
 public:
  // `propagation_flag` is the window's one-byte flag; it must outlive the context.
  DispatchContext(Window* window, App* app, std::uint8_t& propagation_flag)
      : window_(window), app_(app), propagate_(propagation_flag) {}

  Window* window() const { return window_; }
  App* app() const { return app_; }

  void stop_propagation() { propagate_ = 0; }
  void propagate() { propagate_ = 1; }
  bool propagating() const { return propagate_ != 0; }

 private:
  Window* window_;
  App* app_;
  std::uint8_t& propagate_;
};

// A key event without its type: key down, key up or modifiers changed, as the window defines
// them. Listeners ask for the type they handle.
class KeyEventRef {
 public:
  template <typename E>
  explicit KeyEventRef(const E& event) : type_(dore::type_id_of<E>()), event_(&event) {}

  template <typename E>
  const E* get() const {
    return type_ == dore::type_id_of<E>() ? static_cast<const E*>(event_) : nullptr;
  }
  TypeId type() const { return type_; }

 private:
  TypeId type_;
  const void* event_;
};

}  // namespace dore
