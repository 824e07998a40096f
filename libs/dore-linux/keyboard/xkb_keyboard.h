// XkbKeyboard: the keyboard as xkbcommon sees it: the X server's core keymap and its state
// (modifiers, caps lock, the active layout), the compose table of the locale, and the
// translation of one key event into the framework's keystroke and the text it types.
//
// Translation, for a key that is not a modifier:
// - `key_char` is the text the key types (after compose), unless it is empty or a control
//   character; a dead key (a compose sequence in progress) types nothing;
// - the key name is the named key ("enter", "f1", ...) or the key's character: with Shift held on
//   a digit or punctuation key its shifted character, and Shift is dropped from the modifiers;
//   otherwise its unshifted character (A to Z lowercased). No name: no keystroke;
// - the character flag (`text_input_first`) is set for a dead key, and for a key pressed with
//   Control, Alt or Super that types something else than it does without them (such a chord is
//   text, not a shortcut).
// Modifier keys translate to nothing: modifier changes come from the XKB state events.
#pragma once

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "dore/keymap/keystroke.h"
#include "vara/error/error.h"

namespace dore_linux {

// The keys whose character depends on the layout, by evdev code, in this order: ` - = [ \ ] ;
// ' , . / <> (the key beside left Shift) ABNT-C1, then the digits 1 to 9 and 0.
std::span<const std::uint32_t> layout_dependent_keys();
// X keycodes are evdev codes plus 8.
constexpr xcb_keycode_t keycode_from_evdev(std::uint32_t evdev) { return static_cast<xcb_keycode_t>(evdev + 8); }

struct KeyTranslation {
  std::optional<dore::Keystroke> keystroke;  // none: no key name
  std::string text;                          // what the key types; empty for none and control characters
  bool text_input_first = false;
  bool is_modifier = false;
};

class XkbKeyboard {
 public:
  // The core keyboard of the X connection (XKB set up on it).
  static vara::Result<std::unique_ptr<XkbKeyboard>> for_x11(xcb_connection_t* connection);
  // A keymap from layout names, without a server ("de", "fr(azerty)"-style variants apart).
  static vara::Result<std::unique_ptr<XkbKeyboard>> from_names(const std::string& layout,
                                                               const std::string& variant = {});
  ~XkbKeyboard();
  XkbKeyboard(const XkbKeyboard&) = delete;
  XkbKeyboard& operator=(const XkbKeyboard&) = delete;

  // Fetches the server's keymap again (after a keymap change).
  vara::Result<void> reload(xcb_connection_t* connection);
  // The state the server reports; answers whether the active layout changed.
  bool update_state(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked, std::int32_t base_group,
                    std::int32_t latched_group, std::int32_t locked_group);

  dore::Modifiers modifiers() const;
  bool caps_lock() const;
  // The active layout's name as the keymap gives it ("German"); "unknown" without one.
  std::string layout_name() const;

  // Translates a key event; `press` also feeds the compose state.
  KeyTranslation translate(xcb_keycode_t key, bool press);
  // The character a key types without modifiers, A to Z lowercased; none for keys without one.
  std::optional<std::string> unshifted_key_name(xcb_keycode_t key) const;
  // The character it types with Shift alone (a dead key: its spacing character); none for none
  // and for control characters.
  std::optional<std::string> shifted_key_name(xcb_keycode_t key) const;

  xkb_keymap* keymap() const { return keymap_; }

 private:
  XkbKeyboard(xkb_context* context, xkb_keymap* keymap, xkb_state* state, std::int32_t device);
  std::optional<std::string> level_character(xcb_keycode_t key, xkb_level_index_t level) const;
  void set_up_compose();

  xkb_context* context_;
  xkb_keymap* keymap_;
  xkb_state* state_;
  std::int32_t device_;  // -1 without a server
  xkb_compose_table* compose_table_ = nullptr;
  xkb_compose_state* compose_state_ = nullptr;
};

}  // namespace dore_linux
