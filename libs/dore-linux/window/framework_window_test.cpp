// The framework's own window on an X11 window: keys typed with xdotool reach key bindings and
// text input the way a user's typing does.
#include <gtest/gtest.h>

#include "dore-linux/test_support/platform_fixture.h"
#include "dore/div/div.h"
#include "dore/test_support/probe_element.h"
#include "dore/window/window.h"

namespace dore_linux {
namespace {

DORE_ACTION(framework_window_test, Save);

// Takes text the way a text field does.
struct TextLog : dore::PlatformInputHandler {
  explicit TextLog(std::vector<std::string>& log) : log(log) {}
  bool accepts_text_input(dore::Window&, dore::App&) override { return true; }
  void replace_text_in_range(std::optional<dore::Utf16Range>, std::string_view text, dore::Window&,
                             dore::App&) override {
    // Copied, since a string_view does not own its text and the log is read after the call.
    log.push_back(std::string(text));
  }
  // A reference to the test's vector: each paint makes a new handler, yet all of them add to one
  // log.
  std::vector<std::string>& log;
};

TEST(FrameworkWindow, TypingReachesKeyBindingsAndTextInput) {
  test::PlatformFixture fixture;
  auto app = dore::App::create(fixture.platform);
  std::optional<dore::FocusHandle> focus;
  std::vector<std::string> typed;
  int saves = 0;
  std::optional<dore::Entity<dore::test::ProbeView>> root =
      app->new_entity<dore::test::ProbeView>(dore::test::ProbeView{[&](dore::Window&, dore::App& app) {
        // Made on the first render and reused, so that later renders track the same handle the
        // test focuses below.
        if (!focus) focus = app.focus_handle();
        dore::test::Probe field("field", std::make_shared<dore::test::ProbeLog>());
        field.on_paint = [&](const std::optional<dore::UniqueElementId>&, dore::Window& window, dore::App&) {
          window.handle_input(std::make_unique<TextLog>(typed));
        };
        return dore::into_any_element(dore::div().size(200, 100).key_context("Editor").child(
            dore::div()
                .size(100, 50)
                .track_focus(*focus)
                .on_action<Save>([&](const auto&, dore::Window&, dore::App&) { ++saves; })
                .child(std::move(field))));
      }});
  // The binding holds only in the Editor context, which the outer div sets around the focused one.
  app->bind_keys({dore::KeyBinding::make("ctrl-s", Save{}, "Editor")});
  dore::WindowOptions options = test::window_at(40, 40, 200, 100);
  auto handle = app->enter([&](dore::App& app) {
    return app.open_window(
        dore::window_builder(options, [&](dore::Window&, dore::App&) { return dore::AnyView::from(*root); }));
  });
  ASSERT_TRUE(handle.has_value()) << handle.error().chain();
  app->enter([&](dore::App& app) {
    (void)app.update_window(*handle, [&](dore::WindowLike& window, dore::App&) {
      static_cast<dore::Window&>(window).focus(focus->id());
      window.refresh();
    });
  });
  // xdotool types into whatever has the X focus when it is given no window, so the keys must wait
  // until this window is active.
  ASSERT_TRUE(fixture.wait_for([&] { return fixture.platform->active_window().has_value(); }));
  EXPECT_EQ(fixture.platform->active_window()->id, handle->id);

  ASSERT_EQ(fixture.x_client({"xdotool", "key", "ctrl+s", "h", "shift+i"}).exit_code, 0);
  ASSERT_TRUE(fixture.wait_for([&] { return typed.size() >= 2; }));
  EXPECT_EQ(saves, 1) << "the binding took ctrl-s, so it typed nothing";
  EXPECT_EQ(typed, (std::vector<std::string>{"h", "I"}));
  root.reset();
  // The view's callbacks refer to focus, typed and saves. The app was declared before them and
  // would otherwise be destroyed after them.
  app.reset();
}

}  // namespace
}  // namespace dore_linux
