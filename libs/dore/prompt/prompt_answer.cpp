/*
 * Classifies answer texts by comparing them whole with two known words, one answer per text in the
 * same order.
 */
#include "dore/prompt/prompt_answer.h"

#include <algorithm>
#include <cctype>

namespace dore {

namespace {
// Only `text` is folded, so `lower` must already be lower case. The size check runs first because
// std::equal reads `lower` without a bound; the cast keeps negative chars out of std::tolower.
bool equals_ignoring_case(std::string_view text, std::string_view lower) {
  return text.size() == lower.size() && std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}
}  // namespace

PromptAnswer prompt_answer_from_text(std::string_view text) {
  if (equals_ignoring_case(text, "ok")) return {PromptAnswerKind::Ok, SharedString::from_static("Ok")};
  if (equals_ignoring_case(text, "cancel")) return {PromptAnswerKind::Cancel, SharedString::from_static("Cancel")};
  return {PromptAnswerKind::Other, SharedString(text)};
}

std::vector<PromptAnswer> prompt_answers_from_texts(std::span<const std::string> texts) {
  std::vector<PromptAnswer> answers;
  answers.reserve(texts.size());
  for (const std::string& text : texts) answers.push_back(prompt_answer_from_text(text));
  return answers;
}

}  // namespace dore
