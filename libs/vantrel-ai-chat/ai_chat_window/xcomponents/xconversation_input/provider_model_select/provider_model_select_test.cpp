/*
 * Checks that a model pick lands in every place that holds a thread's model. The first test sends
 * a draft through a loopback server to get a stored thread, then picks another provider and model
 * and compares the preview list, the conversation, the thread entity and the database rows. The
 * second picks for the draft thread and expects no database row at all.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/provider_model_select/provider_model_select.h"

#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"

namespace vantrel_ai_chat::ai_chat_window {
namespace {

using namespace vid_irid::test;

class PickModelTest : public EngineTest {};

TEST_F(PickModelTest, APickedModelReachesThePreviewTheEntitiesAndTheRows) {
  LoopbackServer ollama;
  use_ollama(ollama);
  ollama.handle("/api/chat", [](const RecordedRequest&) { return Reply::text(ollama_reply({"ok"})); });
  set_draft("Hello", "ollama", "llama3:8b");
  start_from_draft();
  ASSERT_TRUE(wait_until_finished());
  auto thread = threads().at(0);
  // Declared outside the lambda, like the subscription, so both outlive the enter call in which
  // the pick is made.
  int preview_notifications = 0;
  dore::Subscription observed;
  app->enter([&](dore::App& a) {
    observed = a.observe(window().conversation_preview_vec_entity, [&](xmodels::VecHandle<xmodels::ConversationPreview>,
                                                                       dore::App&) { ++preview_notifications; });
    pick_thread_model(a, *state, thread.read(a).id, vara::SharedString("open-ai"), vara::SharedString("gpt-4o"));
  });
  // One pick must notify the preview list's observers exactly once, though it changes several
  // entities.
  EXPECT_EQ(preview_notifications, 1);
  EXPECT_EQ(window().conversation_preview_vec_entity.read(*app).items.at(0).read(*app).provider_id,
            std::optional(vara::SharedString("open-ai")));
  EXPECT_EQ(conversation().provider_id, std::optional(vara::SharedString("open-ai")));
  EXPECT_EQ(thread.read(*app).settings.provider_id, std::optional(vara::SharedString("open-ai")));
  EXPECT_EQ(thread.read(*app).settings.model_id, std::optional(vara::SharedString("gpt-4o")));
  // The entities are compared straight after the pick, but the rows are polled for, because the
  // write may land later. The queries need no WHERE, as this test stores a single thread.
  EXPECT_TRUE(pump_until([&] {
    return scalar("SELECT provider_id || ' ' || model_id FROM threads") == "open-ai gpt-4o" &&
           scalar("SELECT provider_id FROM conversations") == "open-ai";
  }));

  // A thread gone from the conversation meanwhile is not written.
  app->enter([&](dore::App& a) {
    pick_thread_model(a, *state, 999, vara::SharedString("ollama"), vara::SharedString("llama3:8b"));
  });
  // The rejected pick named a different model from the current one, so a stray write would show
  // here.
  EXPECT_EQ(thread.read(*app).settings.model_id, std::optional(vara::SharedString("gpt-4o")));
}

TEST_F(PickModelTest, TheDraftThreadTakesThePickInMemory) {
  app->enter([&](dore::App& a) {
    pick_draft_thread_model(a, *state, vara::SharedString("ollama"), vara::SharedString("llama3:8b"));
  });
  const auto& draft = window().transient_thread.read(*app);
  EXPECT_EQ(draft.provider_id, std::optional(vara::SharedString("ollama")));
  EXPECT_EQ(draft.model_id, std::optional(vara::SharedString("llama3:8b")));
  // Lets all queued work finish first, so that a count of zero means no insert was waiting.
  platform->dispatcher().run_until_parked();
  EXPECT_EQ(count("SELECT count(*) FROM threads"), 0);
}

}  // namespace
}  // namespace vantrel_ai_chat::ai_chat_window
