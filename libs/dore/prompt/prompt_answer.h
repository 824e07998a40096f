// Prompt levels and answers: what a window prompt shows besides its message. An answer text of
// "ok" or "cancel" (any case) becomes the OK or cancel answer with its fixed label; any other
// text stays an ordinary answer labelled with the text as given. Answers keep their order, which
// is the order the chosen index refers to.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "dore/shared_string/shared_string.h"

namespace dore {

enum class PromptLevel : std::uint8_t { Info, Warning, Critical };

enum class PromptAnswerKind : std::uint64_t { Ok = 0, Cancel = 1, Other = 2 };

struct PromptAnswer {
  PromptAnswerKind kind = PromptAnswerKind::Other;
  SharedString label;
  bool operator==(const PromptAnswer&) const = default;
};

PromptAnswer prompt_answer_from_text(std::string_view text);
std::vector<PromptAnswer> prompt_answers_from_texts(std::span<const std::string> texts);

}  // namespace dore
