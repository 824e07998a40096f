// The computer-use tool's output item: one user-interface action for the client to carry out,
// with the safety checks the service holds pending until the client acknowledges them.
// Coordinates are unsigned; scroll amounts are signed (a scroll goes either way).
#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "ai/provider/open_ai/language_model/responses_api/response/enums.h"
#include "vara/shared_string/shared_string.h"
#include "xjson/xjson.h"

namespace ai::provider::open_ai::responses_api {

using vara::SharedString;

// Only id always holds a value; code and message may be absent, so identify a check by its id and
// not by its text.
struct SafetyCheck {
  std::optional<SharedString> code;
  SharedString id;
  std::optional<SharedString> message;
  bool operator==(const SafetyCheck&) const = default;
};

// One point of a drag. Being unsigned, a coordinate can't be negative, and subtracting a larger
// one from a smaller wraps around: 3 - 5 gives a huge number, so convert to a signed type before
// computing distances.
struct DragCoordinate {
  std::uint64_t x = 0;
  std::uint64_t y = 0;
  bool operator==(const DragCoordinate&) const = default;
};

// Default values describe a left click at (0, 0), which is also what a default-constructed
// ComputerAction holds, as this is the variant's first alternative.
struct ClickAction {
  ClickButton button = ClickButton::Left;
  std::uint64_t x = 0;
  std::uint64_t y = 0;
  bool operator==(const ClickAction&) const = default;
};
// Has no button field, unlike ClickAction. Its fields are the same as MoveAction's, so only the
// type tells the two apart.
struct DoubleClickAction {
  std::uint64_t x = 0;
  std::uint64_t y = 0;
  bool operator==(const DoubleClickAction&) const = default;
};
struct DragAction {
  // Points in order along the drag. The type sets no minimum length, so code that takes a start
  // and an end must handle an empty or one-point path.
  std::vector<DragCoordinate> path;
  bool operator==(const DragAction&) const = default;
};
struct KeyPressAction {
  // A list of key names, whereas TypeAction carries one string of text.
  std::vector<SharedString> keys;
  bool operator==(const KeyPressAction&) const = default;
};
struct MoveAction {
  std::uint64_t x = 0;
  std::uint64_t y = 0;
  bool operator==(const MoveAction&) const = default;
};
// Carries no data, so any two values compare equal; holding this alternative in the variant is the
// whole message.
struct ScreenshotAction {
  bool operator==(const ScreenshotAction&) const = default;
};
// Combines a position (x, y) with an amount (scroll_x, scroll_y). The position is unsigned and the
// amount signed, so mixing them in arithmetic converts the signed side: -1 becomes the largest
// 64-bit value.
struct ScrollAction {
  std::int64_t scroll_x = 0;
  std::int64_t scroll_y = 0;
  std::uint64_t x = 0;
  std::uint64_t y = 0;
  bool operator==(const ScrollAction&) const = default;
};
struct TypeAction {
  SharedString text;
  bool operator==(const TypeAction&) const = default;
};
struct WaitAction {
  bool operator==(const WaitAction&) const = default;
};
// "click", "double_click", "drag", "keypress", "move", "screenshot", "scroll", "type", "wait".
struct ComputerAction : std::variant<ClickAction, DoubleClickAction, DragAction, KeyPressAction, MoveAction,
                                     ScreenshotAction, ScrollAction, TypeAction, WaitAction> {
  using variant::variant;
};

// Pairs one action with the checks pending on it. The item's id and call_id are separate strings,
// and both are plain rather than optional, unlike the id of ApplyPatchCall.
struct ComputerCall {
  SharedString id;
  ComputerAction action;
  SharedString call_id;
  // Not optional: no pending checks is simply an empty vector.
  std::vector<SafetyCheck> pending_safety_checks;
  // Completed is not the enum's zero value, so the initializer keeps a fresh call from reading as
  // InProgress.
  ItemStatus status = ItemStatus::Completed;
  bool operator==(const ComputerCall&) const = default;
};

inline auto xjson_description(const SafetyCheck*) {
  using R = SafetyCheck;
  return xjson::record<R>("SafetyCheck", xjson::field("code", &R::code), xjson::field("id", &R::id),
                          xjson::field("message", &R::message));
}
// Describes a plain record with no union tie, since points appear only inside a drag's path.
inline auto xjson_description(const DragCoordinate*) {
  using R = DragCoordinate;
  return xjson::record<R>("DragCoordinate", xjson::field("x", &R::x), xjson::field("y", &R::y));
}
// The record name "Click" is separate from the "click" tag: the tag comes from the list in
// ComputerAction's description.
inline auto xjson_description(const ClickAction*) {
  using R = ClickAction;
  return xjson::record<R>("Click", xjson::field("button", &R::button), xjson::field("x", &R::x),
                          xjson::field("y", &R::y))
      .variant_of("ComputerAction");
}
inline auto xjson_description(const DoubleClickAction*) {
  using R = DoubleClickAction;
  return xjson::record<R>("DoubleClick", xjson::field("x", &R::x), xjson::field("y", &R::y))
      .variant_of("ComputerAction");
}
inline auto xjson_description(const DragAction*) {
  return xjson::record<DragAction>("Drag", xjson::field("path", &DragAction::path)).variant_of("ComputerAction");
}
// The record is named "KeyPress", but its tag is the single word "keypress", so one can't be
// derived from the other by the snake-case pattern that "double_click" follows.
inline auto xjson_description(const KeyPressAction*) {
  return xjson::record<KeyPressAction>("KeyPress", xjson::field("keys", &KeyPressAction::keys))
      .variant_of("ComputerAction");
}
inline auto xjson_description(const MoveAction*) {
  using R = MoveAction;
  return xjson::record<R>("Move", xjson::field("x", &R::x), xjson::field("y", &R::y)).variant_of("ComputerAction");
}
// No fields to list, so the record consists of its name alone.
inline auto xjson_description(const ScreenshotAction*) { return xjson::record<ScreenshotAction>("Screenshot"); }
inline auto xjson_description(const ScrollAction*) {
  using R = ScrollAction;
  return xjson::record<R>("Scroll", xjson::field("scroll_x", &R::scroll_x), xjson::field("scroll_y", &R::scroll_y),
                          xjson::field("x", &R::x), xjson::field("y", &R::y))
      .variant_of("ComputerAction");
}
inline auto xjson_description(const TypeAction*) {
  return xjson::record<TypeAction>("Type", xjson::field("text", &TypeAction::text)).variant_of("ComputerAction");
}
inline auto xjson_description(const WaitAction*) { return xjson::record<WaitAction>("Wait"); }
// Nine tags for nine alternatives, paired by position. For example, index 4 is MoveAction and
// "move". Inserting an action in the middle of one list but not the other would shift each later
// tag onto the wrong type.
inline auto xjson_description(const ComputerAction*) {
  return xjson::tagged_union<ComputerAction>(
      "ComputerAction", "type",
      {"click", "double_click", "drag", "keypress", "move", "screenshot", "scroll", "type", "wait"});
}
// The action is a nested field, so its "type" tag sits inside the action object and not beside the
// call's own id and status.
inline auto xjson_description(const ComputerCall*) {
  using R = ComputerCall;
  return xjson::record<R>("ComputerCall", xjson::field("id", &R::id), xjson::field("action", &R::action),
                          xjson::field("call_id", &R::call_id),
                          xjson::field("pending_safety_checks", &R::pending_safety_checks),
                          xjson::field("status", &R::status));
}

}  // namespace ai::provider::open_ai::responses_api
