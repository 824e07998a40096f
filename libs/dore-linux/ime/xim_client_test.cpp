// Compositions through a real X input method: pre-edit reaches the focused text input as marked
// text with its caret, the committed text replaces it, and keys the input method does not use
// are typed as usual.
#include "dore-linux/ime/xim_client.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "dore-linux/test_support/platform_fixture.h"
#include "dore-linux/test_support/test_input_method.h"
#include "dore/div/div.h"
#include "dore/test_support/probe_element.h"
#include "dore/window/window.h"

namespace dore_linux {
namespace {

struct Composition : dore::PlatformInputHandler {
  explicit Composition(std::vector<std::string>& log) : log(log) {}
  bool accepts_text_input(dore::Window&, dore::App&) override { return true; }
  void replace_text_in_range(std::optional<dore::Utf16Range>, std::string_view text, dore::Window&,
                             dore::App&) override {
    log.push_back("insert " + std::string(text));
  }
  void replace_and_mark_text_in_range(std::optional<dore::Utf16Range>, std::string_view text,
                                      std::optional<dore::Utf16Range> selected, dore::Window&, dore::App&) override {
    log.push_back("mark " + std::string(text) + (selected ? " at " + std::to_string(selected->start) : ""));
  }
  std::vector<std::string>& log;
};

TEST(InputMethod, ComposesIntoTheFocusedTextInput) {
  setenv("XMODIFIERS", (std::string("@im=") + test::TestInputMethod::kName).c_str(), 1);
  test::TestInputMethod input_method;
  test::PlatformFixture fixture;
  unsetenv("XMODIFIERS");
  auto app = dore::App::create(fixture.platform);
  std::vector<std::string> log;
  std::optional<dore::Entity<dore::test::ProbeView>> root =
      app->new_entity<dore::test::ProbeView>(dore::test::ProbeView{[&](dore::Window&, dore::App&) {
        dore::test::Probe field("field", std::make_shared<dore::test::ProbeLog>());
        field.on_paint = [&](const std::optional<dore::UniqueElementId>&, dore::Window& window, dore::App&) {
          window.handle_input(std::make_unique<Composition>(log));
        };
        return dore::into_any_element(dore::div().size(200, 100).child(std::move(field)));
      }});
  auto handle = app->enter([&](dore::App& app) {
    return app.open_window(dore::window_builder(dore::WindowOptions{},
                                                [&](dore::Window&, dore::App&) { return dore::AnyView::from(*root); }));
  });
  ASSERT_TRUE(handle.has_value());
  ASSERT_TRUE(fixture.wait_for([&] { return input_method.has_focused_context(); }));

  ASSERT_EQ(fixture.x_client({"xdotool", "key", "a", "a", "Return", "b"}).exit_code, 0);
  ASSERT_TRUE(fixture.wait_for([&] { return log.size() >= 5; }));
  EXPECT_EQ(log, (std::vector<std::string>{"mark あ at 1", "mark ああ at 2", "mark ", "insert ああ", "insert b"}))
      << "the caret counts UTF-16 units; the committed text replaces the composition";
  root.reset();
  app.reset();
}

}  // namespace
}  // namespace dore_linux
