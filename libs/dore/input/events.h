// Input events of a window, as the platform window delivers them (WindowInput), and what the
// window answers (InputOutcome). Positions are logical pixels in the window's client area.
// Also the type-erased reference through which mouse listeners see an event, and the click
// that listeners synthesise from a press and a release or from "enter" and "space".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <variant>
#include <vector>

#include "dore/entity/type_id.h"
#include "dore/geometry/geometry.h"
#include "dore/keymap/keystroke.h"

namespace dore {

struct KeyDownEvent {
  Keystroke keystroke;
  bool repeat = false;            // auto-repeat of a key already down
  bool text_input_first = false;  // the key reaches text input before key bindings
};

struct KeyUpEvent {
  Keystroke keystroke;
};

struct ModifiersChangedEvent {
  Modifiers modifiers;
  bool capslock = false;
};

enum class NavigationDirection : std::uint8_t { Back, Forward };

struct MouseButton {
  enum class Kind : std::uint8_t { Left, Right, Middle, Navigate };
  Kind kind = Kind::Left;
  NavigationDirection direction = NavigationDirection::Back;  // read only for Navigate

  static constexpr MouseButton left() { return {Kind::Left}; }
  static constexpr MouseButton right() { return {Kind::Right}; }
  static constexpr MouseButton middle() { return {Kind::Middle}; }
  static constexpr MouseButton navigate(NavigationDirection d) { return {Kind::Navigate, d}; }
  constexpr bool is_right() const { return kind == Kind::Right; }
  friend constexpr bool operator==(const MouseButton& a, const MouseButton& b) {
    return a.kind == b.kind && (a.kind != Kind::Navigate || a.direction == b.direction);
  }
};

struct MouseDownEvent {
  MouseButton button;
  Point<Pixels> position;
  Modifiers modifiers;
  std::size_t click_count = 1;
  bool platform_flag = false;  // the platform's; carried unchanged
};

struct MouseUpEvent {
  MouseButton button;
  Point<Pixels> position;
  Modifiers modifiers;
  std::size_t click_count = 1;
};

// The platform's; the window routes it without reading it.
struct MouseOtherEvent {
  std::array<std::uint32_t, 5> fields{};
};

struct MouseMoveEvent {
  Point<Pixels> position;
  std::optional<MouseButton> pressed_button;
  Modifiers modifiers;
};

struct MouseExitedEvent {
  Point<Pixels> position;
  std::optional<MouseButton> pressed_button;
  Modifiers modifiers;
};

struct WheelDelta {
  enum class Kind : std::uint8_t { Pixels, Lines };
  Kind kind = Kind::Pixels;
  Point<float> value;  // logical pixels or line counts

  static WheelDelta pixels(float x, float y) { return {Kind::Pixels, {x, y}}; }
  static WheelDelta lines(float x, float y) { return {Kind::Lines, {x, y}}; }
  // Lines times the line height.
  Point<Pixels> to_pixels(Pixels line_height) const {
    if (kind == Kind::Pixels) return {Pixels{value.x}, Pixels{value.y}};
    return {Pixels{value.x * line_height.value}, Pixels{value.y * line_height.value}};
  }
};

struct ScrollWheelEvent {
  Point<Pixels> position;
  WheelDelta delta;
  Modifiers modifiers;
  std::uint8_t touch_phase = 0;
};

// Files dragged in from outside the program.
struct ExternalPaths {
  std::vector<std::filesystem::path> paths;
  bool operator==(const ExternalPaths&) const = default;
};

struct FileDropEvent {
  struct Enter {
    Point<Pixels> position;
    ExternalPaths paths;
  };
  struct Over {
    Point<Pixels> position;
  };
  struct Drop {
    Point<Pixels> position;
  };
  struct Leave {};
  std::variant<Enter, Over, Drop, Leave> kind;
};

using WindowInput = std::variant<KeyDownEvent, KeyUpEvent, ModifiersChangedEvent, MouseDownEvent, MouseUpEvent,
                                 MouseOtherEvent, MouseMoveEvent, MouseExitedEvent, ScrollWheelEvent, FileDropEvent>;

struct InputOutcome {
  bool propagate = false;
  bool default_prevented = false;
  bool operator==(const InputOutcome&) const = default;
};

// An event seen through its type: listeners ask for the type they handle.
class InputEventRef {
 public:
  template <typename E>
  explicit InputEventRef(const E& event) : type_(type_id_of<E>()), event_(&event) {}

  template <typename E>
  const E* get() const {
    return type_ == type_id_of<E>() ? static_cast<const E*>(event_) : nullptr;
  }
  TypeId type() const { return type_; }

 private:
  TypeId type_;
  const void* event_;
};

struct ClickEvent {
  struct Mouse {
    MouseDownEvent down;
    MouseUpEvent up;
  };
  enum class Key : std::uint8_t { Enter = 0, Space = 1 };
  struct Keyboard {
    Bounds<Pixels> bounds;
    Key key;
  };
  std::variant<Mouse, Keyboard> kind;

  bool is_keyboard() const { return std::holds_alternative<Keyboard>(kind); }
};

}  // namespace dore
