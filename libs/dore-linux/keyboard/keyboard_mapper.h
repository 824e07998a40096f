// LinuxKeyboardMapper: maps the keystroke of a key binding onto the keyboard layout active when
// the mapper was made, so that a binding written for a US keyboard ("ctrl-[") reaches the same
// physical key elsewhere ("ctrl-ü" on a German layout) and is shown as the user's keyboard
// labels it. Built once from the layout's characters of the layout-dependent keys; immutable,
// so it may be shared between threads. A new layout needs a new mapper.
//
// Mapping a keystroke k (from a US binding or as the current layout writes it):
// - find the physical key whose character is k.key (for a US binding through the US table), and
//   whether k.key is that key's shifted character; other keys come back unchanged;
// - the result's keystroke carries the key's character on this layout (its shifted character for
//   a shifted key or a keystroke with Shift), without Shift; the display form is the unshifted
//   character with Shift shown for a shifted key.
// Keys this layout gives no character for are logged and come back unchanged.
#pragma once

#include <xcb/xcb.h>

#include <string>
#include <unordered_map>
#include <utility>

#include "dore-linux/keyboard/xkb_keyboard.h"
#include "dore/keymap/keystroke.h"

namespace dore_linux {

class LinuxKeyboardMapper final : public dore::KeyboardMapper {
 public:
  explicit LinuxKeyboardMapper(const XkbKeyboard& keyboard);

  dore::KeyBindingKeystroke map_key_equivalent(dore::Keystroke keystroke, bool from_us_layout) const override;

 private:
  std::unordered_map<std::string, std::pair<xcb_keycode_t, bool>> key_to_keycode_;
  std::unordered_map<xcb_keycode_t, std::string> keycode_to_key_;
  std::unordered_map<xcb_keycode_t, std::string> keycode_to_shifted_key_;
};

// The US layout's characters of a layout-dependent key (unshifted, shifted), by evdev code.
std::optional<std::pair<std::string_view, std::string_view>> us_layout_characters(std::uint32_t evdev);

}  // namespace dore_linux
