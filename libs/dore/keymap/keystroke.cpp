/*
 * Converts keystroke text to modifiers plus one key, and back. Parsing splits the text at hyphens,
 * takes leading components as modifiers for as long as they are modifier words, and then expects
 * one key. That key may itself be a hyphen or carry a typed character after "->". If only
 * modifiers were given, one of them is turned into the key.
 */
#include "dore/keymap/keystroke.h"

#include <cstddef>

namespace dore {
namespace {

// Bytes outside A to Z pass through, so multi-byte UTF-8 keys stay intact.
char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equals_ascii_case_insensitive(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  }
  return true;
}

// Sets the modifier a component names; false when it names none.
bool apply_modifier(std::string_view component, Modifiers& m) {
  auto is = [&](std::string_view word) { return equals_ascii_case_insensitive(component, word); };
  if (is("ctrl") || is("secondary")) {
    m.control = true;
  } else if (is("alt")) {
    m.alt = true;
  } else if (is("shift")) {
    m.shift = true;
  } else if (is("fn")) {
    m.function = true;
  } else if (is("cmd") || is("super") || is("win")) {
    m.platform = true;
  } else {
    return false;
  }
  return true;
}

// Keeps empty parts, which parse() relies on to recognise a hyphen key: "-" gives two empty parts,
// "ctrl--" gives "ctrl" and two empty ones. Empty text gives one empty part.
std::vector<std::string_view> split_at_hyphens(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t hyphen = text.find('-', start);
    if (hyphen == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, hyphen - start));
    start = hyphen + 1;
  }
}

}  // namespace

tl::expected<Keystroke, InvalidKeystrokeError> Keystroke::parse(std::string_view text) {
  // The error carries the whole text, not just the component that failed.
  auto invalid = [&] { return tl::unexpected(InvalidKeystrokeError{std::string(text)}); };
  std::vector<std::string_view> parts = split_at_hyphens(text);
  Keystroke result;
  std::optional<std::string> key;

  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::string_view component = parts[i];
    if (!key && apply_modifier(component, result.modifiers)) continue;
    if (key) return invalid();  // anything after the key that was not consumed with it

    if (i + 1 == parts.size()) {
      // An empty key would bind nothing that can be typed.
      if (component.empty()) return invalid();
      std::string lowered;
      lowered.reserve(component.size());
      for (char c : component) lowered.push_back(ascii_lower(c));
      // Tests the original component, since lowering has lost the case: "A" becomes key "a" with
      // shift, while "Enter" becomes "enter" without it.
      if (component.size() == 1 && component[0] >= 'A' && component[0] <= 'Z') result.modifiers.shift = true;
      key = std::move(lowered);
      continue;
    }
    std::string_view next = parts[i + 1];
    // The hyphen key was itself split away: in "ctrl--" the part after "ctrl" is empty and so is
    // the next one.
    if (next.empty() && text.ends_with('-')) {
      key = "-";
      break;
    }
    // "a->b" splits into "a" and ">b", so the key is "a" and the typed character "b". The extra
    // increment skips the part already used.
    if (next.size() > 1 && next.front() == '>') {
      if (component.empty()) return invalid();
      key = std::string(component);
      result.key_char = std::string(next.substr(1));
      ++i;
      continue;
    }
    return invalid();
  }

  // The modifier that becomes the key has its flag cleared, so it is not also held. The order
  // decides among several: "ctrl-shift" is the key "shift" with control held.
  if (!key) {
    Modifiers& m = result.modifiers;
    if (m.shift) {
      key = "shift";
      m.shift = false;
    } else if (m.control) {
      key = "control";
      m.control = false;
    } else if (m.alt) {
      key = "alt";
      m.alt = false;
    } else if (m.platform) {
      key = "platform";
      m.platform = false;
    } else if (m.function) {
      key = "function";
      m.function = false;
    } else {
      return invalid();
    }
  }
  result.key = std::move(*key);
  return result;
}

std::string Keystroke::to_string() const {
  std::string out;
  if (modifiers.control) out += "ctrl-";
  if (modifiers.alt) out += "alt-";
  if (modifiers.shift) out += "shift-";
  if (modifiers.platform) out += "cmd-";
  if (modifiers.function) out += "fn-";
  out += key;
  // The ">" follows a hyphen so that parse() finds it at the start of its own component.
  if (key_char && *key_char != key) out += "->" + *key_char;
  return out;
}

KeyBindingKeystroke IdentityKeyboardMapper::map_key_equivalent(Keystroke keystroke, bool) const {
  KeyBindingKeystroke out;
  out.display_key = keystroke.key;
  out.display_modifiers = keystroke.modifiers;
  // Moved last, because the display fields are copied from it first.
  out.keystroke = std::move(keystroke);
  return out;
}

}  // namespace dore
