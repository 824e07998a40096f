// Opening a prompt in a window: a message, an optional detail and answers, shown as a view the
// window draws above its content until the user picks an answer; the returned receiver gets the
// chosen index once.
//
// The view comes from a prompt builder: the one passed in, else the application's custom builder
// (set_prompt_builder), else the fallback builder (dore/prompt/fallback_prompt.h). This platform
// has no native dialog, so every prompt is drawn inside its window. Opening a prompt from inside a
// builder is fatal. Main thread only.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dore/element/any_view.h"
#include "dore/prompt/prompt_answer.h"
#include "dore/prompt/prompt_channel.h"
#include "dore/subscription/unique_function.h"

namespace dore {

class App;
class Window;

struct PromptRequest {
  PromptLevel level = PromptLevel::Info;
  std::string message;
  std::optional<std::string> detail;
  std::vector<PromptAnswer> answers;
};

// Builds the prompt view; it answers through the sender it is given.
using PromptBuilder = UniqueFunction<AnyView(PromptRequest request, PromptAnswerSender sender, Window&, App&)>;

// Installs the application's prompt builder, in place of the fallback one.
void set_prompt_builder(App& app, PromptBuilder builder);

// Shows the prompt in `window`, replacing (and dropping) any earlier one, and returns the receiver.
PromptAnswerReceiver prompt(Window& window, App& app, PromptLevel level, std::string_view message,
                            std::optional<std::string_view> detail, std::span<const std::string> answers,
                            std::optional<PromptBuilder> builder = std::nullopt);

}  // namespace dore
