// FallbackPromptRenderer: the in-window prompt dialog. A grey backdrop over the window's content
// and a centred white box with the message, the optional detail and one button per answer; the
// box takes the keyboard focus while it is shown. Clicking answer i emits PromptResponse{i}; the
// subscription made by fallback_prompt_builder sends the first such index through the prompt's
// channel, drops the prompt from its window and gives the focus back to what held it before.
// With the box focused, "enter" or "space" pick the first answer, "escape" the cancel answer
// (when there is one).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "dore/app/app.h"
#include "dore/element/any_element.h"
#include "dore/prompt/window_prompt.h"

namespace dore {

struct PromptResponse {
  std::size_t answer = 0;
};

class FallbackPromptRenderer {
 public:
  FallbackPromptRenderer(PromptRequest request, FocusHandle focus_handle)
      : message_(std::move(request.message)),
        answers_(std::move(request.answers)),
        detail_(std::move(request.detail)),
        focus_handle_(std::move(focus_handle)),
        level_(request.level) {}

  AnyElement render(Window& window, Context<FallbackPromptRenderer>& cx);

  const std::string& message() const { return message_; }
  const std::vector<PromptAnswer>& answers() const { return answers_; }
  const std::optional<std::string>& detail() const { return detail_; }
  const FocusHandle& focus_handle() const { return focus_handle_; }
  PromptLevel level() const { return level_; }

 private:
  std::string message_;
  std::vector<PromptAnswer> answers_;
  std::optional<std::string> detail_;
  FocusHandle focus_handle_;
  PromptLevel level_;
};

// The builder used when the application installs none.
AnyView fallback_prompt_builder(PromptRequest request, PromptAnswerSender sender, Window& window, App& app);

}  // namespace dore
