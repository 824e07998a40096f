/*
 * Checks the two lookups against a small hand-built set of models, and the wording of the
 * reasoning button's tooltip, which needs no models. Each lookup test builds its own Models, so an
 * id changed in one does not reach the other.
 */
#include "vantrel-ai-chat/ai_chat_window/popover_targets/popover_targets.h"

#include <gtest/gtest.h>

#include "dore/test_support/test_platform.h"
#include "vantrel-ai-chat/ai_chat_window/control_tooltips/control_tooltips.h"

namespace vantrel_ai_chat::ai_chat_window {
namespace {

using xmodels::ChatWindowModels;
using xmodels::Conversation;
using xmodels::ConversationPreview;
using xmodels::Thread;

struct Models {
  Models() {
    conversation =
        app->new_entity<Conversation>(Conversation{7, {}, {}, false, false, xmodels::new_vec_entity<Thread>(*app)});
    // Id 12 occurs twice so that a test can tell the first match from a later one; 13 is absent
    // for the case without a match.
    for (std::int64_t id : {11, 12, 12}) {
      xmodels::vec_push(*app, conversation->read(*app).thread_vec_entity,
                        Thread{id, 7, xmodels::new_vec_entity<xmodels::Message>(*app), {}});
    }
    models.emplace(ChatWindowModels{xmodels::new_vec_entity<ConversationPreview>(*app), std::nullopt,
                                    xmodels::new_vec_entity<xdb::Message>(*app)});
    // The conversation's id, 7, sits in the middle, so a lookup that just took the first or last
    // preview would fail.
    for (std::int64_t id : {3, 7, 9}) {
      ConversationPreview preview;
      preview.id = id;
      xmodels::vec_push(*app, models->conversation_preview_vec_entity, preview);
    }
  }
  // Declared first because members are initialised in this order and destroyed in reverse: the app
  // outlives the handles below.
  std::shared_ptr<dore::App> app = dore::App::create(std::make_shared<dore::test::TestPlatform>());
  std::optional<dore::Entity<Conversation>> conversation;
  std::optional<ChatWindowModels> models;
};

TEST(PopoverTargets, TheThreadOfTheGivenIdIsTheFirstThatHasIt) {
  Models m;
  auto found = read_popover_target(*m.conversation, 12, *m.app);
  ASSERT_TRUE(found);
  // Compares entities, not ids: items[1] and items[2] both have id 12.
  EXPECT_EQ(*found, m.conversation->read(*m.app).thread_vec_entity.read(*m.app).items[1]);
  EXPECT_FALSE(read_popover_target(*m.conversation, 13, *m.app));
}

TEST(PopoverTargets, ThePreviewIsTheOneOfTheConversationOnScreen) {
  Models m;
  EXPECT_FALSE(read_preview_target(*m.models, *m.app)) << "the welcome view has no conversation";
  m.models->conversation = m.conversation;
  auto found = read_preview_target(*m.models, *m.app);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->read(*m.app).id, 7);
  // No preview has id 8, so the result is empty although a conversation is on screen.
  m.conversation->update(*m.app, [](Conversation& c, dore::Context<Conversation>&) { c.id = 8; });
  EXPECT_FALSE(read_preview_target(*m.models, *m.app));
}

TEST(ControlTooltips, TheReasoningButtonNamesTheEffortOrItsAbsence) {
  using E = xdb::ReasoningEffort;
  EXPECT_EQ(reasoning_tooltip_text(true, E::One), "Low reasoning effort");
  EXPECT_EQ(reasoning_tooltip_text(true, E::Two), "Medium reasoning effort");
  EXPECT_EQ(reasoning_tooltip_text(true, E::Three), "High reasoning effort");
  EXPECT_EQ(reasoning_tooltip_text(true, std::nullopt), "No reasoning");
  // Missing support wins over a chosen effort.
  EXPECT_EQ(reasoning_tooltip_text(false, E::Two), "Reasoning unsupported");
  EXPECT_EQ(reasoning_tooltip_text(false, std::nullopt), "Reasoning unsupported");
}

}  // namespace
}  // namespace vantrel_ai_chat::ai_chat_window
