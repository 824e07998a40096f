// Keystrokes as written in key bindings: "ctrl-shift-left", "secondary-enter", "shift-tab", "-".
// A text is a list of components joined by "-": modifier words (ctrl, alt, shift, fn, cmd, super,
// win, secondary; any ASCII case) and one key, optionally followed by ">c" naming the character
// the key produces. A modifier written alone stands for itself ("shift" is the key "shift").
// Parsing never throws; an invalid text comes back as InvalidKeystrokeError holding the text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <tl/expected.hpp>

namespace dore {

struct Modifiers {
  bool control = false;
  bool alt = false;
  bool shift = false;
  bool platform = false;
  bool function = false;

  bool any() const { return control || alt || shift || platform || function; }
  bool operator==(const Modifiers&) const = default;
};

struct InvalidKeystrokeError {
  std::string keystroke;  // the text that failed to parse

  std::string message() const { return fmt::format("invalid keystroke \"{}\"", keystroke); }
  bool operator==(const InvalidKeystrokeError&) const = default;
};

struct Keystroke {
  Modifiers modifiers;
  std::string key;                      // ASCII-lowercased as parsed: "a", "left", "enter", "-"
  std::optional<std::string> key_char;  // the character typed, when the text names one

  static tl::expected<Keystroke, InvalidKeystrokeError> parse(std::string_view text);

  // "ctrl-shift-a", in the order control, alt, shift, platform, function.
  std::string to_string() const;
  bool operator==(const Keystroke&) const = default;
};

// A keystroke as bound, with the key and modifiers shown to the user for it.
struct KeyBindingKeystroke {
  Keystroke keystroke;
  std::string display_key;
  Modifiers display_modifiers;

  bool operator==(const KeyBindingKeystroke&) const = default;
};

// Turns a parsed keystroke into a binding keystroke for the current keyboard layout.
class KeyboardMapper {
 public:
  virtual ~KeyboardMapper() = default;
  virtual KeyBindingKeystroke map_key_equivalent(Keystroke keystroke, bool use_key_equivalents) const = 0;
};

// Copies key and modifiers to the display fields unchanged; every binding of the program uses it.
class IdentityKeyboardMapper final : public KeyboardMapper {
 public:
  KeyBindingKeystroke map_key_equivalent(Keystroke keystroke, bool use_key_equivalents) const override;
};

}  // namespace dore
