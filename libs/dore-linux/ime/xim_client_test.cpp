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

// A text input as the window sees it: what it is asked to do is logged, the composition it
// marks is reported back, and it gives a fixed caret box for any range.
struct Composition : dore::PlatformInputHandler {
  explicit Composition(std::vector<std::string>& log) : log(log) {}
  bool accepts_text_input(dore::Window&, dore::App&) override { return true; }
  void replace_text_in_range(std::optional<dore::Utf16Range>, std::string_view text, dore::Window&,
                             dore::App&) override {
    log.push_back("insert " + std::string(text));
    marked = false;
  }
  void replace_and_mark_text_in_range(std::optional<dore::Utf16Range>, std::string_view text,
                                      std::optional<dore::Utf16Range> selected, dore::Window&, dore::App&) override {
    log.push_back("mark " + std::string(text) + (selected ? " at " + std::to_string(selected->start) : ""));
    marked = true;
  }
  std::optional<dore::Utf16Range> marked_text_range(dore::Window&, dore::App&) override {
    if (!marked) return std::nullopt;
    return dore::Utf16Range{5, 5};
  }
  std::optional<dore::Bounds<dore::Pixels>> bounds_for_range(dore::Utf16Range range, dore::Window&,
                                                             dore::App&) override {
    log.push_back("bounds of " + std::to_string(range.start) + ".." + std::to_string(range.end));
    return dore::Bounds<dore::Pixels>{{dore::px(40), dore::px(10)}, {dore::px(0), dore::px(18)}};
  }
  std::vector<std::string>& log;
  bool marked = false;
};

// A window whose one text input logs into `log`, with the test input method running.
struct ImeWindow {
  ImeWindow() {
    setenv("XMODIFIERS", (std::string("@im=") + test::TestInputMethod::kName).c_str(), 1);
    input_method.emplace();
    fixture.emplace();
    unsetenv("XMODIFIERS");
    app = dore::App::create(fixture->platform);
    root = app->new_entity<dore::test::ProbeView>(dore::test::ProbeView{[this](dore::Window&, dore::App&) {
      dore::test::Probe field("field", std::make_shared<dore::test::ProbeLog>());
      field.on_paint = [this](const std::optional<dore::UniqueElementId>&, dore::Window& window, dore::App&) {
        window.handle_input(std::make_unique<Composition>(log));
      };
      return dore::into_any_element(dore::div().size(200, 100).child(std::move(field)));
    }});
    auto handle = app->enter([&](dore::App& app) {
      return app.open_window(dore::window_builder(
          dore::WindowOptions{}, [this](dore::Window&, dore::App&) { return dore::AnyView::from(*root); }));
    });
    EXPECT_TRUE(handle.has_value());
    EXPECT_TRUE(fixture->wait_for([&] { return input_method->has_focused_context(); }));
  }
  ~ImeWindow() {
    root.reset();
    app.reset();
  }
  // Types the keys and waits until the input has seen `calls` calls.
  std::vector<std::string> type(std::vector<std::string> keys, std::size_t calls) {
    keys.insert(keys.begin(), {"xdotool", "key"});
    EXPECT_EQ(fixture->x_client(keys).exit_code, 0);
    EXPECT_TRUE(fixture->wait_for([&] { return log.size() >= calls; }));
    return log;
  }

  std::optional<test::TestInputMethod> input_method;
  std::optional<test::PlatformFixture> fixture;
  std::shared_ptr<dore::App> app;
  std::optional<dore::Entity<dore::test::ProbeView>> root;
  std::vector<std::string> log;
};

TEST(InputMethod, ComposesIntoTheFocusedTextInput) {
  ImeWindow w;
  EXPECT_EQ(w.type({"a", "a", "Return", "b"}, 6),
            (std::vector<std::string>{"mark あ at 1", "bounds of 5..5", "mark ああ at 2", "insert ", "insert ああ",
                                      "insert b"}))
      << "the caret counts UTF-16 units; the committed text goes where the composition was";
}

TEST(InputMethod, ACancelledCompositionLeavesNoMarkBehind) {
  ImeWindow w;
  // Erased, then ended without a commit: the empty mark goes, so "b" is typed at the caret.
  EXPECT_EQ(w.type({"a", "Escape", "b"}, 5),
            (std::vector<std::string>{"mark あ at 1", "bounds of 5..5", "mark  at 0", "insert ", "insert b"}));
}

TEST(InputMethod, TheCandidateWindowGoesToTheCaretOfANewComposition) {
  ImeWindow w;
  // No selection: the composition starts at the caret, and the spot is the caret's bottom left.
  w.type({"a"}, 2);
  ASSERT_TRUE(w.fixture->wait_for([&] { return w.input_method->spot().has_value(); }));
  EXPECT_EQ(*w.input_method->spot(), (std::pair<int, int>{40, 28}));
}

}  // namespace
}  // namespace dore_linux
