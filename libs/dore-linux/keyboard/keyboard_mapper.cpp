/*
 * Carries a binding's key from one layout to another by way of the physical keycode. The
 * constructor asks the keyboard for the unshifted and shifted character of the layout-dependent
 * keys and fills one map from character to key and two from key to character. A lookup turns the
 * binding's character into a keycode, through the US table or the first map, and then reads that
 * keycode's characters on the current layout from the other two. The keyboard is read only during
 * construction.
 */
#include "dore-linux/keyboard/keyboard_mapper.h"

#include <array>

#include "xlog/log/log.h"

namespace dore_linux {

namespace {

constexpr const char* kTarget = "dore_linux::keyboard";

struct UsKey {
  std::uint32_t evdev;
  std::string_view unshifted;
  std::string_view shifted;
};

constexpr std::array<UsKey, 21> kUsLayout = {{
    {41, "`", "~"}, {2, "1", "!"},   {3, "2", "@"},  {4, "3", "#"},   {5, "4", "$"},  {6, "5", "%"},  {7, "6", "^"},
    {8, "7", "&"},  {9, "8", "*"},   {10, "9", "("}, {11, "0", ")"},  {12, "-", "_"}, {13, "=", "+"}, {26, "[", "{"},
    {27, "]", "}"}, {43, "\\", "|"}, {39, ";", ":"}, {40, "'", "\""}, {51, ",", "<"}, {52, ".", ">"}, {53, "/", "?"},
}};

// The debug form of a keystroke, as the log lines show it.
std::string debug_form(const dore::Keystroke& k) {
  return fmt::format(
      "Keystroke {{ modifiers: Modifiers {{ control: {}, alt: {}, shift: {}, platform: {}, function: {} }}, key: \"{}\", "
      "key_char: {} }}",
      k.modifiers.control, k.modifiers.alt, k.modifiers.shift, k.modifiers.platform, k.modifiers.function, k.key,
      k.key_char ? fmt::format("Some(\"{}\")", *k.key_char) : std::string("None"));
}

dore::KeyBindingKeystroke unchanged(dore::Keystroke k) {
  dore::KeyBindingKeystroke result{k, k.key, k.modifiers};
  return result;
}

}  // namespace

// Keys that layout_dependent_keys lists but the US table lacks, such as evdev 86, give nullopt.
std::optional<std::pair<std::string_view, std::string_view>> us_layout_characters(std::uint32_t evdev) {
  for (const UsKey& key : kUsLayout) {
    if (key.evdev == evdev) return std::pair{key.unshifted, key.shifted};
  }
  return std::nullopt;
}

LinuxKeyboardMapper::LinuxKeyboardMapper(const XkbKeyboard& keyboard) {
  for (std::uint32_t evdev : layout_dependent_keys()) {
    xcb_keycode_t key = keycode_from_evdev(evdev);
    if (auto name = keyboard.unshifted_key_name(key)) {
      // The assignment overwrites, so a character found on two keys belongs to the key visited
      // last, and one that a key gives both with and without Shift ends up marked as shifted.
      key_to_keycode_[*name] = {key, false};
      keycode_to_key_[key] = *name;
    }
    if (auto name = keyboard.shifted_key_name(key)) {
      key_to_keycode_[*name] = {key, true};
      keycode_to_shifted_key_[key] = *name;
    }
  }
}

dore::KeyBindingKeystroke LinuxKeyboardMapper::map_key_equivalent(dore::Keystroke k, bool from_us_layout) const {
  std::optional<std::pair<xcb_keycode_t, bool>> found;
  if (from_us_layout) {
    for (const UsKey& key : kUsLayout) {
      // For "{" the row of evdev 26 matches its shifted column, which gives keycode 34 and true;
      // "[" gives the same keycode and false.
      if (key.unshifted == k.key) found = std::pair{keycode_from_evdev(key.evdev), false};
      if (key.shifted == k.key) found = std::pair{keycode_from_evdev(key.evdev), true};
      if (found) break;
    }
  } else if (auto it = key_to_keycode_.find(k.key); it != key_to_keycode_.end()) {
    found = it->second;
  }
  if (!found) return unchanged(std::move(k));
  auto [key, shifted] = *found;

  bool had_shift = k.modifiers.shift;
  if (shifted && had_shift) {
    XLOG_WARN(kTarget, "Keystroke '{}' has both shift and a shifted key, this is likely a bug", k.key);
  }
  k.modifiers.shift = false;
  auto unshifted_name = keycode_to_key_.find(key);
  if (unshifted_name == keycode_to_key_.end()) {
    XLOG_ERROR(kTarget, "Failed to map key equivalent '{}' to a valid key", debug_form(k));
    return unchanged(std::move(k));
  }
  // Shift may come from the character or from the modifiers: on a US layout both "!" and "shift-1"
  // become the key "!", displayed as "1" with Shift.
  bool display_shift = shifted || had_shift;
  std::string key_name = unshifted_name->second;
  if (display_shift) {
    auto shifted_name = keycode_to_shifted_key_.find(key);
    if (shifted_name == keycode_to_shifted_key_.end()) {
      XLOG_ERROR(kTarget, "Failed to map keystroke {} with key code '{}' to a shifted key", debug_form(k), key);
      return unchanged(std::move(k));
    }
    key_name = shifted_name->second;
  }
  dore::Modifiers display_modifiers = k.modifiers;
  display_modifiers.shift = display_shift;
  k.key = key_name;
  return dore::KeyBindingKeystroke{std::move(k), unshifted_name->second, display_modifiers};
}

}  // namespace dore_linux
