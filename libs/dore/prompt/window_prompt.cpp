/*
 * Opens a prompt by running a builder with a fresh channel and handing the resulting view to the
 * window. The application's builder sits in a global slot, which is marked as taken during the
 * build so that a nested call is detected.
 */
#include "dore/prompt/window_prompt.h"

#include <utility>

#include "dore/app/app.h"
#include "dore/prompt/fallback_prompt.h"
#include "dore/window/window.h"
#include "vara/panic/panic.h"

namespace dore {

namespace {
// The application's prompt builder; out of its slot while a prompt is being opened.
struct PromptBuilderSlot {
  // False only between taking the builder out and putting it back.
  bool present = true;
  std::optional<PromptBuilder> custom;
};
}  // namespace

void set_prompt_builder(App& app, PromptBuilder builder) {
  app.default_global<PromptBuilderSlot>().custom = std::move(builder);
}

PromptAnswerReceiver prompt(Window& window, App& app, PromptLevel level, std::string_view message,
                            std::optional<std::string_view> detail, std::span<const std::string> answers,
                            std::optional<PromptBuilder> builder) {
  PromptBuilderSlot& slot = app.default_global<PromptBuilderSlot>();
  if (!slot.present) {
    vara::panic("internal error: entered unreachable code: Re-entrant window prompting is not supported by Quennel");
  }
  slot.present = false;
  // The builder is moved to a local so that running it does not depend on the global staying in
  // place.
  std::optional<PromptBuilder> custom = std::move(slot.custom);
  slot.custom.reset();

  PromptRequest request{level, std::string(message),
                        detail ? std::optional<std::string>(std::string(*detail)) : std::nullopt,
                        prompt_answers_from_texts(answers)};
  auto [sender, receiver] = prompt_channel();
  // The argument wins over the application's builder; null selects the fallback.
  PromptBuilder* chosen = builder ? &*builder : custom ? &*custom : nullptr;
  AnyView view = chosen ? (*chosen)(std::move(request), std::move(sender), window, app)
                        : fallback_prompt_builder(std::move(request), std::move(sender), window, app);
  window.set_prompt(std::move(view));
  window.refresh();

  // Looked up again instead of reusing `slot`, since the builder had full access to the app in
  // between.
  PromptBuilderSlot& back = app.default_global<PromptBuilderSlot>();
  back.custom = std::move(custom);
  back.present = true;
  return receiver;
}

}  // namespace dore
