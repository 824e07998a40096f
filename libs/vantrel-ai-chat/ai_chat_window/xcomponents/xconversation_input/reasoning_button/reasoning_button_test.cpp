// The reasoning button's state for each kind of model and effort, and its cycle on a stored
// thread (written to its row) and on the draft thread (kept in memory only).
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/reasoning_button/reasoning_button.h"

#include "vantrel-ai-chat/ai_chat_window/control_tooltips/control_tooltips.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"

namespace vantrel_ai_chat::ai_chat_window {
namespace {

using namespace vid_irid::test;
using Effort = std::optional<ReasoningEffort>;

// Offers one model of each kind that matters: a reasoning language model, a plain language model,
// an image model and a video model.
class ReasoningTest : public EngineTest {
 protected:
  ReasoningTest() {
    use_ollama(ollama, {language_model("qwen3:4b", true), language_model("llama3:8b"), image_model("flux"),
                        video_model("wan")});
  }
  LoopbackServer ollama;
};

// One expected state of the button: the model and effort going in, then the support, icon and
// tooltip coming out.
struct Shown {
  const char* model;
  Effort effort;
  bool supported;
  const char* icon;
  const char* tooltip;
};

TEST_F(ReasoningTest, TheButtonFollowsTheModelsSupportAndTheEffort) {
  // The unsupported rows carry efforts of Two, One, none and Three, which shows that the effort
  // has no influence once support is missing. The last row names a model that the provider does
  // not list.
  std::vector<Shown> table = {
      {"qwen3:4b", std::nullopt, true, "ReasoningNone", "No reasoning"},
      {"qwen3:4b", ReasoningEffort::One, true, "ReasoningEffortOne", "Low reasoning effort"},
      {"qwen3:4b", ReasoningEffort::Two, true, "ReasoningEffortTwo", "Medium reasoning effort"},
      {"qwen3:4b", ReasoningEffort::Three, true, "ReasoningEffortThree", "High reasoning effort"},
      {"llama3:8b", ReasoningEffort::Two, false, "ReasoningNone", "Reasoning unsupported"},
      {"flux", ReasoningEffort::One, false, "ReasoningNone", "Reasoning unsupported"},
      {"wan", std::nullopt, false, "ReasoningNone", "Reasoning unsupported"},
      {"not-offered", ReasoningEffort::Three, false, "ReasoningNone", "Reasoning unsupported"},
  };
  for (const auto& row : table) {
    // Names the model in a failure message, since the expectations below are shared by all rows.
    SCOPED_TRACE(row.model);
    bool supported =
        is_reasoning_supported(*app, *app_state, vara::SharedString("ollama"), vara::SharedString(row.model));
    // The computed value, not the expected one, is passed on to the icon and tooltip, so the three
    // functions are tested together as the button would use them.
    EXPECT_EQ(supported, row.supported);
    EXPECT_EQ(reasoning_icon(supported, row.effort), row.icon);
    EXPECT_EQ(reasoning_tooltip_text(supported, row.effort), row.tooltip);
  }
  // A known model id is not enough on its own: without a provider the model is not found.
  EXPECT_FALSE(is_reasoning_supported(*app, *app_state, std::nullopt, vara::SharedString("qwen3:4b")));
}

// The draft is given effort One before it is sent, so the stored thread starts from a value that
// is not the default, and four clicks bring it back to where it began.
TEST_F(ReasoningTest, FourClicksGoRoundAndTheThirdFromOneStoresNoReasoning) {
  ollama.handle("/api/chat", [](const RecordedRequest&) { return Reply::text(ollama_reply({"ok"})); });
  set_draft("Think", "ollama", "qwen3:4b");
  app->enter([&](dore::App& a) {
    a.update(window().transient_thread,
             [](xmodels::TransientThread& t, auto&) { t.reasoning_effort = ReasoningEffort::One; });
  });
  start_from_draft();
  ASSERT_TRUE(wait_until_finished());
  auto thread = threads().at(0);
  auto stored = [&] { return scalar("SELECT reasoning_effort FROM threads"); };
  // Stops the test early if the draft's effort did not reach the row, as the clicks below count
  // from ONE.
  ASSERT_EQ(stored(), "ONE");
  // Pairs the value expected in memory with the text expected in the column. No effort is stored
  // as a database null, which the helper shows as "NULL".
  std::vector<std::pair<Effort, std::string>> clicks = {{ReasoningEffort::Two, "TWO"},
                                                        {ReasoningEffort::Three, "THREE"},
                                                        {std::nullopt, "NULL"},
                                                        {ReasoningEffort::One, "ONE"}};
  for (const auto& [effort, column] : clicks) {
    app->enter([&](dore::App& a) { cycle_thread_reasoning_effort(a, thread); });
    EXPECT_EQ(thread.read(*app).settings.reasoning_effort, effort);  // at once, before the write
    // Waiting for each write before the next click keeps the writes apart, so each value is really
    // seen in the row and not skipped over by a later one.
    EXPECT_TRUE(pump_until([&] { return stored() == column; })) << column;
  }
}

TEST_F(ReasoningTest, TheDraftThreadCyclesInMemoryOnly) {
  std::vector<Effort> seen;
  // Four steps from a fresh draft, which has no effort, cover the whole cycle and end at none
  // again.
  for (int i = 0; i < 4; ++i) {
    app->enter([&](dore::App& a) { cycle_draft_reasoning_effort(a, window().transient_thread); });
    seen.push_back(window().transient_thread.read(*app).reasoning_effort);
  }
  EXPECT_EQ(seen,
            (std::vector<Effort>{ReasoningEffort::One, ReasoningEffort::Two, ReasoningEffort::Three, std::nullopt}));
  // Any write started by the clicks would have run by the time this returns, so the zero count
  // below is conclusive.
  platform->dispatcher().run_until_parked();
  EXPECT_EQ(count("SELECT count(*) FROM threads"), 0);
}

}  // namespace
}  // namespace vantrel_ai_chat::ai_chat_window
