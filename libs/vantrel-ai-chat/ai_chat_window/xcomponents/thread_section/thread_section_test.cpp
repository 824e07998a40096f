// A thread's message list in a window of the test platform, over the engine's real store, runtime
// and an Ollama server on loopback: where its rows are drawn as the wheel scrolls it and as new
// messages arrive.
#include "vantrel-ai-chat/ai_chat_window/xcomponents/thread_section/thread_section.h"

#include <gtest/gtest.h>

#include <string>

#include "dore/test_support/element_bounds.h"
#include "dore/test_support/probe_element.h"
#include "dore/test_support/test_platform_window.h"
#include "headless/components/scrollbar/scrollbar.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/ai_chat_content/ai_chat_content.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/message_document/message_document.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/message_row/message_row.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xtest_support/drawn_text.h"
#include "vantrel-ai-chat/vid_irid/conversation/send_conversation_threads_message.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"
#include "xcontent/content/content.h"

namespace vantrel_ai_chat::ai_chat_window {
namespace {

using namespace vid_irid::test;
using dore::px;

// A reply far taller than the window: forty paragraphs (the line breaks as JSON escapes).
std::vector<std::string> long_reply() {
  std::vector<std::string> deltas;
  for (int i = 0; i < 40; ++i) deltas.push_back("Paragraph " + std::to_string(i) + " of the reply.\\n\\n");
  return deltas;
}

class ThreadScrollTest : public EngineTest {
 protected:
  ThreadScrollTest() {
    app->insert_global(theme::Theme::build(theme::ThemeSettings{}));
    root = app->new_entity<dore::test::ProbeView>(dore::test::ProbeView{[this](dore::Window& w, dore::App& a) {
      dore::Div page = dore::div();
      page.style().size.width = dore::Length::fraction_of(1.0f);
      page.style().size.height = dore::Length::fraction_of(1.0f);
      return dore::into_any_element(std::move(page).child(ai_chat_content(*state, *app_state, w, a)));
    }});
    handle = *app->open_window(dore::window_builder(
        dore::WindowOptions{}, dore::test::TestPlatformWindow::opener(&platform_window, {px(1000), px(800)}, 1.0f),
        [this](dore::Window& w, dore::App&) {
          win = &w;
          return dore::AnyView::from(*root);
        }));
    use_ollama(ollama);
    ollama.handle("/api/chat", [](const RecordedRequest& request) {
      if (request.body.find("Summarize title") != std::string::npos) return Reply::text(ollama_reply({"Title"}));
      return Reply::text(ollama_reply(long_reply()));
    });
    frame();
  }
  ~ThreadScrollTest() override {
    root.reset();
    shut_down();
  }

  void frame() {
    platform_window->request_frame();
    pump_until([] { return true; }, 10ms);
  }
  // Frames 16 ms of the test clock apart until one draws nothing new: past the input's entrance
  // (until then its card stands over the lower half of the list) and the send arrow's spring
  // after it. From here the window draws only when something changes.
  void settle() {
    for (int i = 0, before = -1; i < 600 && root->read(*app).renders != before; ++i) {
      before = root->read(*app).renders;
      platform->dispatcher().advance_clock(16ms);
      frame();
    }
  }
  void wheel(float dy) {
    platform_window->simulate_input(dore::ScrollWheelEvent{{px(500), px(200)}, dore::WheelDelta::pixels(0, dy), {}, 0});
    frame();
  }
  // A message sent from the conversation's input, its reply streamed to its end and drawn.
  void send(const char* text) {
    const std::size_t before = messages(0).size();
    app->enter([&](dore::App& a) {
      const auto& w = window();
      vid_irid::send_conversation_threads_message(a, vara::SharedString(text), {}, false, false, w.conversation,
                                                  w.conversation_preview_vec_entity, w.message_task_manager, w.toaster,
                                                  *app_state);
    });
    ASSERT_TRUE(pump_until([&] { return messages(0).size() == before + 2; }));
    ASSERT_TRUE(wait_until_finished());
    for (int i = 0; i < 3; ++i) frame();
  }
  void press(float x, float y) {
    platform_window->simulate_input(dore::MouseMoveEvent{{px(x), px(y)}, std::nullopt, {}});
    platform_window->simulate_input(dore::MouseDownEvent{dore::MouseButton::left(), {px(x), px(y)}, {}, 1, false});
    frame();
  }
  void drag_to(float x, float y) {
    platform_window->simulate_input(dore::MouseMoveEvent{{px(x), px(y)}, dore::MouseButton::left(), {}});
    frame();
  }
  void release(float x, float y) {
    platform_window->simulate_input(dore::MouseUpEvent{dore::MouseButton::left(), {px(x), px(y)}, {}, 1});
    frame();
  }
  // The scrollbar's thumb in the last drawn frame: the one quad in a thumb colour.
  std::optional<dore::DeviceBounds> thumb() const {
    const headless::scrollbar::ScrollbarStyle& style = headless::scrollbar::scrollbar_style(*app);
    std::optional<dore::DeviceBounds> found;
    for (const dore::Quad& quad : platform_window->last_scene()->quads()) {
      const dore::Hsla& c = quad.fill.color;
      if (c == style.ready || c == style.hover || c == style.dragging) {
        EXPECT_FALSE(found) << "one thumb";
        found = quad.bounds;
      }
    }
    return found;
  }
  // Where the last frame drew the row of message `id`; none when it was not drawn.
  std::optional<dore::Bounds<dore::DeviceUnits>> row(std::int64_t id) const {
    return bounds->of_id(dore::ElementId::integer(static_cast<std::uint64_t>(id)));
  }

