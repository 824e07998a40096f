// The action catalogue, its default bindings in the context "TextInput", and the caret's blink
// as typing drives it.
#include "headless/text_input/xaction/text_input_actions.h"

#include <gtest/gtest.h>

#include "dore/test_support/div_window.h"
#include "headless/test_support/input_window.h"
#include "xjson/value/document.h"

namespace headless::test {
namespace {

using namespace std::chrono_literals;

// A unit action carries no data, so the argument has no effect: an object, a number and no
// argument at all build a SelectAll equal to the direct one.
TEST(TextInputActions, AreRegisteredUnitActions) {
  dore::ActionRegistry registry = dore::ActionRegistry::build();
  text_input::SelectAll direct;
  auto object = xjson::parse(R"({"any": 1})");
  auto number = xjson::parse("7");
  ASSERT_TRUE(object && number);
  for (std::optional<xjson::Value> argument :
       {std::optional(object->root()), std::optional(number->root()), std::optional<xjson::Value>()}) {
    auto built = registry.build_action("text_input::SelectAll", argument);
    ASSERT_TRUE(built);
    EXPECT_TRUE((*built)->equals(direct));
  }
  EXPECT_FALSE(text_input::Copy{}.equals(text_input::Cut{}));
  EXPECT_TRUE(text_input::Copy{}.equals(text_input::Copy{}));
  // TextChanged and ShowCharacterPalette have no default keystroke, but they must still be found
  // by name.
  for (std::string_view name : {"text_input::Up", "text_input::DeleteEndWord", "text_input::TextChanged",
                                "text_input::ShowCharacterPalette", "text_input::SecondaryEnter"}) {
    EXPECT_NE(registry.find(name), nullptr) << name;
  }
}

TEST(TextInputActions, DefaultBindingsAreThirtyNineInTheTextInputContext) {
  std::vector<dore::KeyBinding> bindings = text_input::default_key_bindings();
  // Asserted rather than expected, because the indexing at 35 and 36 below needs the full list.
  ASSERT_EQ(bindings.size(), 39u);
  for (const dore::KeyBinding& binding : bindings) ASSERT_NE(binding.context_predicate(), nullptr);
  // The word deletions must stay behind the plain ones: ctrl-backspace is first bound at index 31
  // and ctrl-delete at 34, and the order decides between bindings of one keystroke.
  EXPECT_EQ(bindings[35].action().name(), "text_input::DeleteStartWord");
  EXPECT_EQ(bindings[36].action().name(), "text_input::DeleteEndWord");
}

TEST(TextInputActions, LaterBindingsOfAKeystrokeWin) {
  InputWindow w;
  w.focus();
  w.type("one two three");
  // The caret goes from 13 to 8 and then to 4. Removing byte 4 leaves "one wo three", ctrl-right
  // moves to 6, and ctrl-backspace removes 4..6, which leaves both spaces.
  w.key("ctrl-left");
  w.key("ctrl-left");  // before "two"
  w.key("ctrl-delete");
  EXPECT_EQ(w.text(), "one wo three");  // one character forward, as "delete"
  w.key("ctrl-right");
  w.key("ctrl-backspace");
  EXPECT_EQ(w.text(), "one  three");  // to the start of the word
}

TEST(TextInputActions, TheCharacterPaletteIsTheWindows) {
  InputWindow w;
  w.focus();
  w.app->update_window(w.handle, [](dore::WindowLike& window, dore::App& app) {
    // Dispatched directly since no default keystroke leads to this action; it starts at the
    // focused element, hence the focus call above.
    window.dispatch_action_to_focus(text_input::ShowCharacterPalette{}, app);
  });
  EXPECT_EQ(w.platform_window->character_palettes(), 1);
}

namespace outer {
DORE_ACTION(outer_test, Send);
}

TEST(TextInputActions, EnterInAnAreaReachesTheSurroundingContext) {
  // Declared before the window, whose listener holds a reference to it.
  int sent = 0;
  dore::test::DivWindow w([&](dore::Window&, dore::App&) {
    text_area::TextArea area(TextInput::with_id(dore::ElementId::name(dore::SharedString::from_static("area"))));
    return dore::into_any_element(
        dore::div()
            .size(200, 100)
            .key_context("ConversationInput")
            .on_action<outer::Send>([&](const outer::Send&, dore::Window&, dore::App&) { ++sent; })
            .child(std::move(area)));
  });
  w.app().bind_keys(text_input::default_key_bindings());
  // The default bindings have no plain "enter", so with the focus inside the area the keystroke
  // matches this binding of the enclosing div.
  w.app().bind_keys({dore::KeyBinding::make("enter", outer::Send{}, "ConversationInput")});
  w.redraw();
  w.click(5, 5);
  w.redraw();
  w.key_down("enter");
  EXPECT_EQ(sent, 1);
}

TEST(TextInputBlink, TypingKeepsTheCaretSolidThenItBlinks) {
  InputWindow w;
  w.focus();
  w.type("a");
  // A function rather than a value, so that each check reads the caret's state anew.
  const auto& caret = [&]() -> const text::TextCursorState& { return w.r().cursor().state(); };
  EXPECT_TRUE(caret().is_visible);
  w.wait(250ms);
  // The second key restarts the solid period. The caret is still visible 250 ms after it, hidden
  // at 300 ms and visible again at 800 ms.
  w.type("b");
  w.wait(250ms);
  EXPECT_TRUE(caret().is_visible);  // 500 ms after the first key, 250 after the second
  w.wait(50ms);
  EXPECT_FALSE(caret().is_visible);
  w.wait(500ms);
  EXPECT_TRUE(caret().is_visible);
  w.frame();
  // Caret bars are recognised by their width of 2, and exactly one may be drawn.
  std::size_t bars = 0;
  for (const dore::Quad& quad : w.scene().quads()) bars += quad.bounds.size.width.value == 2;
  EXPECT_EQ(bars, 1u);
}

}  // namespace
}  // namespace headless::test
