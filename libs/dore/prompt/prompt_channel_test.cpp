/*
 * Checks how answer texts are converted and how the channel ends, with an index or without one; no
 * window is involved.
 */
#include "dore/prompt/prompt_channel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dore/prompt/prompt_answer.h"

namespace dore {
namespace {

TEST(PromptAnswers, OkAndCancelInAnyCaseGetTheirKindAndFixedLabel) {
  // The whole text has to match: "ok " has three characters and "Okay" four, so both stay Other
  // and keep their text.
  std::vector<std::string> texts = {"OK", "cAnCeL", "Retry", "ok ", "Okay"};
  std::vector<PromptAnswer> answers = prompt_answers_from_texts(texts);
  ASSERT_EQ(answers.size(), 5u);
  EXPECT_EQ(answers[0], (PromptAnswer{PromptAnswerKind::Ok, SharedString("Ok")}));
  EXPECT_EQ(answers[1], (PromptAnswer{PromptAnswerKind::Cancel, SharedString("Cancel")}));
  EXPECT_EQ(answers[2], (PromptAnswer{PromptAnswerKind::Other, SharedString("Retry")}));
  EXPECT_EQ(answers[3], (PromptAnswer{PromptAnswerKind::Other, SharedString("ok ")}));
  EXPECT_EQ(answers[4], (PromptAnswer{PromptAnswerKind::Other, SharedString("Okay")}));
}

TEST(PromptChannel, DeliversTheSentIndexOnce) {
  auto [sender, receiver] = prompt_channel();
  EXPECT_FALSE(receiver.poll_ready());
  EXPECT_EQ(receiver.try_receive(), std::nullopt);
  std::move(sender).send(2);
  EXPECT_TRUE(receiver.poll_ready());
  EXPECT_EQ(receiver.poll_resume(), std::optional<std::size_t>(2));
}

TEST(PromptChannel, ADroppedSenderClosesWithoutAnAnswer) {
  auto [sender, receiver] = prompt_channel();
  { PromptAnswerSender dropped = std::move(sender); }
  // Moving left `sender` without a state, so the channel was closed by `dropped` at the end of its
  // scope. Closed with an empty answer is how a receiver tells abandonment from waiting.
  EXPECT_TRUE(receiver.is_closed());
  EXPECT_EQ(receiver.try_receive(), std::nullopt);
}

}  // namespace
}  // namespace dore
