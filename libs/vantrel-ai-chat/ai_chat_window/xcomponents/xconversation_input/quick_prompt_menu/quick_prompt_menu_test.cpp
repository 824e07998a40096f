#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/quick_prompt_menu/quick_prompt_menu.h"

#include <gtest/gtest.h>

#include "dore/test_support/test_platform.h"

namespace vantrel_ai_chat::ai_chat_window {
namespace {

// A subsequence matcher in the search fields' manner: the pattern's characters in order, case
// ignored; the score falls with the characters skipped before and between them.
std::optional<std::int64_t> subsequence(std::string_view candidate, std::string_view pattern) {
  std::int64_t score = 100;
  std::size_t at = 0;
  for (char p : pattern) {
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    while (at < candidate.size() && lower(candidate[at]) != lower(p)) {
      ++at;
      --score;
    }
    if (at == candidate.size()) return std::nullopt;
    ++at;
  }
  return score;
}

class QuickPromptTest : public ::testing::Test {
 protected:
  QuickPromptTest() {
    prompts = xmodels::new_vec_entity<xdb::Prompt>(*app);
    for (auto [name, content] :
         std::vector<std::pair<const char*, const char*>>{{"Translator", "Translate the text into French."},
                                                          {"Tutor", "Explain like a patient teacher."},
                                                          {"Travel guide", "Suggest places to visit."},
                                                          {"Tu", "Answer in two words."},
                                                          {"Critic", "Review the text harshly."}}) {
      xmodels::vec_push(*app, *prompts, xdb::Prompt{0, vara::SharedString(name), vara::SharedString(content), 0});
    }
  }
  std::vector<std::string> names(std::string_view search) {
    std::vector<std::string> out;
    for (const auto& item : quick_prompt_items(*app, *prompts, search, subsequence).prompts)
      out.push_back(item.name.str());
    return out;
  }

  std::shared_ptr<dore::App> app = dore::App::create(std::make_shared<dore::test::TestPlatform>());
  std::optional<xmodels::VecHandle<xdb::Prompt>> prompts;
};

TEST_F(QuickPromptTest, AnEmptySearchKeepsEveryPromptInListOrder) {
  auto items = quick_prompt_items(*app, *prompts, "", subsequence);
  EXPECT_FALSE(items.empty_state_icon);
  ASSERT_EQ(items.prompts.size(), 5u);
  EXPECT_EQ(names(""), (std::vector<std::string>{"Translator", "Tutor", "Travel guide", "Tu", "Critic"}));
  for (const auto& item : items.prompts) EXPECT_EQ(item.score, 0);
  EXPECT_EQ(items.prompts[0].content.str(), "Translate the text into French.");
}

TEST_F(QuickPromptTest, MatchesAreByNameBestFirstAndEqualScoresKeepTheirOrder) {
  // "Tutor" and "Tu" score the same (nothing skipped) and keep their order; "Travel guide" skips
  // characters and follows.
  EXPECT_EQ(names("tu"), (std::vector<std::string>{"Tutor", "Tu", "Travel guide"}));
  EXPECT_EQ(names("tr"), (std::vector<std::string>{"Translator", "Travel guide", "Tutor"}));
  EXPECT_EQ(names("Critic"), (std::vector<std::string>{"Critic"}));
}

TEST_F(QuickPromptTest, WordsOnlyInAPromptsContentFindNothingAndShowTheInbox) {
  auto items = quick_prompt_items(*app, *prompts, "French", subsequence);
  EXPECT_TRUE(items.prompts.empty());
  EXPECT_EQ(items.empty_state_icon, std::optional<std::string_view>("Inbox"));
}

}  // namespace
}  // namespace vantrel_ai_chat::ai_chat_window
