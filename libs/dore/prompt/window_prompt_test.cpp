/*
 * Opens prompts in a test window and checks what is drawn, what the receiver gets and where the
 * focus ends up. The fixture finds the dialog's parts by their size in the rendered frame and
 * answers through simulated clicks and keys. Other tests emit responses directly, replace the
 * prompt, close the window or install a custom builder, to cover the paths on which the sender is
 * used up or dropped.
 */
#include "dore/prompt/window_prompt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dore/prompt/fallback_prompt.h"
#include "dore/test_support/div_window.h"

namespace dore {
namespace {

using test::DivWindow;

// A window with a focused content element, in which the tests open prompts.
struct PromptFixture {
  PromptFixture()
      : w([this](Window&, App& app) {
          // Created at the first render and then reused, so the content keeps one focus id across
          // frames.
          if (!content_focus) content_focus = app.focus_handle();
          return into_any_element(div()
                                      .id("content")
                                      .size(400, 300)
                                      .track_focus(*content_focus)
                                      .on_click([this](const ClickEvent&, Window&, App&) { ++content_clicks; }));
        }) {
    // Relies on the construction of `w` having run the render callback once, since that is what
    // fills content_focus.
    w.window().focus(content_focus->id());
    w.redraw();
  }

  PromptAnswerReceiver open(std::vector<std::string> answers, std::optional<std::string_view> detail = "Details") {
    // Starts empty because a receiver cannot be built without a channel state; the callback fills
    // it before update_window returns, and the expectation below checks that the update took
    // place.
    std::optional<PromptAnswerReceiver> receiver;
    auto updated = w.app().update_window(w.fixture.handle, [&](WindowLike& window, App& app) {
      receiver = prompt(static_cast<Window&>(window), app, PromptLevel::Info, "Question?", detail, answers);
    });
    EXPECT_TRUE(updated.has_value());
    return std::move(*receiver);
  }

  // The answer buttons of the drawn prompt: the hitboxes as wide as the dialog's inner box.
  std::vector<Bounds<Pixels>> buttons() const {
    std::vector<Bounds<Pixels>> found;
    for (const Hitbox& hitbox : w.fixture.window->rendered_frame().hitboxes) {
      // The box is 18rem wide with 0.75rem padding on each side. At 16 pixels per rem that is 288
      // - 24 = 264, which tells the buttons from the 288 wide box and the 400 wide content.
      if (hitbox.bounds.size.width == px(18 * 16 - 2 * 12)) found.push_back(hitbox.bounds);
    }
    return found;
  }
  void click_button(std::size_t i) {
    // at() throws when there is no such button, so a missing one cannot turn into a click
    // somewhere else.
    Bounds<Pixels> b = buttons().at(i);
    w.click(b.center().x.value, b.center().y.value);
  }
  bool has_backdrop() const {
    for (const Quad& quad : w.fixture.window->rendered_frame().scene.quads()) {
      // The content has the same size but paints no background, so a quad of 400 by 300 means that
      // the backdrop is there.
      if (quad.bounds.size.width.value == 400 && quad.bounds.size.height.value == 300) return true;
    }
    return false;
  }

