/*
 * Builds key bindings from text and copies them. load splits the text into keystrokes, parses and
 * maps each one, and moves the action, predicate and argument in only once all have succeeded.
 * make_boxed parses the context first, then calls load and turns an error from either into a panic
 * at the caller's location.
 */
#include "dore/keymap/key_binding.h"

#include "dore/key_context/identifier_chars.h"

namespace dore {
namespace {

// The parts are views into `text`, which must outlive them. "ctrl-k  ctrl-s" gives two parts;
// empty or blank text gives none.
std::vector<std::string_view> split_at_white_space(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t at = 0;
  while (true) {
    at = key_context_chars::skip_white_space(text, at);
    if (at >= text.size()) return parts;
    std::size_t end = at;
    // `at` stands on a character that is not white space, so this loop advances at least once and
    // no part is empty.
    while (end < text.size()) {
      key_context_chars::Decoded d = key_context_chars::decode(text, end);
      if (key_context_chars::is_white_space(d.code_point)) break;
      end += d.length;
    }
    parts.push_back(text.substr(at, end - at));
    at = end;
  }
}

}  // namespace

tl::expected<KeyBinding, InvalidKeystrokeError> KeyBinding::load(
    std::string_view keystrokes, std::unique_ptr<Action> action,
    std::shared_ptr<const KeyBindingContextPredicate> context_predicate, bool use_key_equivalents,
    std::optional<SharedString> action_argument, const KeyboardMapper& mapper) {
  std::vector<std::string_view> parts = split_at_white_space(keystrokes);
  // A binding without keystrokes could never be typed.
  if (parts.empty()) return tl::unexpected(InvalidKeystrokeError{std::string(keystrokes)});
  KeyBinding binding;
  binding.keystrokes_.reserve(parts.size());
  for (std::string_view part : parts) {
    auto parsed = Keystroke::parse(part);
    if (!parsed) return tl::unexpected(std::move(parsed).error());
    binding.keystrokes_.push_back(mapper.map_key_equivalent(std::move(*parsed), use_key_equivalents));
  }
  binding.action_ = std::move(action);
  binding.context_predicate_ = std::move(context_predicate);
  binding.action_argument_ = std::move(action_argument);
  return binding;
}

KeyBinding KeyBinding::make_boxed(std::string_view keystrokes, std::unique_ptr<Action> action,
                                  std::optional<std::string_view> context, vara::SourceLocation at) {
  std::shared_ptr<const KeyBindingContextPredicate> predicate;
  if (context) {
    auto parsed = KeyBindingContextPredicate::parse(*context);
    if (!parsed) vara::panicf(at, "called unwrap on an error value: {}", parsed.error());
    predicate = std::move(*parsed);
  }
  // Built on the first call and shared by later ones.
  static const IdentityKeyboardMapper identity;
  auto binding = load(keystrokes, std::move(action), std::move(predicate), false, std::nullopt, identity);
  if (!binding) vara::panicf(at, "called unwrap on an error value: {}", binding.error().message());
  return std::move(*binding);
}

// The action is held by a unique_ptr, so it has to be cloned. The null check lets a moved-from
// binding, whose action is gone, be copied as well.
KeyBinding::KeyBinding(const KeyBinding& other)
    : action_argument_(other.action_argument_),
      meta_(other.meta_),
      action_(other.action_ ? other.action_->boxed_clone() : nullptr),
      keystrokes_(other.keystrokes_),
      context_predicate_(other.context_predicate_) {}

KeyBinding& KeyBinding::operator=(const KeyBinding& other) {
  // The copy is finished before anything here changes, so an exception while cloning leaves this
  // binding as it was. The temporary selects the move assignment, so this does not call itself.
  if (this != &other) *this = KeyBinding(other);
  return *this;
}

}  // namespace dore