  std::optional<dore::Entity<dore::test::ProbeView>> root;
  dore::Window* win = nullptr;
  dore::test::TestPlatformWindow* platform_window = nullptr;
  dore::AnyWindowHandle handle;
  std::shared_ptr<dore::test::ElementBounds> bounds;
  LoopbackServer ollama;
};

TEST_F(ThreadScrollTest, AThreadScrolledUpStaysAsMessagesArriveAndOneAtItsEndFollowsThem) {
  set_draft("First", "ollama", "llama3:8b");
  start_from_draft();
  ASSERT_TRUE(wait_until_finished());
  bounds = dore::test::ElementBounds::record(*win);
  for (int i = 0; i < 3; ++i) frame();
  const std::int64_t first_reply = messages(0).at(1).id;
  ASSERT_TRUE(row(first_reply));

  // Scrolled up into the reply, the rows stay put while a message and its reply arrive below.
  wheel(300);
  wheel(300);
  auto scrolled = row(first_reply);
  ASSERT_TRUE(scrolled);
  send("Second");
  const std::int64_t second_reply = messages(0).at(3).id;
  EXPECT_EQ(row(first_reply), scrolled);
  EXPECT_FALSE(row(second_reply)) << "the new reply lies below the viewport " << row(second_reply)->origin.y.value
                                  << " first " << scrolled->origin.y.value << " h " << scrolled->size.height.value;

  // At the end again, the list follows the next message: its reply is drawn and the one before
  // has moved up out of the way.
  wheel(-100000);
  auto at_end = row(second_reply);
  ASSERT_TRUE(at_end);
  send("Third");
  const std::int64_t third_reply = messages(0).at(5).id;
  auto newest = row(third_reply);
  ASSERT_TRUE(newest);
  auto moved = row(second_reply);
  if (moved) {
    EXPECT_LT(moved->origin.y.value, at_end->origin.y.value);
  }
  EXPECT_LE(newest->origin.y.value + newest->size.height.value, 800);
}

float centre_x(const dore::DeviceBounds& b) { return b.origin.x.value + b.size.width.value / 2; }
float centre_y(const dore::DeviceBounds& b) { return b.origin.y.value + b.size.height.value / 2; }
float bottom(const dore::DeviceBounds& b) { return b.origin.y.value + b.size.height.value; }

// A thread taller than its panel has a thumb at the panel's right edge that stands for the part in
// view: at the track's end while the list follows its end, higher once the wheel scrolls up; the
// user drags it to the top and sees the first message.
TEST_F(ThreadScrollTest, ALongThreadShowsWhereItIsScrolledAndItsThumbDragsTheList) {
  set_draft("First", "ollama", "llama3:8b");
  start_from_draft();
  ASSERT_TRUE(wait_until_finished());
  bounds = dore::test::ElementBounds::record(*win);
  settle();
  // The reply's row: the question's id may be a thread panel's too.
  const std::int64_t reply = messages(0).at(1).id;
  auto area = bounds->of("ThreadListSection");
  ASSERT_TRUE(area);
  auto reply_top = [&] { return row(reply)->origin.y.value - area->origin.y.value; };
  EXPECT_LT(reply_top(), -500) << "the end of the reply is in view, its start far above";

  auto at_end = thumb();
  ASSERT_TRUE(at_end) << "no scrollbar over a thread taller than its panel";
  EXPECT_GT(at_end->origin.x.value, area->origin.x.value + area->size.width.value - 16) << "at the right edge";
  EXPECT_LT(at_end->size.height.value, area->size.height.value / 2) << "the view is a small part of the thread";
  EXPECT_NEAR(bottom(*at_end), bottom(*area), 4) << "the list stands at its end";

  wheel(300);
  auto scrolled = thumb();
  ASSERT_TRUE(scrolled);
  EXPECT_LT(scrolled->origin.y.value, at_end->origin.y.value - 10) << "up with the list";
  EXPECT_NEAR(scrolled->size.height.value, at_end->size.height.value, 1);

  // Grabbed in its middle and dragged past the top of the track: the list shows its start.
  press(centre_x(*scrolled), centre_y(*scrolled));
  drag_to(centre_x(*scrolled), area->origin.y.value - 200);
  release(centre_x(*scrolled), area->origin.y.value - 200);
  auto top = thumb();
  ASSERT_TRUE(top);
  EXPECT_NEAR(top->origin.y.value, area->origin.y.value, 4);
  EXPECT_GT(reply_top(), 0) << "the question and the reply's start are in view after the drag";
  EXPECT_LT(reply_top(), 300);

  // Dragged back down to the bottom, the list follows its end again.
  press(centre_x(*top), centre_y(*top));
  drag_to(centre_x(*top), bottom(*area) + 200);
  release(centre_x(*top), bottom(*area) + 200);
  EXPECT_LT(reply_top(), -500);
  auto end_again = thumb();
  ASSERT_TRUE(end_again);
  EXPECT_NEAR(bottom(*end_again), bottom(*at_end), 1);
}

// While a reply is pending its row shows the spinner, which turns to the next of its ten frames
// every 150 ms of the test clock and starts over after the last; the reply come, it is gone.
TEST_F(ThreadScrollTest, APendingReplyTurnsItsSpinnerEvery150MillisecondsUntilItComes) {
  auto gate = std::make_shared<http_client::test::Gate>();
  ollama.handle("/api/chat", [gate](const RecordedRequest& request) {
    if (request.body.find("Summarize title") != std::string::npos) return Reply::text(ollama_reply({"Title"}));
    return Reply::stream({{ollama_line("Here it is.", true), gate}});
  });
  set_draft("First", "ollama", "llama3:8b");
  start_from_draft();
  ASSERT_TRUE(pump_until([&] { return messages(0).size() == 2; }));
  // The frame shown, as its position among the ten; none without a spinner.
  auto spinner = [&]() -> std::optional<std::size_t> {
    for (const std::string& line : test::drawn_lines(*platform_window)) {
      auto at = std::find(std::begin(kSpinnerFrames), std::end(kSpinnerFrames), line);
      if (at != std::end(kSpinnerFrames)) return static_cast<std::size_t>(at - std::begin(kSpinnerFrames));
    }
    return std::nullopt;
  };
  frame();
  // Half a frame on, away from the moments the frames change.
  platform->dispatcher().advance_clock(75ms);
  frame();
  std::optional<std::size_t> shown = spinner();
  ASSERT_TRUE(shown) << "no spinner under the pending reply";
  for (int step = 0; step < 12; ++step) {
    platform->dispatcher().advance_clock(150ms);
    frame();
    std::optional<std::size_t> next = spinner();
    ASSERT_TRUE(next) << "step " << step;
    EXPECT_EQ(*next, (*shown + 1) % std::size(kSpinnerFrames)) << "step " << step;
    shown = next;
  }

  gate->open();
  ASSERT_TRUE(wait_until_finished());
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_FALSE(spinner());
}

// The streamed reply's text as the engine holds it.
std::string content_of(const xmodels::Message& message) {
  return message.content ? std::string(xcontent::content_text(*message.content)) : std::string();
}

TEST_F(ThreadScrollTest, EachDeltaOfAStreamingReplyDrawsTheWindowOnceWithTheNewText) {
  set_draft("First", "ollama", "llama3:8b");
  start_from_draft();
  ASSERT_TRUE(wait_until_finished());
  for (int i = 0; i < 3; ++i) frame();

  auto first = std::make_shared<http_client::test::Gate>();
  auto second = std::make_shared<http_client::test::Gate>();
  auto last = std::make_shared<http_client::test::Gate>();
  ollama.handle("/api/chat", [first, second, last](const RecordedRequest&) {
    return Reply::stream({{ollama_line("Streaming"), first},
                          {ollama_line("\\n\\nA second paragraph of the reply."), second},
                          {ollama_line("", true), last}});
  });
  const std::size_t asked = ollama.requests().size();
  const std::size_t before = messages(0).size();
  app->enter([&](dore::App& a) {
    const auto& w = window();
    vid_irid::send_conversation_threads_message(a, vara::SharedString("Second"), {}, false, false, w.conversation,
                                                w.conversation_preview_vec_entity, w.message_task_manager, w.toaster,
                                                *app_state);
  });
  ASSERT_TRUE(pump_until([&] { return ollama.requests().size() > asked && messages(0).size() == before + 2; }));
  bounds = dore::test::ElementBounds::record(*win);
  first->open();
  ASSERT_TRUE(pump_until([&] { return content_of(messages(0).back()) == "Streaming"; }));
  frame();
  const std::int64_t reply = messages(0).back().id;
  auto one_line = row(reply);
  ASSERT_TRUE(one_line);

  // The second delta: one draw, which shows it, and nothing left to draw after it.
  const int renders = root->read(*app).renders;
  second->open();
  ASSERT_TRUE(pump_until([&] { return content_of(messages(0).back()).find("second paragraph") != std::string::npos; }));
  pump_until([] { return false; }, 50ms);
  EXPECT_EQ(root->read(*app).renders - renders, 1);
  EXPECT_FALSE(win->is_dirty());
  auto two_paragraphs = row(reply);
  ASSERT_TRUE(two_paragraphs);
  EXPECT_GT(two_paragraphs->size.height.value, one_line->size.height.value);

  last->open();
  ASSERT_TRUE(wait_until_finished());
}

TEST_F(ThreadScrollTest, ALongMessageIsDrawnWithItsTextOnceItsMarkupLandsWithNothingElseToDraw) {
  set_draft("First", "ollama", "llama3:8b");
  start_from_draft();
  ASSERT_TRUE(wait_until_finished());
  bounds = dore::test::ElementBounds::record(*win);
  settle();
  const int settled = root->read(*app).renders;
  frame();
  ASSERT_EQ(root->read(*app).renders, settled);

  // A message of one long paragraph joins the finished thread: no reply streams, no spinner turns.
  std::string text;
  while (text.size() < kPoolConversionBytes) text += "Words of a long pasted message. ";
  const std::int64_t id = 1'000'000;
  app->enter([&](dore::App& a) {
    const xmodels::Thread& thread = threads().at(0).read(a);
    xmodels::vec_push(a, thread.message_vec_entity, xmodels::user_message(id, thread.id, xdb::Content::text(text)));
  });
  auto waiting = row(id);
  ASSERT_TRUE(waiting);
  EXPECT_LT(waiting->size.height.value, 100) << "a bubble without text while the markup is made";

  // The markup lands from the pool; the frames the row asked for draw it.
  pump_until([] { return false; }, 20ms);
  for (int i = 0; i < 3; ++i) frame();
  auto drawn = row(id);
  ASSERT_TRUE(drawn);
  EXPECT_GT(drawn->size.height.value, 800) << "the whole paragraph, taller than the window";
}

std::string repeated(std::string_view piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// Replies a model can send (a list or quote nested thousands deep, HTML of thousands of nested
// divs) are drawn with their text, streamed and when the conversation is opened again.
TEST_F(ThreadScrollTest, DeeplyNestedRepliesAreDrawnWithTheirText) {
  const std::vector<std::string> replies{repeated("- ", 3000) + "x", repeated(">", 10000) + "x",
                                         repeated("<div>", 20000) + "x"};
  bool first = true;
  for (const std::string& reply : replies) {
    ollama.handle("/api/chat", [reply](const RecordedRequest& request) {
      if (request.body.find("Summarize title") != std::string::npos) return Reply::text(ollama_reply({"Title"}));
      return Reply::text(ollama_reply({reply}));
    });
    if (first) {
      first = false;
      set_draft("Nest", "ollama", "llama3:8b");
      start_from_draft();
      ASSERT_TRUE(wait_until_finished());
      bounds = dore::test::ElementBounds::record(*win);
      for (int i = 0; i < 3; ++i) frame();
    } else {
      send("Nest");
    }
    ASSERT_EQ(content_of(messages(0).back()), reply);
    auto drawn = row(messages(0).back().id);
    ASSERT_TRUE(drawn);
    EXPECT_GT(drawn->size.height.value, 0);
  }
}

}  // namespace
}  // namespace vantrel_ai_chat::ai_chat_window