  std::optional<FocusHandle> content_focus;
  int content_clicks = 0;
  // Declared last on purpose: its callbacks use the two members above, which must exist before the
  // first render and are destroyed after the window.
  DivWindow w;
};

TEST(WindowPrompt, DrawnAsTheFallbackPromptAndAnsweredOnceByAClick) {
  PromptFixture f;
  EXPECT_FALSE(f.has_backdrop());
  PromptAnswerReceiver receiver = f.open({"Retry", "Cancel"});
  ASSERT_TRUE(f.w.window().prompt().has_value());
  EXPECT_TRUE(f.w.window().prompt()->downcast<FallbackPromptRenderer>().has_value());
  EXPECT_TRUE(f.has_backdrop());
  ASSERT_EQ(f.buttons().size(), 2u);
  EXPECT_LT(f.buttons()[0].origin.y, f.buttons()[1].origin.y);
  // The dialog took the focus.
  auto renderer = *f.w.window().prompt()->downcast<FallbackPromptRenderer>();
  EXPECT_EQ(f.w.window().focused(), renderer.read(f.w.app()).focus_handle().id());
  EXPECT_EQ(renderer.read(f.w.app()).answers()[1], (PromptAnswer{PromptAnswerKind::Cancel, SharedString("Cancel")}));

  // Kept for the click after the prompt is gone, when buttons() no longer finds anything.
  std::vector<Bounds<Pixels>> buttons = f.buttons();
  f.click_button(1);
  EXPECT_EQ(receiver.try_receive(), std::optional<std::size_t>(1));
  // The overlay is gone at the next frame and the focus is back on the content.
  EXPECT_FALSE(f.w.window().prompt().has_value());
  EXPECT_FALSE(f.has_backdrop());
  EXPECT_EQ(f.w.window().focused(), f.content_focus->id());
  // The backdrop covered the content: the click did not reach it.
  EXPECT_EQ(f.content_clicks, 0);
  // The same spot that held a button now reaches the content, and the receiver still reports the
  // first index.
  f.w.click(buttons[0].center().x.value, buttons[0].center().y.value);
  EXPECT_EQ(f.content_clicks, 1);
  EXPECT_EQ(receiver.try_receive(), std::optional<std::size_t>(1));
}

// The outer optional says whether the task has finished, the inner one what it received. An
// unanswered channel would give an engaged outer and an empty inner value.
scheduler::Task<void> await_answer(PromptAnswerReceiver receiver,
                                   std::shared_ptr<std::optional<std::optional<std::size_t>>> got) {
  got->emplace(co_await receiver);
}

TEST(WindowPrompt, ATaskAwaitingTheReceiverGetsTheAnswer) {
  PromptFixture f;
  PromptAnswerReceiver receiver = f.open({"Yes", "No"});
  auto got = std::make_shared<std::optional<std::optional<std::size_t>>>();
  f.w.app().spawn([receiver, got](AsyncApp) { return await_answer(receiver, got); }).detach();
  // Lets the task run up to its co_await, so that the answer has to wake it instead of being there
  // already.
  f.w.dispatcher().run_until_parked();
  EXPECT_FALSE(got->has_value());
  f.click_button(0);
  f.w.dispatcher().run_until_parked();
  EXPECT_EQ(*got, std::optional<std::optional<std::size_t>>(0));
}

TEST(WindowPrompt, TwoAnswersInOneFrameDeliverOnlyTheFirst) {
  PromptFixture f;
  PromptAnswerReceiver receiver = f.open({"A", "B"});
  auto renderer = *f.w.window().prompt()->downcast<FallbackPromptRenderer>();
  // Both responses are emitted in one update. Index 1 comes first and uses up the sender, so index
  // 0 finds none and is ignored.
  f.w.app().enter([&](App& app) {
    app.emit(renderer.entity_id(), PromptResponse{1});
    app.emit(renderer.entity_id(), PromptResponse{0});
  });
  EXPECT_EQ(receiver.try_receive(), std::optional<std::size_t>(1));
}

TEST(WindowPrompt, KeysOnTheFocusedDialogPickTheFirstOrTheCancelAnswer) {
  struct Case {
    std::string key;
    std::vector<std::string> answers;
    std::optional<std::size_t> expected;
  };
  // The lower case "cancel" also shows that escape goes by the kind, not the label. In the last
  // case there is no cancel answer, so nothing is sent.
  for (const Case& c : {Case{"enter", {"Save", "Cancel"}, 0}, Case{"space", {"Save", "Cancel"}, 0},
                        Case{"escape", {"Save", "cancel", "Later"}, 1}, Case{"escape", {"Save"}, std::nullopt}}) {
    PromptFixture f;
    PromptAnswerReceiver receiver = f.open(c.answers);
    f.w.key_down(c.key);
    EXPECT_EQ(receiver.try_receive(), c.expected) << c.key;
    // The prompt must still be open exactly when no answer was expected.
    EXPECT_EQ(f.w.window().prompt().has_value(), !c.expected.has_value()) << c.key;
  }
}

TEST(WindowPrompt, WithoutDetailTheButtonsFollowTheMessageDirectly) {
  PromptFixture with, without;
  with.open({"Ok"});
  without.open({"Ok"}, std::nullopt);
  ASSERT_EQ(with.buttons().size(), 1u);
  ASSERT_EQ(without.buttons().size(), 1u);
  // The dialog is centred, so leaving out a row of height d lowers its top by d/2 and raises the
  // button by d within it: a net rise of d/2.
  EXPECT_LT(without.buttons()[0].origin.y, with.buttons()[0].origin.y);
}

TEST(WindowPrompt, AReplacedPromptIsNeverAnswered) {
  PromptFixture f;
  PromptAnswerReceiver first = f.open({"A"});
  // Replacing the prompt releases the first one's sender, which closes its channel unanswered.
  PromptAnswerReceiver second = f.open({"B"});
  EXPECT_TRUE(first.is_closed());
  EXPECT_EQ(first.try_receive(), std::nullopt);
  f.click_button(0);
  EXPECT_EQ(second.try_receive(), std::optional<std::size_t>(0));
}

TEST(WindowPrompt, ClosingTheWindowLeavesTheReceiverUnfulfilled) {
  // Held by pointer so that the whole fixture can be destroyed before the checks. The receiver
  // stays usable because it shares ownership of the channel state.
  auto f = std::make_unique<PromptFixture>();
  PromptAnswerReceiver receiver = f->open({"A"});
  f->w.fixture.platform_window->close();
  f.reset();
  EXPECT_TRUE(receiver.is_closed());
  EXPECT_EQ(receiver.try_receive(), std::nullopt);
}

TEST(WindowPrompt, ACustomBuilderIsUsedAndGetsTheConvertedAnswers) {
  PromptFixture f;
  std::vector<PromptAnswer> seen;
  std::optional<PromptAnswerSender> kept;
  set_prompt_builder(f.w.app(), [&](PromptRequest request, PromptAnswerSender sender, Window&, App& app) {
    seen = request.answers;
    // The sender has to outlive the builder; letting it go at the end of the call would close the
    // channel before the test can answer.
    kept.emplace(std::move(sender));
    return AnyView::from(app.new_entity<test::ProbeView>(
        test::ProbeView{[](Window&, App&) { return into_any_element(div().size(1, 1)); }}));
  });
  PromptAnswerReceiver receiver = f.open({"OK", "Maybe"});
  EXPECT_FALSE(f.w.window().prompt()->downcast<FallbackPromptRenderer>().has_value());
  EXPECT_EQ(seen, (std::vector<PromptAnswer>{{PromptAnswerKind::Ok, SharedString("Ok")},
                                             {PromptAnswerKind::Other, SharedString("Maybe")}}));
  std::move(*kept).send(1);
  EXPECT_EQ(receiver.try_receive(), std::optional<std::size_t>(1));
}

TEST(WindowPromptDeathTest, OpeningAPromptFromABuilderIsFatal) {
  EXPECT_DEATH(
      {
        PromptFixture f;
        set_prompt_builder(f.w.app(), [](PromptRequest, PromptAnswerSender, Window& window, App& app) {
          // The nested call panics on the taken slot, so the return below is not reached and only
          // gives the lambda its result type.
          std::vector<std::string> none;
          (void)prompt(window, app, PromptLevel::Info, "again", std::nullopt, none);
          return AnyView::from(app.new_entity<test::ProbeView>(test::ProbeView{}));
        });
        f.open({"A"});
      },
      "Re-entrant window prompting is not supported");
}

}  // namespace
}  // namespace dore
