// A key binding: a sequence of keystrokes that, typed while the binding's context predicate
// holds, dispatches its action. Bindings are made in code at start-up:
//
//   KeyBinding::make("ctrl-backspace", text_input::DeleteStartWord{}, "TextInput")
//
// Copies share the predicate and clone the action.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <tl/expected.hpp>

#include "dore/action/action.h"
#include "dore/keymap/key_binding_context_predicate.h"
#include "dore/keymap/keystroke.h"
#include "dore/shared_string/shared_string.h"
#include "vara/panic/panic.h"
#include "vara/source_location/source_location.h"

namespace dore {

class KeyBinding {
 public:
  // Parses the whitespace-separated keystroke texts and maps each through `mapper`; the first
  // invalid part is returned as the error (the action, predicate and argument are dropped).
  static tl::expected<KeyBinding, InvalidKeystrokeError> load(
      std::string_view keystrokes, std::unique_ptr<Action> action,
      std::shared_ptr<const KeyBindingContextPredicate> context_predicate, bool use_key_equivalents,
      std::optional<SharedString> action_argument, const KeyboardMapper& mapper);

  // A binding made in code: an invalid keystroke or context text is a programming error and stops
  // the program at the caller.
  template <typename A>
  static KeyBinding make(std::string_view keystrokes, A action, std::optional<std::string_view> context = std::nullopt,
                         vara::SourceLocation at = vara::SourceLocation::current()) {
    return make_boxed(keystrokes, std::make_unique<A>(std::move(action)), context, at);
  }
  static KeyBinding make_boxed(std::string_view keystrokes, std::unique_ptr<Action> action,
                               std::optional<std::string_view> context,
                               vara::SourceLocation at = vara::SourceLocation::current());

  KeyBinding(const KeyBinding& other);
  KeyBinding& operator=(const KeyBinding& other);
  KeyBinding(KeyBinding&&) noexcept = default;
  KeyBinding& operator=(KeyBinding&&) noexcept = default;

  const Action& action() const { return *action_; }
  const std::vector<KeyBindingKeystroke>& keystrokes() const { return keystrokes_; }
  // None means the binding applies in every context.
  const KeyBindingContextPredicate* context_predicate() const { return context_predicate_.get(); }
  const std::shared_ptr<const KeyBindingContextPredicate>& shared_predicate() const { return context_predicate_; }
  const std::optional<SharedString>& action_argument() const { return action_argument_; }
  std::optional<std::uint32_t> meta() const { return meta_; }
  void set_meta(std::optional<std::uint32_t> meta) { meta_ = meta; }

 private:
  KeyBinding() = default;

  std::optional<SharedString> action_argument_;
  std::optional<std::uint32_t> meta_;
  std::unique_ptr<Action> action_;
  std::vector<KeyBindingKeystroke> keystrokes_;
  std::shared_ptr<const KeyBindingContextPredicate> context_predicate_;
};

}  // namespace dore
