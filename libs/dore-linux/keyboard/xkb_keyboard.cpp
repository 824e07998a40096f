/*
 * Wraps an xkbcommon keymap and state, taken from the X server or compiled from layout names, and
 * turns keycodes into key names and typed text. The modifier and layout state changes through
 * update_state and reload, and the queries and translate read whatever those left behind.
 * translate also advances the compose state on presses, so key events have to be passed in the
 * order they happened. Key names come from fixed keysym names first and otherwise from the
 * character at the key's first or second shift level.
 */
#include "dore-linux/keyboard/xkb_keyboard.h"

#include "vara/text/text.h"

#include <xkbcommon/xkbcommon-x11.h>

#include <array>
#include <cstdlib>

namespace dore_linux {

namespace {

constexpr std::array<std::uint32_t, 24> kLayoutDependentKeys = {
    41, 12, 13, 26, 43, 27, 39, 40, 51, 52, 53, 86, 89,  // ` - = [ \ ] ; ' , . / <> ABNT-C1
    2,  3,  4,  5,  6,  7,  8,  9,  10, 11,              // 1 to 9, 0
};

// Compares X keycodes, so the table's evdev codes go through the offset of 8 first: evdev 26
// matches keycode 34. translate uses the answer to decide whether Shift becomes part of the key
// name.
bool is_layout_dependent(xcb_keycode_t key) {
  for (std::uint32_t evdev : kLayoutDependentKeys) {
    if (keycode_from_evdev(evdev) == key) return true;
  }
  return false;
}

// Covers the C0 range, DEL and the C1 range: Enter's U+000D and Escape's U+001B count, a space at
// U+0020 does not.
bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

std::string utf8_of(char32_t c) {
  std::string out;
  vara::append_utf8(out, c);
  return out;
}

// The text must not be empty; both callers make sure of that before they ask.
char32_t first_code_point(const std::string& text) { return vara::decode_utf8_at(text, 0).value; }

// The character a dead key puts down when followed by a space.
std::optional<char32_t> dead_key_character(xkb_keysym_t sym) {
  switch (sym) {
    case XKB_KEY_dead_grave: return U'`';
    case XKB_KEY_dead_acute: return U'\u00B4';
    case XKB_KEY_dead_circumflex: return U'^';
    case XKB_KEY_dead_tilde: return U'~';
    case XKB_KEY_dead_macron: return U'\u00AF';
    case XKB_KEY_dead_breve: return U'\u02D8';
    case XKB_KEY_dead_abovedot: return U'\u02D9';
    case XKB_KEY_dead_diaeresis: return U'\u00A8';
    case XKB_KEY_dead_abovering: return U'\u02DA';
    case XKB_KEY_dead_doubleacute: return U'\u02DD';
    case XKB_KEY_dead_caron: return U'\u02C7';
    case XKB_KEY_dead_cedilla: return U'\u00B8';
    case XKB_KEY_dead_ogonek: return U'\u02DB';
    default: return std::nullopt;
  }
}

// translate asks here before it looks for a character, so Space is named "space" and not " ", and
// Shift stays among the modifiers for these keys.
std::optional<std::string_view> named_key(xkb_keysym_t sym) {
  if (sym >= XKB_KEY_F1 && sym <= XKB_KEY_F24) {
    static constexpr std::array<std::string_view, 24> kF = {"f1",  "f2",  "f3",  "f4",  "f5",  "f6",  "f7",  "f8",
                                                            "f9",  "f10", "f11", "f12", "f13", "f14", "f15", "f16",
                                                            "f17", "f18", "f19", "f20", "f21", "f22", "f23", "f24"};
    // The keysyms F1 to F24 are consecutive, so the distance from F1 is the index: F5 is 4 above
    // F1 and gives "f5".
    return kF[sym - XKB_KEY_F1];
  }
  switch (sym) {
    case XKB_KEY_BackSpace: return "backspace";
    case XKB_KEY_Tab:
    // Shift with Tab usually yields this keysym instead of Tab; sharing the name makes the chord
    // "tab" with Shift.
    case XKB_KEY_ISO_Left_Tab: return "tab";
    case XKB_KEY_Return:
    case XKB_KEY_KP_Enter: return "enter";
    case XKB_KEY_Escape: return "escape";
    case XKB_KEY_space: return "space";
    case XKB_KEY_Prior: return "pageup";
    case XKB_KEY_Next: return "pagedown";
    case XKB_KEY_End: return "end";
    case XKB_KEY_Home: return "home";
    case XKB_KEY_Left: return "left";
    case XKB_KEY_Up: return "up";
    case XKB_KEY_Right: return "right";
    case XKB_KEY_Down: return "down";
    case XKB_KEY_Insert: return "insert";
    case XKB_KEY_Delete: return "delete";
    case XKB_KEY_Menu: return "menu";
    case XKB_KEY_XF86Back: return "back";
    case XKB_KEY_XF86Forward: return "forward";
    default: return std::nullopt;
  }
}

// Lock keys and the third and fifth level shifts count as well, so pressing AltGr or Caps Lock
// alone yields no keystroke.
bool is_modifier_keysym(xkb_keysym_t sym) {
  switch (sym) {
    case XKB_KEY_Shift_L:
    case XKB_KEY_Shift_R:
    case XKB_KEY_Control_L:
    case XKB_KEY_Control_R:
    case XKB_KEY_Alt_L:
    case XKB_KEY_Alt_R:
    case XKB_KEY_Meta_L:
    case XKB_KEY_Meta_R:
    case XKB_KEY_Super_L:
    case XKB_KEY_Super_R:
    case XKB_KEY_Hyper_L:
    case XKB_KEY_Hyper_R:
    case XKB_KEY_Caps_Lock:
    case XKB_KEY_Num_Lock:
    case XKB_KEY_ISO_Level3_Shift:
    case XKB_KEY_ISO_Level5_Shift:
    case XKB_KEY_Mode_switch: return true;
    default: return false;
  }
}

// The locale the compose table is for, as the C library resolves it.
const char* compose_locale() {
  // The first variable that is set and not empty wins: with LC_ALL empty, LC_CTYPE unset and LANG
  // at "de_DE.UTF-8", the answer is "de_DE.UTF-8".
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return "C";
}

}  // namespace

std::span<const std::uint32_t> layout_dependent_keys() { return kLayoutDependentKeys; }

vara::Result<std::unique_ptr<XkbKeyboard>> XkbKeyboard::for_x11(xcb_connection_t* connection) {
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  if (!context) return vara::fail("Creating the xkb context");
  std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
  if (device < 0) {
    xkb_context_unref(context);
    return vara::fail("The X server has no core keyboard");
  }
  xkb_keymap* keymap = xkb_x11_keymap_new_from_device(context, connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS);
  // The state is only tried with a keymap, so the one check below catches both failures;
  // unreferencing a null keymap does nothing.
  xkb_state* state = keymap ? xkb_x11_state_new_from_device(keymap, connection, device) : nullptr;
  if (!state) {
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return vara::fail("Reading the keymap of the X server");
  }
  // From here the object owns the context, the keymap and the state, and its destructor releases
  // them.
  std::unique_ptr<XkbKeyboard> keyboard(new XkbKeyboard(context, keymap, state, device));
  keyboard->set_up_compose();
  return keyboard;
}

vara::Result<std::unique_ptr<XkbKeyboard>> XkbKeyboard::from_names(const std::string& layout,
                                                                   const std::string& variant) {
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  if (!context) return vara::fail("Creating the xkb context");
  // A null field makes xkbcommon use its default, which is why an empty variant is passed as null.
  // The pointers into the strings are needed only until the keymap is compiled.
  xkb_rule_names names{nullptr, nullptr, layout.c_str(), variant.empty() ? nullptr : variant.c_str(), nullptr};
  xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (!keymap) {
    xkb_context_unref(context);
    return vara::fail("No keymap for the layout {}", layout);
  }
  // The device id of -1 marks a keyboard without a server, for which reload succeeds without doing
  // anything.
  std::unique_ptr<XkbKeyboard> keyboard(new XkbKeyboard(context, keymap, xkb_state_new(keymap), -1));
  keyboard->set_up_compose();
  return keyboard;
}

XkbKeyboard::XkbKeyboard(xkb_context* context, xkb_keymap* keymap, xkb_state* state, std::int32_t device)
    : context_(context), keymap_(keymap), state_(state), device_(device) {}

XkbKeyboard::~XkbKeyboard() {
  // The compose pointers are null when no table was found; the xkbcommon unref functions accept
  // that.
  xkb_compose_state_unref(compose_state_);
  xkb_compose_table_unref(compose_table_);
  xkb_state_unref(state_);
  xkb_keymap_unref(keymap_);
  xkb_context_unref(context_);
}

void XkbKeyboard::set_up_compose() {
  compose_table_ = xkb_compose_table_new_from_locale(context_, compose_locale(), XKB_COMPOSE_COMPILE_NO_FLAGS);
  // A locale without a table of its own (plain "C") composes as UTF-8 does; without any table,
  // dead keys type nothing and keys type what the keymap says.
  if (!compose_table_) {
    compose_table_ = xkb_compose_table_new_from_locale(context_, "C.UTF-8", XKB_COMPOSE_COMPILE_NO_FLAGS);
  }
  if (compose_table_) compose_state_ = xkb_compose_state_new(compose_table_, XKB_COMPOSE_STATE_NO_FLAGS);
}

vara::Result<void> XkbKeyboard::reload(xcb_connection_t* connection) {
  if (device_ < 0) return {};
  // Both replacements are built before the old objects are released, so a failure leaves the
  // keyboard working with its previous keymap and state.
  xkb_keymap* keymap = xkb_x11_keymap_new_from_device(context_, connection, device_, XKB_KEYMAP_COMPILE_NO_FLAGS);
  xkb_state* state = keymap ? xkb_x11_state_new_from_device(keymap, connection, device_) : nullptr;
  if (!state) {
    xkb_keymap_unref(keymap);
    return vara::fail("Reading the keymap of the X server");
  }
  xkb_state_unref(state_);
  xkb_keymap_unref(keymap_);
  keymap_ = keymap;
  state_ = state;
  // A sequence begun on the old keymap is abandoned. The compose table itself follows the locale,
  // not the keymap, and stays.
  if (compose_state_) xkb_compose_state_reset(compose_state_);
  return {};
}

bool XkbKeyboard::update_state(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                               std::int32_t base_group, std::int32_t latched_group, std::int32_t locked_group) {
  auto changed = xkb_state_update_mask(state_, depressed, latched, locked, static_cast<xkb_layout_index_t>(base_group),
                                       static_cast<xkb_layout_index_t>(latched_group),
                                       static_cast<xkb_layout_index_t>(locked_group));
  // The mask holds the components this update changed. Pressing Shift changes the modifiers but
  // not the effective layout, so the answer is then false.
  return (changed & XKB_STATE_LAYOUT_EFFECTIVE) != 0;
}

dore::Modifiers XkbKeyboard::modifiers() const {
  auto active = [&](const char* name) {
    // The call returns -1 for a modifier the keymap does not have; comparing with 0 makes that
    // count as not active.
    return xkb_state_mod_name_is_active(state_, name, XKB_STATE_MODS_EFFECTIVE) > 0;
  };
  dore::Modifiers m;
  m.control = active(XKB_MOD_NAME_CTRL);
  m.alt = active(XKB_MOD_NAME_ALT);
  m.shift = active(XKB_MOD_NAME_SHIFT);
  m.platform = active(XKB_MOD_NAME_LOGO);
  return m;
}

bool XkbKeyboard::caps_lock() const {
  // Only the locked component counts, so the answer follows the lock and not whether the key is
  // being held down.
  return xkb_state_mod_name_is_active(state_, XKB_MOD_NAME_CAPS, XKB_STATE_MODS_LOCKED) > 0;
}

std::string XkbKeyboard::layout_name() const {
  for (xkb_layout_index_t i = 0; i < xkb_keymap_num_layouts(keymap_); ++i) {
    if (xkb_state_layout_index_is_active(state_, i, XKB_STATE_LAYOUT_EFFECTIVE) > 0) {
      const char* name = xkb_keymap_layout_get_name(keymap_, i);
      // An active layout without a name ends up as "unknown", just as no active layout does.
      if (name && *name) return name;
    }
  }
  return "unknown";
}

std::optional<std::string> XkbKeyboard::level_character(xcb_keycode_t key, xkb_level_index_t level) const {
  const xkb_keysym_t* syms = nullptr;
  // The layout is asked for per key because a key may have fewer layouts than the keymap; a key
  // with none gives the invalid index.
  xkb_layout_index_t layout = xkb_state_key_get_layout(state_, key);
  if (layout == XKB_LAYOUT_INVALID) return std::nullopt;
  int count = xkb_keymap_key_get_syms_by_level(keymap_, key, layout, level, &syms);
  if (count < 1) return std::nullopt;
  // If a level holds several keysyms, only the first one is considered.
  char32_t c = xkb_keysym_to_utf32(syms[0]);
  // Dead keysyms have no Unicode value of their own, so they arrive here as 0 and get their
  // spacing character: dead_circumflex becomes "^".
  if (c == 0) {
    if (auto dead = dead_key_character(syms[0])) return utf8_of(*dead);
  }
  // Surrogates are not characters and have no valid UTF-8 form.
  if (c == 0 || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  return utf8_of(c);
}

std::optional<std::string> XkbKeyboard::unshifted_key_name(xcb_keycode_t key) const {
  auto name = level_character(key, 0);
  // Only one-byte names are lowercased: "A" (65) becomes "a" (97), while "Ü" takes two bytes in
  // UTF-8 and stays as it is.
  if (name && name->size() == 1 && (*name)[0] >= 'A' && (*name)[0] <= 'Z')
    (*name)[0] = static_cast<char>((*name)[0] + 32);
  return name;
}

std::optional<std::string> XkbKeyboard::shifted_key_name(xcb_keycode_t key) const {
  // Level 1 is the one Shift selects on ordinary keys. Reading it directly makes the name
  // independent of the modifiers held at the moment.
  auto name = level_character(key, 1);
  if (!name || is_control(first_code_point(*name))) return std::nullopt;
  return name;
}

KeyTranslation XkbKeyboard::translate(xcb_keycode_t key, bool press) {
  KeyTranslation result;
  xkb_keysym_t sym = xkb_state_key_get_one_sym(state_, key);
  // Modifiers return before the compose state is fed, so pressing Shift between a dead key and its
  // letter does not disturb the sequence.
  if (is_modifier_keysym(sym)) {
    result.is_modifier = true;
    return result;
  }
  dore::Modifiers modifiers = this->modifiers();

  char buffer[64];
  xkb_state_key_get_utf8(state_, key, buffer, sizeof buffer);
  std::string text = buffer;
  bool dead = false;
  // Only presses are fed, otherwise the release of a dead key would count as another step of the
  // sequence. Without a compose state, or when the keysym is not accepted, the keymap's text
  // stands.
  if (press && compose_state_ && xkb_compose_state_feed(compose_state_, sym) == XKB_COMPOSE_FEED_ACCEPTED) {
    switch (xkb_compose_state_get_status(compose_state_)) {
      case XKB_COMPOSE_COMPOSING:
        // With a dead circumflex followed by "e", the first press ends here without text and the
        // second reaches the composed case with "ê".
        dead = true;
        text.clear();
        break;
      case XKB_COMPOSE_COMPOSED:
        xkb_compose_state_get_utf8(compose_state_, buffer, sizeof buffer);
        text = buffer;
        xkb_compose_state_reset(compose_state_);
        break;
      case XKB_COMPOSE_CANCELLED:
        // The key that breaks a sequence types nothing itself; the reset lets the next press start
        // a new one.
        text.clear();
        xkb_compose_state_reset(compose_state_);
        break;
      case XKB_COMPOSE_NOTHING: break;
    }
  }
  // Control with A types U+0001, which is dropped here; the empty text then also skips the
  // comparison below.
  if (!text.empty() && is_control(first_code_point(text))) text.clear();
  result.text = text;

  result.text_input_first = dead;
  if (!dead && !text.empty() && (modifiers.control || modifiers.alt || modifiers.platform)) {
    // What the key types with Control, Alt and Super released.
    xkb_mod_mask_t chord = 0;
    for (const char* name : {XKB_MOD_NAME_CTRL, XKB_MOD_NAME_ALT, XKB_MOD_NAME_LOGO}) {
      xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap_, name);
      // Modifier indices belong to the keymap, so they are looked up by name. A modifier the
      // keymap lacks is left out, as its invalid index cannot be used as a shift count.
      if (index != XKB_MOD_INVALID) chord |= xkb_mod_mask_t{1} << index;
    }
    // The comparison runs on a scratch state so that the live one keeps its modifiers. Shift and
    // AltGr stay in the masks, and the key's current layout is passed as the locked group with the
    // other two at 0.
    xkb_state* plain = xkb_state_new(keymap_);
    xkb_state_update_mask(plain, xkb_state_serialize_mods(state_, XKB_STATE_MODS_DEPRESSED) & ~chord,
                          xkb_state_serialize_mods(state_, XKB_STATE_MODS_LATCHED) & ~chord,
                          xkb_state_serialize_mods(state_, XKB_STATE_MODS_LOCKED) & ~chord, 0, 0,
                          xkb_state_key_get_layout(state_, key));
    xkb_state_key_get_utf8(plain, key, buffer, sizeof buffer);
    xkb_state_unref(plain);
    // A chord typing "@" on a key that gives "q" without it sets the flag; Alt with F, typing "f"
    // both ways, does not.
    result.text_input_first = text != buffer;
  }

  std::optional<std::string> name;
  if (auto named = named_key(sym)) {
    name = std::string(*named);
  } else if (modifiers.shift && is_layout_dependent(key)) {
    name = shifted_key_name(key);
    // The shifted character already expresses Shift: on a US layout Shift with 1 becomes "!"
    // without the modifier, the form the keyboard mapper gives its keystrokes too.
    modifiers.shift = false;
    // The typed text and the flag remain in the result even when there is no key name.
    if (!name) return result;
  } else {
    name = unshifted_key_name(key);
  }
  if (!name) return result;
  result.keystroke = dore::Keystroke{modifiers, *name, text.empty() ? std::nullopt : std::optional<std::string>(text)};
  return result;
}

}  // namespace dore_linux
