// The chat window's whole root (title bar, sidebar, content, toasts) in a window of the test
// platform over the engine's real store, runtime and an Ollama server on loopback, with the
// popups a user opens from it: the message edit drawer, the conversation rename drawer and the
// shown thread's settings drawer.
#include "vantrel-ai-chat/ai_chat_window/ai_chat_window.h"

#include <gtest/gtest.h>

#include "dore/test_support/element_bounds.h"
#include "headless/init/init.h"
#include "headless/text_input/xaction/text_input_actions.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/toast_list/toast_list.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xtest_support/view_window_test.h"
#include "vantrel-ai-chat/xtoaster/xtoaster.h"
#include "vantrel-ui/components/window/window_root.h"
#include "vantrel-ui/test_support/typing.h"

namespace vantrel_ai_chat::ai_chat_window {
namespace {

using namespace vid_irid::test;
using dore::px;

// The window's root as the program builds it, over the fixture's window state; the loads and
// refreshes that creating the window starts are left out.
class ChatWindowRootTest : public test::ViewWindowTest {
 protected:
  ChatWindowRootTest() {
    headless::init(*app);
    app->insert_global(theme::Theme::build(theme::ThemeSettings{}));
    app->bind_keys(headless::text_input::default_key_bindings());
    auto opened = app->open_window(dore::window_builder(
        dore::WindowOptions{}, dore::test::TestPlatformWindow::opener(&platform_window, {px(1200), px(800)}, 1.0f),
        vantrel_ui::window_root_builder([this](dore::Window& w, dore::App& a) {
          win = &w;
          auto toaster = window_toaster(a);
          std::vector<dore::Subscription> subscriptions;
          subscriptions.push_back(show_listed_toasts(window().toaster, toaster.downgrade(), a));
          root = a.new_entity<AIChatWindow>(
              AIChatWindow{std::move(subscriptions), *state, *app_state, a.focus_handle(), std::move(toaster)});
          return dore::AnyView::from(*root);
        })));
    handle = *opened;
    bounds = dore::test::ElementBounds::record(*win);
    settle();
  }
  ~ChatWindowRootTest() override {
    root.reset();
    shut_down();
  }

  static dore::ElementId named(const char* name, std::int64_t id) {
    return dore::ElementId::named_integer(dore::SharedString::from_static(name), static_cast<std::uint64_t>(id));
  }
  // A stored conversation of one exchange, shown.
  std::int64_t start_conversation() {
    use_ollama(ollama);
    ollama.handle("/api/chat", [](const RecordedRequest& request) {
      if (request.body.find("Summarize title") != std::string::npos) return Reply::text(ollama_reply({"Trip"}));
      return Reply::text(ollama_reply({"Pack light."}));
    });
    set_draft("What should I pack?", "ollama", "llama3:8b");
    start_from_draft();
    EXPECT_TRUE(wait_until_finished());
    settle();
    return conversation().id;
  }
  // Every look drawn, with the frames it takes to settle.
  void in_every_look() { vantrel_ui::test::in_every_look(*app, [&] { settle(); }); }

  std::optional<dore::Entity<AIChatWindow>> root;
  std::shared_ptr<dore::test::ElementBounds> bounds;
  LoopbackServer ollama;
};

// Every icon of the title bar, the sidebar with a stored conversation, a shown toast and each
// drawer a user opens from the window has its size in both sets, light and dark: one laid out
// at zero size draws nothing.
TEST_F(ChatWindowRootTest, NoIconOfTheWindowOrItsDrawersIsLaidOutAtZeroSize) {
  const std::int64_t id = start_conversation();
  ASSERT_TRUE(bounds->of_id(named("ConversationPreviewButton", id)));
  xtoaster::show_enter_message_toast(window().toaster, *app);
  settle();
  ASSERT_TRUE(bounds->of("CloseButton")) << "the toast is shown";
  in_every_look();
  EXPECT_EQ(bounds->zero_size_icons(), std::vector<std::string>{}) << "the title bar, the sidebar or the toast";

  struct Popup {
    const char* name;
    std::function<void()> open;
  };
  const Popup popups[] = {
      {"the message edit drawer", [&] { click(centre_of(bounds->all_of("EditMessage").back())); }},
      {"the conversation rename drawer",
       [&] {
         click(centre_of(bounds->of_id(named("ConversationPreviewButton", id))), dore::MouseButton::right());
         click(centre_of(bounds->of("Rename")));
       }},
      {"the thread's settings drawer", [&] { click(centre_of(bounds->of("ThreadSettingsButton"))); }},
  };
  for (const Popup& popup : popups) {
    SCOPED_TRACE(popup.name);
    popup.open();
    ASSERT_EQ(layers(), 1u);
    const std::size_t before = bounds->icons();
    in_every_look();
    EXPECT_GT(bounds->icons(), before);
    EXPECT_EQ(bounds->zero_size_icons(), std::vector<std::string>{});
    key("escape");
    ASSERT_EQ(layers(), 0u);
  }
}

}  // namespace
}  // namespace vantrel_ai_chat::ai_chat_window
