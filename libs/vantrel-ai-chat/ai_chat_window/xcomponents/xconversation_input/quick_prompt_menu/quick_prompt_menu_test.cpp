/*
 * Tests the quick prompt menu at two levels. The first fixture calls quick_prompt_items directly
 * with a simple matcher whose scores can be worked out by hand. The second draws the button in a
 * test window and drives it by clicks, pointer moves and typed text, with the menu's own matcher,
 * then reads the rows, the highlight and the message text.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/quick_prompt_menu/quick_prompt_menu.h"

#include <gtest/gtest.h>

#include "dore/test_support/test_platform.h"
#include "dore/window_root/window_root.h"
#include "headless/test_support/overlay_window.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/input_controls/input_controls.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xelement_state/element_state.h"
#include "vantrel-ui/test_support/typing.h"

namespace vantrel_ai_chat::ai_chat_window {
namespace {

// A subsequence matcher in the search fields' manner: the pattern's characters in order, case
// ignored; the score falls with the characters skipped before and between them.
std::optional<std::int64_t> subsequence(std::string_view candidate, std::string_view pattern) {
  // Starts at 100 and loses one for each skipped character: "tu" in "Travel guide" matches the T,
  // skips the seven characters "ravel g" and scores 93, while "Tutor" and "Tu" score 100.
  std::int64_t score = 100;
  std::size_t at = 0;
  for (char p : pattern) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    while (at < candidate.size() && lower(candidate[at]) != lower(p)) {
      ++at;
      --score;
    }
    // Running off the end means that a pattern character was not found, so there is no match at
    // all, not a low score.
    if (at == candidate.size()) return std::nullopt;
    // Steps past the matched character, so a doubled letter in the pattern needs two letters in
    // the candidate. Characters left over at the end cost nothing.
    ++at;
  }
  return score;
}

// Five prompts whose names share letters, so that one search can give ties, a lower score and
// misses. The list is pushed in a fixed order, which the ordering tests rely on.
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
  // Returns only the names, in result order, so a test can compare filtering and sorting in one
  // expectation.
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
  // Zero shows that the matcher was not asked: subsequence would give 100 for an empty pattern.
  for (const auto& item : items.prompts) EXPECT_EQ(item.score, 0);
  EXPECT_EQ(items.prompts[0].content.str(), "Translate the text into French.");
}

TEST_F(QuickPromptTest, MatchesAreByNameBestFirstAndEqualScoresKeepTheirOrder) {
  // "Tutor" and "Tu" score the same (nothing skipped) and keep their order; "Travel guide" skips
  // characters and follows.
  EXPECT_EQ(names("tu"), (std::vector<std::string>{"Tutor", "Tu", "Travel guide"}));
  // "Translator" and "Travel guide" both begin with "tr" and score 100, in list order. "Tutor"
  // skips "uto" before its r and scores 97, so it comes last although it stands second in the
  // list.
  EXPECT_EQ(names("tr"), (std::vector<std::string>{"Translator", "Travel guide", "Tutor"}));
  EXPECT_EQ(names("Critic"), (std::vector<std::string>{"Critic"}));
}

TEST_F(QuickPromptTest, WordsOnlyInAPromptsContentFindNothingAndShowTheInbox) {
  // No prompt name contains an f, so the search fails on its first character for each of them;
  // only the Translator's content holds the word.
  auto items = quick_prompt_items(*app, *prompts, "French", subsequence);
  EXPECT_TRUE(items.prompts.empty());
  EXPECT_EQ(items.empty_state_icon, std::optional<std::string_view>("Inbox"));
}

// The Bolt button in a window of the test platform, over three saved prompts and a message text
// area holding a draft: opened, searched by typing and picked by the pointer as a user would.
class QuickPromptMenuWindowTest : public ::testing::Test {
 protected:
  QuickPromptMenuWindowTest()
      : w([this](dore::Window& window, dore::App& app) {
          // The window may call this function for many frames, so the list is filled only the
          // first time; otherwise each frame would replace it.
          if (!prompts) {
            prompts = xmodels::new_vec_entity<xdb::Prompt>(app);
            for (auto [name, content] :
                 std::vector<std::pair<const char*, const char*>>{{"Translator", "Translate the text into French."},
                                                                  {"Tutor", "Explain like a patient teacher."},
                                                                  {"Critic", "Review the text harshly."}}) {
              xmodels::vec_push(app, *prompts,
                                xdb::Prompt{0, vara::SharedString(name), vara::SharedString(content), 0});
            }
          }
          // The text area is asked for on each draw, because element state that a frame does not
          // ask for is dropped. The same handle then comes back each time.
          area = element_state<MessageTextArea>(
              window, dore::ElementId::name(dore::SharedString::from_static("MessageTextArea")),
              [&](const dore::UniqueElementId& id) {
                return headless::text_input::TextInputRenderer::create(id, window, app);
              });
          return quick_prompt_menu(*prompts, *area);
        }) {
    // Dereferencing area here relies on the window having drawn once while w was being
    // constructed.
    w.app->enter([&](dore::App& app) { replace_message_text(app, *area, "old draft"); });
  }

  // Clicks the button near the window's corner and draws a frame so that the popup's layer exists.
  // Returns nothing unless exactly one layer is open and its view is the search menu.
  std::optional<dore::Entity<vantrel_ui::search_menu::SearchMenuContent>> open_menu() {
    w.click(10, 10);
    w.frame();
    const auto& layers = dore::window_root(*w.window).read(*w.app).layers();
    if (layers.size() != 1) return std::nullopt;
    return layers[0].view.downcast<vantrel_ui::search_menu::SearchMenuContent>();
  }
  std::size_t rows(const dore::Entity<vantrel_ui::search_menu::SearchMenuContent>& menu) {
    return menu.read(*w.app).menu_state()->items.size();
  }
  // Moves the pointer down the popup until row `ix` is highlighted, and clicks there.
  bool click_row(const dore::Entity<vantrel_ui::search_menu::SearchMenuContent>& menu, std::size_t ix) {
    auto state = menu.read(*w.app).menu_state();
    // Clears the highlight first, so a match below can only come from the pointer. Row 0 is
    // highlighted from the start, and without this the first step would be taken for a hit
    // wherever the pointer was.
    state->focused_ix.reset();
    // Searches in steps of 2 pixels instead of computing row positions, so the test does not
    // depend on exact row heights. If no step highlights the row, the function returns false and
    // nothing is clicked.
    for (float y = 30; y < 290; y += 2) {
      w.move(40, y);
      w.frame();
      if (state->focused_ix == ix) {
        w.click(40, y);
        w.frame();
        return true;
      }
    }
    return false;
  }
  std::string text() { return area->read(*w.app).text().str(); }

  // prompts and area must stay declared before w: members are initialised in declaration order,
  // and the function given to w fills both of them.
  std::optional<xmodels::VecHandle<xdb::Prompt>> prompts;
  std::optional<MessageTextArea> area;
  headless::test::OverlayWindow w;
};

TEST_F(QuickPromptMenuWindowTest, TypingNarrowsThePromptsAndAPickReplacesTheMessageText) {
  auto menu = open_menu();
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->read(*w.app).search_state()->placeholder->view(), "Search prompts…");
  EXPECT_EQ(rows(*menu), 3u) << "the whole list at opening";
  EXPECT_EQ(menu->read(*w.app).menu_state()->focused_ix, std::optional<std::size_t>(0));

  // Typed into the search field that took the focus: by name only, best first.
  vantrel_ui::test::type_text(w, "t");
  // All three names hold a t, "Critic" included, so the first letter narrows nothing.
  EXPECT_EQ(rows(*menu), 3u);
  vantrel_ui::test::type_text(w, "u");
  EXPECT_EQ(rows(*menu), 1u) << "only Tutor's name holds a t then a u";
  ASSERT_TRUE(click_row(*menu, 0));
  EXPECT_EQ(text(), "Explain like a patient teacher.");
  EXPECT_EQ(w.layer_count(), 0u) << "a pick closes the menu";

  // Reopened, it starts again from an empty search; a text no name holds leaves the empty state.
  w.advance(std::chrono::milliseconds(200));
  menu = open_menu();
  ASSERT_TRUE(menu);
  EXPECT_EQ(rows(*menu), 3u);
  vantrel_ui::test::type_text(w, "harshly");
  ASSERT_EQ(rows(*menu), 1u) << "words only in a prompt's content find nothing";
  // A single row could also be one matching prompt, so the row's type is checked too: the empty
  // state is a custom row.
  EXPECT_TRUE(std::holds_alternative<headless::menu::CustomRow<vantrel_ui::menu::MenuContentState>>(
      menu->read(*w.app).menu_state()->items[0]));
  w.key("escape");
  w.frame();
  EXPECT_EQ(w.layer_count(), 0u);
  // Closing with Escape is not a pick, so the text from the earlier pick stays.
  EXPECT_EQ(text(), "Explain like a patient teacher.");
}

}  // namespace
}  // namespace vantrel_ai_chat::ai_chat_window
